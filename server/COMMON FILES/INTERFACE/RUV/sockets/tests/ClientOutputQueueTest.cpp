#include "server/COMMON FILES/INTERFACE/RUV/sockets/ClientOutputQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Result = CClientOutputQueue::Result;

// A socket that takes at most `room` bytes until given more, like a full send buffer.
class ScriptedSink : public IClientByteSink {
public:
    int SendSome(const std::uint8_t* data, int length) override
    {
        ++calls;
        if (broken) {
            return kFailed;
        }
        if (room == 0) {
            return kWouldBlock;
        }
        const int taken = length < room ? length : room;
        stream.insert(stream.end(), data, data + taken);
        room -= taken;
        return taken;
    }

    std::vector<std::uint8_t> stream;
    int room = 1 << 30;
    bool broken = false;
    int calls = 0;
};

std::vector<std::uint8_t> Frame(std::uint8_t tag, std::size_t size)
{
    std::vector<std::uint8_t> frame(size);
    for (std::size_t i = 0; i < size; ++i) {
        frame[i] = static_cast<std::uint8_t>(tag + i);
    }
    return frame;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

TEST(ClientOutputQueueTest, FramesGatheredLeaveInOneSend)
{
    CClientOutputQueue queue;
    ScriptedSink sink;
    const auto first = Frame(1, 173);
    const auto second = Frame(9, 94);
    EXPECT_EQ(Result::queued, queue.Append(first.data(), first.size()));
    EXPECT_EQ(Result::queued, queue.Append(second.data(), second.size()));
    EXPECT_EQ(0, sink.calls);
    EXPECT_EQ(Result::sent, queue.Flush(sink));
    EXPECT_EQ(1, sink.calls);
    std::vector<std::uint8_t> expected;
    Append(expected, first);
    Append(expected, second);
    EXPECT_EQ(expected, sink.stream);
    EXPECT_EQ(0u, queue.GetPending());
}

TEST(ClientOutputQueueTest, APartlySentFrameIsFinishedBeforeTheNextOneStarts)
{
    CClientOutputQueue queue;
    ScriptedSink sink;
    sink.room = 30;
    const auto first = Frame(1, 60);
    const auto second = Frame(100, 94);
    const auto third = Frame(200, 173);
    queue.Append(first.data(), first.size());
    EXPECT_EQ(Result::queued, queue.Flush(sink));
    queue.Append(second.data(), second.size());
    EXPECT_EQ(30u + 94u, queue.GetPending());

    // The write notification: the socket has room again, a little at a time.
    sink.room = 50;
    EXPECT_EQ(Result::queued, queue.Flush(sink));
    queue.Append(third.data(), third.size());
    sink.room = 1000;
    EXPECT_EQ(Result::sent, queue.Flush(sink));

    std::vector<std::uint8_t> expected;
    Append(expected, first);
    Append(expected, second);
    Append(expected, third);
    EXPECT_EQ(expected, sink.stream);
    EXPECT_EQ(0u, queue.GetPending());
}

TEST(ClientOutputQueueTest, AFrameThatWouldPassTheCapIsRefusedWhole)
{
    CClientOutputQueue queue(200);
    ScriptedSink sink;
    sink.room = 0;
    const auto first = Frame(1, 150);
    const auto second = Frame(50, 51);
    const auto fits = Frame(9, 50);
    EXPECT_EQ(Result::queued, queue.Append(first.data(), first.size()));
    EXPECT_EQ(Result::queued, queue.Flush(sink));
    EXPECT_EQ(Result::overflow, queue.Append(second.data(), second.size()));
    EXPECT_EQ(150u, queue.GetPending());
    EXPECT_EQ(Result::queued, queue.Append(fits.data(), fits.size()));
    EXPECT_EQ(200u, queue.GetPending());
    EXPECT_EQ(Result::overflow, queue.Append(fits.data(), 1));

    sink.room = 1000;
    EXPECT_EQ(Result::sent, queue.Flush(sink));
    std::vector<std::uint8_t> expected;
    Append(expected, first);
    Append(expected, fits);
    EXPECT_EQ(expected, sink.stream);
}

TEST(ClientOutputQueueTest, AFrameLargerThanTheCapIsRefusedEvenWhenNothingWaits)
{
    CClientOutputQueue queue(100);
    const auto frame = Frame(1, 101);
    EXPECT_EQ(Result::overflow, queue.Append(frame.data(), frame.size()));
    EXPECT_EQ(0u, queue.GetPending());
}

TEST(ClientOutputQueueTest, ABrokenConnectionEmptiesTheQueue)
{
    CClientOutputQueue queue;
    ScriptedSink sink;
    sink.room = 10;
    const auto frame = Frame(1, 60);
    queue.Append(frame.data(), frame.size());
    EXPECT_EQ(Result::queued, queue.Flush(sink));
    sink.broken = true;
    EXPECT_EQ(Result::failed, queue.Flush(sink));
    EXPECT_EQ(0u, queue.GetPending());
}

TEST(ClientOutputQueueTest, ASocketThatTakesNothingIsAskedOncePerFlush)
{
    CClientOutputQueue queue;
    ScriptedSink sink;
    sink.room = 0;
    const auto frame = Frame(1, 60);
    queue.Append(frame.data(), frame.size());
    EXPECT_EQ(Result::queued, queue.Flush(sink));
    EXPECT_EQ(1, sink.calls);
    EXPECT_EQ(Result::queued, queue.Flush(sink));
    EXPECT_EQ(2, sink.calls);
    EXPECT_EQ(60u, queue.GetPending());
}

TEST(ClientOutputQueueTest, ManyFramesThroughATrickleArriveInOrder)
{
    CClientOutputQueue queue;
    ScriptedSink sink;
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 200; ++i) {
        const auto frame = Frame(static_cast<std::uint8_t>(i), 50 + static_cast<std::size_t>(i % 7) * 31);
        Append(expected, frame);
        ASSERT_EQ(Result::queued, queue.Append(frame.data(), frame.size()));
        sink.room = 37;
        const Result result = queue.Flush(sink);
        ASSERT_TRUE(result == Result::sent || result == Result::queued);
    }
    sink.room = 1 << 30;
    EXPECT_EQ(Result::sent, queue.Flush(sink));
    EXPECT_EQ(expected, sink.stream);
}

}  // namespace
