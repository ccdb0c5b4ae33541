#include "server/feed/channels/MemSharedArrayTemplate.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/channels/tests/ChannelTestRecord.h"

#include "framework/afx/MessageBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using SingleChannel = CMemSharedArrayTemplate<ChannelTestRecord>;
using DoubleChannel = CMemoryCommunicationControl<ChannelTestRecord>;

// Every test uses channel names of its own, so no test sees another's objects.
std::string UniqueName(const char* base)
{
    static std::atomic<int> counter{0};
    return std::string("ChannelTest") + base + std::to_string(::GetCurrentProcessId()) + "_" +
           std::to_string(counter++);
}

ChannelTestRecord Record(std::uint32_t sequence, std::size_t textLength = 10)
{
    return ChannelTestRecord{sequence, std::string(textLength, 'a' + sequence % 26)};
}

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = afx::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, unsigned) {
            boxes.push_back(caption + ": " + text);
            return afx::kIdOk;
        });
    }
    void TearDown() override { afx::SetMessageBoxHandler(previous); }

    std::vector<std::string> boxes;
    afx::MessageBoxCaptionHandler previous;
};

std::vector<std::uint32_t> Sequences(const std::vector<ChannelTestRecord>& records, std::size_t count)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(records[i].sequence);
    }
    return out;
}

}  // namespace

TEST_F(ChannelTest, SlaveOpensWhatTheMasterCreatedAndSeesItsRecords)
{
    const std::string name = UniqueName("Single");
    SingleChannel master;
    ASSERT_TRUE(master.CreateArray(name, TRUE));
    EXPECT_EQ(master.GetUsedSize(), 8);

    SingleChannel slave;
    ASSERT_TRUE(slave.CreateArray(name, FALSE));
    EXPECT_EQ(slave.GetUsedSize(), 8);  // opening writes no header
    ASSERT_TRUE(master.AddRecord(Record(1)));
    ASSERT_TRUE(master.AddRecord(Record(2)));

    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(slave.ReadAllRecords(out), 2);
    EXPECT_EQ(Sequences(out, out.size()), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(slave.ReadAllRecords(out), 0);
    EXPECT_EQ(master.GetUsedSize(), 8);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChannelTest, SlaveBeforeMasterFailsWithoutAMessageBox)
{
    SingleChannel slave;
    EXPECT_FALSE(slave.CreateArray(UniqueName("Missing"), FALSE));
    DoubleChannel slave2;
    EXPECT_FALSE(slave2.CreateArray(UniqueName("Missing"), FALSE));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChannelTest, SecondMasterOfOneNameIsRefused)
{
    const std::string name = UniqueName("Twice");
    SingleChannel first;
    ASSERT_TRUE(first.CreateArray(name, TRUE));
    SingleChannel second;
    EXPECT_FALSE(second.CreateArray(name, TRUE));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Creating syncobject error!"}));
    EXPECT_TRUE(first.AddRecord(Record(1)));  // the first channel is untouched
}

TEST_F(ChannelTest, SingleBufferFillsToItsLimit)
{
    SingleChannel channel;
    ASSERT_TRUE(channel.CreateArray(UniqueName("Fill"), TRUE));
    int accepted = 0;
    while (channel.AddRecord(Record(accepted))) {
        ++accepted;
    }
    const int used = channel.GetUsedSize();
    EXPECT_GT(used + 112, static_cast<int>(CChannelBuffer::kLimit));
    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(channel.ReadAllRecords(out), accepted);
    EXPECT_TRUE(channel.AddRecord(Record(0)));  // room again once drained
}

TEST_F(ChannelTest, WriterAndReaderThreadsPassEveryRecordOnceInOrder)
{
    const std::string name = UniqueName("Threads");
    SingleChannel master;
    ASSERT_TRUE(master.CreateArray(name, TRUE));
    constexpr std::uint32_t kRecords = 20000;

    std::thread writer([&] {
        SingleChannel slave;
        ASSERT_TRUE(slave.CreateArray(name, FALSE));
        for (std::uint32_t i = 0; i < kRecords;) {
            if (slave.AddRecord(Record(i, i % 200))) {
                ++i;
            } else {
                std::this_thread::yield();  // full: the reader drains it
            }
        }
    });
    std::vector<ChannelTestRecord> out;
    while (out.size() < kRecords) {
        master.ReadAllRecords(out);
    }
    writer.join();
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        ASSERT_EQ(out[i].sequence, i);
        ASSERT_EQ(out[i].text.size(), i % 200);
    }
}

TEST_F(ChannelTest, WriterGivesUpWhenTheMutexIsHeldTooLong)
{
    const std::string name = UniqueName("Held");
    SingleChannel channel;
    ASSERT_TRUE(channel.CreateArray(name, TRUE));
    DoubleChannel doubled;
    ASSERT_TRUE(doubled.CreateArray(name + "D", TRUE));

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        CMutex single;
        CMutex two;
        ASSERT_TRUE(single.Open(CChannelStorage::MakeFullName(name) + "MUTEX"));
        ASSERT_TRUE(two.Open(CChannelStorage::MakeFullName(name + "D") + "MUTEX"));
        ASSERT_TRUE(single.Lock(0));
        ASSERT_TRUE(two.Lock(0));
        held = true;
        while (!release) {
            ::Sleep(10);
        }
        single.Unlock();
        two.Unlock();
    });
    while (!held) {
        ::Sleep(1);
    }
    // The three waits run side by side; each gives up after its bound.
    std::vector<ChannelTestRecord> out;
    std::thread add([&] { EXPECT_FALSE(channel.AddRecord(Record(1))); });
    std::thread write([&] { EXPECT_FALSE(doubled.WriteRecord(Record(1))); });
    EXPECT_EQ(channel.ReadAllRecords(out), 0);  // bounded like the rest
    add.join();
    write.join();
    release = true;
    holder.join();
    EXPECT_TRUE(channel.AddRecord(Record(2)));
    EXPECT_EQ(channel.ReadAllRecords(out), 1);
    EXPECT_EQ(out[0].sequence, 2u);
}

