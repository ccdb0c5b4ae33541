// Quillon.dll under Wine: registration through regsvr32, and DVExternal served from the
// platform host's process to this one, with the host's supplier log read back.
#include "neighbours/trading-platform/client/DirectOutputPacket.h"
#include "neighbours/trading-platform/client/PlatformHostProcess.h"
#include "plugin/com/tests/QuillonPlatform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Clsid = "CLSID\\{35E77C49-5745-49B8-A339-851DFCF2E5E8}";
const std::string AppId = "AppID\\{35E77C49-5745-49B8-A339-851DFCF2E5E8}";
const std::string TypeLib = "TypeLib\\{E4469E0F-BD7F-4A4E-96B5-CD46417C8298}";

using QuillonPlatform::SendLine;

std::vector<std::uint8_t> Ticks(std::int32_t id)
{
    std::vector<std::uint8_t> records(32, 0);
    const std::int32_t times[2] = {1700000000, 1700000001};
    const float prices[2] = {101.25f, 101.5f};
    const std::int32_t sizes[2] = {300, 100};
    for (int i = 0; i < 2; ++i) {
        std::memcpy(&records[i * 16], &times[i], 4);
        std::memcpy(&records[i * 16 + 8], &prices[i], 4);
        std::memcpy(&records[i * 16 + 12], &sizes[i], 4);
    }
    return DirectOutputPacket::Build(id, 5, 1, 2, records);
}

std::vector<std::uint8_t> DailyBars(std::int32_t id)
{
    std::vector<std::uint8_t> bars = DirectOutputPacket::MinuteBars(2, 1699920000);
    std::vector<std::uint8_t> records;
    for (int i = 0; i < 2; ++i) {
        records.insert(records.end(), bars.begin() + i * 56, bars.begin() + (i + 1) * 56);
        records.insert(records.end(), 4, 0);
    }
    return DirectOutputPacket::Build(id, 3, 4, 2, records);
}

class QuillonProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ASSERT_TRUE(QuillonPlatform::RegisterPlatform());
    }
    static void TearDownTestSuite() { CoUninitialize(); }

    void TearDown() override
    {
        if (object_)
            object_->Release();
    }

    // Starts a host with the plug-in and makes one DVExternal object in it.
    void StartHost(const std::string& arguments = std::string(), const std::string& hostPath = QuillonPlatform::HostPath())
    {
        const std::string log = QuillonPlatform::RootDirectory() + "\\" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        host_ = std::make_unique<CPlatformHostProcess>(hostPath, QuillonPlatform::PluginPath(), log, arguments);
        ASSERT_TRUE(host_->Start());
        HRESULT result = S_OK;
        object_ = QuillonPlatform::CreateRemote(result);
        ASSERT_NE(object_, nullptr) << std::hex << result;
    }

    // Releases the object, ends the host and gives its supplier log.
    std::vector<std::string> StopHost()
    {
        if (object_)
            object_->Release();
        object_ = nullptr;
        EXPECT_EQ(host_->Stop(), 0);
        return host_->LogLines();
    }

    long Open(const wchar_t* name, bool block, VARIANT_BOOL* result = nullptr)
    {
        BSTR text = SysAllocString(name);
        long id = -1;
        VARIANT_BOOL ok = -1;
        EXPECT_EQ(object_->OpenSymbol(text, block ? VARIANT_TRUE : VARIANT_FALSE, &id, &ok), S_OK);
        SysFreeString(text);
        EXPECT_EQ(ok, id != 0 ? 1 : 0) << "result 1 with an id, 0 without";
        if (result)
            *result = ok;
        return id;
    }
    bool IsBlock(const wchar_t* name)
    {
        BSTR text = SysAllocString(name);
        VARIANT_BOOL blocked = -1;
        EXPECT_EQ(object_->IsBlockSymbol(text, &blocked), S_OK);
        SysFreeString(text);
        return blocked == 1;
    }
    VARIANT_BOOL Send(const std::vector<std::uint8_t>& packet)
    {
        VARIANT data = DirectOutputPacket::AsLoaderArray(packet);
        VARIANT_BOOL accepted = -1;
        EXPECT_EQ(object_->SendData(data, &accepted), S_OK);
        VariantClear(&data);
        return accepted;
    }
    // The packet's bytes alone, one per element: nothing beyond them to read.
    VARIANT_BOOL SendBytes(const std::vector<std::uint8_t>& packet)
    {
        VARIANT data;
        VariantInit(&data);
        data.vt = VT_ARRAY | VT_UI1;
        data.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(packet.size()));
        void* bytes = nullptr;
        SafeArrayAccessData(data.parray, &bytes);
        std::memcpy(bytes, packet.data(), packet.size());
        SafeArrayUnaccessData(data.parray);
        VARIANT_BOOL accepted = -1;
        EXPECT_EQ(object_->SendData(data, &accepted), S_OK);
        VariantClear(&data);
        return accepted;
    }
    VARIANT_BOOL Close(long id)
    {
        VARIANT_BOOL closed = -1;
        EXPECT_EQ(object_->CloseSymbol(id, &closed), S_OK);
        return closed;
    }

    std::unique_ptr<CPlatformHostProcess> host_;
    IDVExternal* object_ = nullptr;
};