TEST_F(ChannelTest, ArrayWriteFallsOverToTheSecondBufferAndThenStops)
{
    DoubleChannel channel;
    ASSERT_TRUE(channel.CreateArray(UniqueName("Array"), TRUE));
    std::vector<ChannelTestRecord> records;
    for (std::uint32_t i = 0; i < 200; ++i) {
        records.push_back(Record(i, 1000));
    }
    const int first = channel.WriteRecordArray(records, 0);
    EXPECT_GT(first, 62);  // more than one buffer's worth
    EXPECT_LT(first, 200);
    EXPECT_EQ(channel.WriteRecordArray(records, first), 0);  // both full, nothing read

    std::vector<ChannelTestRecord>* out = nullptr;
    ASSERT_EQ(channel.ReadAllRecords(&out), first);
    ASSERT_NE(out, nullptr);
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < first; ++i) {
        expected.push_back(static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(Sequences(*out, static_cast<std::size_t>(first)), expected);
}

TEST_F(ChannelTest, OnceFallenOverWritesStayInTheSecondBufferUntilDrained)
{
    const std::string name = UniqueName("Order");
    DoubleChannel writer;
    ASSERT_TRUE(writer.CreateArray(name, TRUE));
    DoubleChannel reader;
    ASSERT_TRUE(reader.CreateArray(name, FALSE));

    // Fill the first buffer with large records until one goes to the second buffer; a small
    // record that would still fit the first must follow it there, not overtake it.
    std::uint32_t sequence = 0;
    while (writer.WriteRecord(Record(sequence, 5000)) && sequence < 100) {
        ++sequence;
    }
    ASSERT_LT(sequence, 100u);  // both buffers filled at some point
    std::vector<ChannelTestRecord>* out = nullptr;
    const int all = reader.ReadAllRecords(&out);
    ASSERT_EQ(all, static_cast<int>(sequence));
    reader.UnlockRecords(TRUE);

    std::vector<std::uint32_t> written;
    for (std::uint32_t next = 0; next < 400; ++next) {
        if (!writer.WriteRecord(Record(next, next % 2 == 0 ? 3000 : 1))) {
            break;
        }
        written.push_back(next);
    }
    ASSERT_LT(written.size(), 400u);  // the second buffer filled up too
    const int count = reader.ReadAllRecords(&out);
    ASSERT_EQ(count, static_cast<int>(written.size()));
    EXPECT_EQ(Sequences(*out, written.size()), written);
}

TEST_F(ChannelTest, ReaderArrayAccumulatesUntilReset)
{
    const std::string name = UniqueName("Accumulate");
    DoubleChannel writer;
    ASSERT_TRUE(writer.CreateArray(name, TRUE));
    DoubleChannel reader;
    ASSERT_TRUE(reader.CreateArray(name, FALSE));

    ASSERT_TRUE(writer.WriteRecord(Record(1)));
    ASSERT_TRUE(writer.WriteRecord(Record(2)));
    std::vector<ChannelTestRecord>* out = nullptr;
    EXPECT_EQ(reader.ReadAllRecords(&out), 2);
    ASSERT_TRUE(writer.WriteRecord(Record(3)));
    EXPECT_EQ(reader.ReadAllRecords(&out), 3);
    EXPECT_EQ(reader.LockRecords(), 3);
    reader.UnlockRecords(TRUE);
    out = nullptr;
    EXPECT_EQ(reader.ReadAllRecords(&out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ChannelTest, RecordsCrossToAnotherProcess)
{
    // Without an application name the channel names carry no process id, so a child process
    // can open the channel this process created.
    const std::string name = UniqueName("Process");
    SingleChannel master;
    ASSERT_TRUE(master.CreateArray(name, TRUE));

    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string peer(path);
    peer = peer.substr(0, peer.find_last_of("\\/") + 1) + "feed_channel_peer.exe";
    std::string commandLine = "\"" + peer + "\" " + name + " 5000";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(peer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));

    std::vector<ChannelTestRecord> out;
    DWORD exitCode = STILL_ACTIVE;
    while (out.size() < 5000 && exitCode == STILL_ACTIVE) {
        master.ReadAllRecords(out);
        ::GetExitCodeProcess(process.hProcess, &exitCode);
    }
    master.ReadAllRecords(out);
    ::WaitForSingleObject(process.hProcess, 30000);
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
    ASSERT_EQ(out.size(), 5000u);
    for (std::uint32_t i = 0; i < 5000; ++i) {
        ASSERT_EQ(out[i].sequence, i);
    }
}