TEST_F(QuillonProcessTest, PacketsReachTheSupplierByteForByte)
{
    StartHost();
    const long id = Open(L"MSFT", false);
    ASSERT_EQ(id, 1) << "the first id of a process";
    EXPECT_FALSE(IsBlock(L"MSFT"));
    const auto ticks = Ticks(id);
    const auto minutes = DirectOutputPacket::Build(id, 0, 2, 3, DirectOutputPacket::MinuteBars(3, 1700000040));
    const auto days = DailyBars(id);
    EXPECT_EQ(Send(ticks), 1);
    EXPECT_EQ(Send(minutes), 1);
    EXPECT_EQ(Send(days), 1);
    EXPECT_EQ(object_->SetFlushTimer(250), S_OK);
    EXPECT_EQ(object_->Flush(), S_OK);
    EXPECT_EQ(Close(id), 1);
    EXPECT_EQ(Close(id), 0);
    EXPECT_EQ(Send(ticks), 0) << "a closed id";
    // The first packet as the platform must read it, byte for byte: nothing reserved, "MSFT" in
    // its 20 bytes, exchange 15, category 2, a zero, data kind 5, record type 1, nothing
    // reserved; then the count and the two ticks as the client wrote them.
    const std::string ticksLine = "send 00000000"
                                  "4d534654000000000000000000000000000000000f02000501000000"
                                  " count 2 records "
                                  "00f15365000000000080ca422c010000"
                                  "01f15365000000000000cb4264000000"
                                  " reserved 0";
    EXPECT_EQ(SendLine("MSFT", 15, 2, ticks), ticksLine) << "the expected lines' own writer";
    const std::vector<std::string> expected = {
        "InitDataClient 1",
        "factory IDVExternal notify",
        "open",
        ticksLine,
        "confirm 1 ''",
        SendLine("MSFT", 15, 2, minutes),
        "confirm 1 ''",
        SendLine("MSFT", 15, 2, days),
        "confirm 1 ''",
        "timer 250 1 0",
        "flush",
        "close",
        "notified 4",
        "unloaded",
    };
    EXPECT_EQ(StopHost(), expected);
}

TEST_F(QuillonProcessTest, BlockedSymbolWaitsForItsOneUseToClose)
{
    StartHost();
    const long blocked = Open(L"ES", true);
    ASSERT_NE(blocked, 0);
    EXPECT_TRUE(IsBlock(L"ES"));
    EXPECT_EQ(Open(L"ES", false), 0);
    EXPECT_EQ(Open(L"ES", true), 0);
    EXPECT_EQ(Close(blocked), 1);
    EXPECT_FALSE(IsBlock(L"ES"));
    const long shared = Open(L"ES", false);
    EXPECT_EQ(shared, blocked + 1) << "ids are never handed out twice";
    EXPECT_EQ(Open(L"ES", true), 0) << "a symbol in use cannot be taken whole";
    EXPECT_EQ(Close(shared), 1);
    StopHost();
}

TEST_F(QuillonProcessTest, SymbolQueryFillsExchangeAndCategory)
{
    StartHost();
    const struct {
        const wchar_t* symbol;
        const char* ansi;
        bool opens;
        int exchange;
        int category;
    } cases[] = {
        {L"EURUSD", "EURUSD", true, 109, 12},    // "forex" in lower case
        {L"IBM", "IBM", true, 18, 2},            // category 258
        {L"ODD", nullptr, false, 0, 0},          // exchange not in the table
        {L"NOEXCH", nullptr, false, 0, 0},       // exchange without a value
        {L"WIDE", nullptr, false, 0, 0},         // four fields
        {L"UNKNOWN", nullptr, false, 0, 0},      // no row
        {L"MS\"FT", nullptr, false, 0, 0},       // never put into a query
    };
    std::vector<std::string> expected = {"InitDataClient 1", "factory IDVExternal notify"};
    for (const auto& c : cases) {
        const long id = Open(c.symbol, false);
        EXPECT_EQ(id != 0, c.opens) << c.ansi;
        if (!id)
            continue;
        const auto packet = DirectOutputPacket::Build(id, 5, 1, 0, {});
        EXPECT_EQ(Send(packet), 1);
        expected.insert(expected.end(), {"open", SendLine(c.ansi, c.exchange, c.category, packet), "confirm 1 ''"});
    }
    const long longName = Open(L"LONGNAMEDSYMBOL12345", false);
    EXPECT_NE(longName, 0);
    EXPECT_EQ(Send(DirectOutputPacket::Build(longName, 5, 1, 0, {})), 0) << "20 characters do not fit the supplier";
    expected.insert(expected.end(), {"open", "notified 4", "unloaded"});
    EXPECT_EQ(StopHost(), expected);
}

TEST_F(QuillonProcessTest, DamagedArraysAreRefusedWithoutACall)
{
    StartHost();
    const long id = Open(L"MSFT", false);
    auto cut = DirectOutputPacket::Build(id, 5, 2, 2, DirectOutputPacket::MinuteBars(2, 0));
    cut.resize(cut.size() - 1);
    EXPECT_EQ(SendBytes(cut), 0) << "records past the bytes";
    std::vector<std::uint8_t> typeFive = DirectOutputPacket::Build(id, 5, 5, 0, {});
    EXPECT_EQ(Send(typeFive), 0) << "record type 5";
    auto negative = DirectOutputPacket::Build(id, 5, 1, -1, {});
    EXPECT_EQ(Send(negative), 0) << "negative count";
    auto header = DirectOutputPacket::Build(id, 5, 1, 0, {});
    header.pop_back();
    EXPECT_EQ(SendBytes(header), 0) << "no whole header";

    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 16;
    VARIANT_BOOL accepted = -1;
    EXPECT_EQ(object_->SendData(number, &accepted), S_OK);
    EXPECT_EQ(accepted, 0) << "not an array";

    SAFEARRAYBOUND bounds[2] = {{16, 0}, {16, 0}};
    VARIANT square;
    VariantInit(&square);
    square.vt = VT_ARRAY | VT_UI1;
    square.parray = SafeArrayCreate(VT_UI1, 2, bounds);
    accepted = -1;
    EXPECT_EQ(object_->SendData(square, &accepted), S_OK);
    EXPECT_EQ(accepted, 0) << "two dimensions";
    VariantClear(&square);

    EXPECT_EQ(StopHost(),
              (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify", "open", "notified 4",
                                        "unloaded"}));
}

TEST_F(QuillonProcessTest, WithoutTheSupportedBuildNoSupplierIsFetched)
{
    const struct {
        const char* arguments;
        std::vector<std::string> log;
    } cases[] = {
        {"--build other", {"InitDataClient 1", "notified 4", "unloaded"}},
        {"--no-init 1", {"notified 4", "unloaded"}},
        {"--start-code 1", {"InitDataClient 1", "notified 4", "unloaded"}},
    };
    for (const auto& c : cases) {
        StartHost(c.arguments);
        const long id = Open(L"MSFT", false);
        EXPECT_EQ(id, 1) << c.arguments;
        EXPECT_EQ(Send(Ticks(id)), 0) << c.arguments;
        EXPECT_EQ(object_->Flush(), S_OK);
        EXPECT_EQ(StopHost(), c.log) << c.arguments;
    }
}

TEST_F(QuillonProcessTest, StartNoticeCountsByItsLow16Bits)
{
    StartHost("--start-code 0x10000");
    const long id = Open(L"MSFT", false);
    EXPECT_EQ(Send(Ticks(id)), 1);
    const std::vector<std::string> log = StopHost();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "factory IDVExternal notify");
}

TEST_F(QuillonProcessTest, AnswerWithoutItsLow16BitsIsNotAccepted)
{
    StartHost("--answer 65536");
    const long id = Open(L"MSFT", false);
    const auto ticks = Ticks(id);
    EXPECT_EQ(Send(ticks), 0);
    EXPECT_EQ(StopHost(), (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify", "open",
                                                    SendLine("MSFT", 15, 2, ticks), "notified 4", "unloaded"}));
}

TEST_F(QuillonProcessTest, LateBoundCallersSeeTheTypeLibrarysIds)
{
    StartHost();
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(object_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    const wchar_t* names[] = {L"OpenSymbol", L"IsBlockSymbol", L"Flush", L"SetFlushTimer", L"SendData", L"CloseSymbol"};
    for (int i = 0; i < 6; ++i) {
        LPOLESTR name = const_cast<LPOLESTR>(names[i]);
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, 0x60020000 + i);
    }
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(L"MSFT");
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(dispatch->Invoke(0x60020001, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    EXPECT_EQ(result.boolVal, 0);
    VariantClear(&argument);
    dispatch->Release();
    StopHost();
}

TEST_F(QuillonProcessTest, ANullAnswerOfTheFactoryLeavesNoSupplier)
{
    StartHost("--restart-null 1");
    const long id = Open(L"MSFT", false);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Send(Ticks(id)), 0);
    EXPECT_EQ(Close(id), 1);
    EXPECT_EQ(StopHost(), (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify",
                                                    "factory IDVExternal notify null", "notified 4", "unloaded"}));
}

TEST_F(QuillonProcessTest, AHostNamedInCapitalsServesTheClass)
{
    const std::string program = QuillonPlatform::HostPath();
    const std::string from = program.substr(0, program.find_last_of('\\') + 1);
    const std::string folder = QuillonPlatform::RootDirectory() + "\\Capitals\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(program.c_str(), (folder + "SERVER.EXE").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "tss_smart32_standin.dll").c_str(), (folder + "tss_smart32_standin.dll").c_str(), FALSE));
    StartHost("", folder + "SERVER.EXE");
    const long id = Open(L"MSFT", false);
    EXPECT_EQ(Send(Ticks(id)), 1);
    EXPECT_EQ(StopHost(), (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify", "open",
                                                    SendLine("MSFT", 15, 2, Ticks(id)), "confirm 1 ''", "notified 4",
                                                    "unloaded"}));
}

TEST_F(QuillonProcessTest, NoObjectIsMadeOnceTheShutDownNoticeCame)
{
    const struct {
        const char* code;
        bool activates;
    } cases[] = {{"4", false}, {"0x40004", false}, {"1", true}};
    for (const auto& c : cases) {
        StartHost(std::string("--hold 1 --stop-code ") + c.code);
        ASSERT_TRUE(host_->SendStopNotice()) << c.code;
        IDVExternal* late = nullptr;
        const HRESULT result = CoCreateInstance(DVExternalIds::Clsid, nullptr, CLSCTX_LOCAL_SERVER,
                                                __uuidof(IDVExternal), reinterpret_cast<void**>(&late));
        EXPECT_EQ(SUCCEEDED(result), c.activates) << c.code << " " << std::hex << result;
        if (late)
            late->Release();
        const std::vector<std::string> log = StopHost();
        EXPECT_EQ(log.back(), "unloaded") << c.code;
    }
}

}  // namespace
