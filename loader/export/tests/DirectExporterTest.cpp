#include "loader/export/DirectExporter.h"

#include "framework/afx/MessageBox.h"
#include "loader/export/DirectOutputClient.h"
#include "loader/export/DirectOutputInstaller.h"
#include "loader/export/PlatformRegistry.h"
#include "loader/export/TradingPlatformCheck.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"
#include "loader/records/testing/LoaderFakes.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

constexpr std::int32_t kDisconnected = static_cast<std::int32_t>(0x80010108);
constexpr std::int32_t kNotRegistered = static_cast<std::int32_t>(0x80040154);

const std::string kMain = "Software\\Omega Research\\Server\\Main\\";
const std::string kProduct = "Software\\Omega Research\\Common\\TradeStation\\";
const std::string kSubServer = "C:\\Platform\\Program\\tss_smart32.dll";

class CFakeRegistry : public IPlatformRegistry {
public:
    // The platform installed as the loader supports it.
    CFakeRegistry()
    {
        m_values[kProduct]["Build"] = "5.0.822.0";
        m_values[kMain]["ORMD"] = "OrmdSub";
        m_values["Software\\Omega Research\\Server\\OrmdSub\\"]["Path"] = kSubServer;
        m_values["Software\\Omega Research\\Server\\Server_Installed"]["ServerList"] = "Main Server;ormd subserver;";
        m_files.insert(kSubServer);
    }
    bool KeyExists(const std::string& key) override { return m_values.count(key) != 0; }
    bool ReadString(const std::string& key, const std::string& name, std::string& value) override
    {
        const auto k = m_values.find(key);
        if (k == m_values.end() || k->second.count(name) == 0) {
            return false;
        }
        value = k->second.at(name);
        return true;
    }
    bool FileExists(const std::string& path) override { return m_files.count(path) != 0; }

    std::map<std::string, std::map<std::string, std::string>> m_values;
    std::set<std::string> m_files;
};

// The platform's object as the exporter meets it: every call is written down, and each call
// can be made to fail with an HRESULT.
class CFakeClient : public IDirectOutputClient {
public:
    std::int32_t Create() override
    {
        m_calls.push_back("Create");
        m_created = m_createResult == 0;
        return m_createResult;
    }
    bool IsCreated() const override { return m_created; }
    void Release() override
    {
        if (m_created) {
            m_calls.push_back("Release");
        }
        m_created = false;
    }
    std::int32_t IsBlockSymbol(const std::string& symbol, bool& blocked) override
    {
        m_calls.push_back("IsBlockSymbol " + symbol);
        blocked = m_blockedAnswers > 0;
        m_blockedAnswers -= m_blockedAnswers > 0 ? 1 : 0;
        return Result("IsBlockSymbol");
    }
    std::int32_t OpenSymbol(const std::string& symbol, std::int32_t& id, bool& opened) override
    {
        m_calls.push_back("OpenSymbol " + symbol);
        opened = m_opens;
        id = m_opens ? 42 : 0;
        return Result("OpenSymbol");
    }
    std::int32_t SendData(const std::vector<std::uint8_t>& packet, bool& accepted) override
    {
        m_calls.push_back("SendData");
        m_packet = packet;
        accepted = m_accepts;
        return Result("SendData");
    }
    std::int32_t CloseSymbol(std::int32_t id, bool& closed) override
    {
        m_calls.push_back("CloseSymbol " + std::to_string(id));
        closed = true;
        return Result("CloseSymbol");
    }
    void Sleep(unsigned milliseconds) override { m_slept.push_back(milliseconds); }

    std::int32_t Result(const std::string& call) const { return call == m_failingCall ? kDisconnected : 0; }

    std::int32_t m_createResult = 0;
    bool m_created = false;
    int m_blockedAnswers = 0;
    bool m_opens = true;
    bool m_accepts = true;
    std::string m_failingCall;
    std::vector<std::string> m_calls;
    std::vector<unsigned> m_slept;
    std::vector<std::uint8_t> m_packet;
};

class CFakeInstaller : public IDirectOutputInstaller {
public:
    bool Install() override
    {
        ++m_runs;
        if (m_fixesCreation != nullptr) {
            m_fixesCreation->m_createResult = 0;
        }
        return m_installs;
    }
    bool m_installs = true;
    CFakeClient* m_fixesCreation = nullptr;
    int m_runs = 0;
};

class DirectExporterTest : public ::testing::Test {
protected:
    DirectExporterTest()
        : m_clock(COleDateTime(2024, 1, 15, 12, 0, 0)), m_zones(m_source), m_log(m_sink, m_clock, "%c", false),
          m_platform(m_registry), m_exporter(m_zones, m_client, m_platform, m_installer, m_log)
    {
        m_order.m_symbolName = "MSFT";
        m_order.m_dataTypes = SIBLoad::kOneMinute;
        m_order.m_rangeType = 0;
        const auto t = static_cast<std::uint32_t>(CLoaderTime::ToBarTime(COleDateTime(2024, 1, 9, 14, 30, 0)));
        m_request.m_finished = true;
        m_request.m_bars = {{t, 1, 2, 0.5, 1.5, 10}, {t + 60, 1, 2, 0.5, 1.5, 20}, {t + 120, 1, 2, 0.5, 1.5, 30}};
        m_previousBoxes = afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            m_boxes.push_back(text);
            return m_boxAnswer;
        });
    }
    ~DirectExporterTest() override { afx::SetMessageBoxHandler(m_previousBoxes); }

    std::vector<std::string> Calls(std::initializer_list<const char*> calls) { return {calls.begin(), calls.end()}; }

    CFakeLoaderClock m_clock;
    CFakeLoaderSink m_sink;
    CFakeZoneSource m_source;
    CTimeZoneList m_zones;
    CLoaderLog m_log;
    CFakeRegistry m_registry;
    CFakeClient m_client;
    CFakeInstaller m_installer;
    CTradingPlatformCheck m_platform;
    CDirectExporter m_exporter;
    SIBLoad m_order{COleDateTime(2024, 1, 15, 0, 0, 0)};
    SIBRequest m_request;
    std::vector<std::string> m_boxes;
    int m_boxAnswer = afx::kIdOk;
    afx::MessageBoxCaptionHandler m_previousBoxes;
};

TEST_F(DirectExporterTest, SendsTheBarsUnderTheOpenedIdAndReleasesTheObject)
{
    std::swap(m_request.m_bars[1], m_request.m_bars[2]);  // one bar out of time order
    m_exporter.ExportDirect(m_order, m_request);
    EXPECT_EQ(m_client.m_calls, Calls({"Create", "IsBlockSymbol MSFT", "OpenSymbol MSFT", "SendData", "CloseSymbol 42",
                                       "Release"}));
    EXPECT_TRUE(m_request.m_exported);
    EXPECT_FALSE(m_request.m_exportFailed);
    ASSERT_EQ(m_client.m_packet.size(), 16u + 2 * 56) << "the bar out of order is not sent";
    std::int32_t id = 0;
    std::memcpy(&id, m_client.m_packet.data(), 4);
    EXPECT_EQ(id, 42);
    EXPECT_TRUE(m_sink.HasLineContaining("Exporting data. Please wait..."));
    EXPECT_TRUE(m_sink.HasLineContaining("Exported MSFT 2 1 Minute bars  to GlobalServer"));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_client.m_slept.empty());
}

TEST_F(DirectExporterTest, ABlockedSymbolIsAskedForElevenSecondsAtMost)
{
    const struct {
        int blockedAnswers;
        bool exported;
    } cases[] = {{3, true}, {11, true}, {12, false}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockedAnswers);
        m_client = CFakeClient();
        m_client.m_blockedAnswers = c.blockedAnswers;
        m_request.m_exported = false;
        m_request.m_exportFailed = false;
        m_sink.m_lines.clear();
        m_exporter.ExportDirect(m_order, m_request);
        const std::size_t waits = std::min(c.blockedAnswers, CDirectExporter::kBlockedWaits);
        EXPECT_EQ(m_client.m_slept, std::vector<unsigned>(waits, 1000u));
        EXPECT_EQ(m_request.m_exported, c.exported);
        EXPECT_FALSE(m_request.m_exportFailed) << "a symbol held by another user fails nothing of the request";
        EXPECT_EQ(m_sink.HasLineContaining("The symbol: MSFT is blocked or doesn't exist in GlobalServer Portfolio!"),
                  !c.exported);
        EXPECT_EQ(m_client.m_calls.back(), "Release");
        EXPECT_FALSE(m_client.IsCreated());
    }
}

TEST_F(DirectExporterTest, ASymbolThePlatformDoesNotOpenFailsTheExport)
{
    m_client.m_opens = false;
    m_exporter.ExportDirect(m_order, m_request);
    EXPECT_EQ(m_client.m_calls, Calls({"Create", "IsBlockSymbol MSFT", "OpenSymbol MSFT", "Release"}));
    EXPECT_FALSE(m_request.m_exported);
    EXPECT_TRUE(m_request.m_exportFailed);
    EXPECT_TRUE(m_sink.HasLineContaining("The symbol: MSFT is blocked or doesn't exist in GlobalServer Portfolio!"));
}

TEST_F(DirectExporterTest, AFailingCallFailsTheExportClosesAnOpenSymbolAndReleases)
{
    const struct {
        const char* call;
        std::vector<std::string> calls;
    } cases[] = {
        {"IsBlockSymbol", {"Create", "IsBlockSymbol MSFT", "Release"}},
        {"OpenSymbol", {"Create", "IsBlockSymbol MSFT", "OpenSymbol MSFT", "Release"}},
        {"SendData", {"Create", "IsBlockSymbol MSFT", "OpenSymbol MSFT", "SendData", "CloseSymbol 42", "Release"}},
        {"CloseSymbol", {"Create", "IsBlockSymbol MSFT", "OpenSymbol MSFT", "SendData", "CloseSymbol 42", "Release"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        m_client = CFakeClient();
        m_client.m_failingCall = c.call;
        m_request.m_exported = false;
        m_request.m_exportFailed = false;
        m_exporter.ExportDirect(m_order, m_request);
        EXPECT_EQ(m_client.m_calls, c.calls);
        EXPECT_FALSE(m_request.m_exported);
        EXPECT_TRUE(m_request.m_exportFailed);
        EXPECT_TRUE(m_sink.HasLineContaining(std::string("Direct output call ") + c.call + " failed with error 0x80010108"));
    }
}

TEST_F(DirectExporterTest, APacketThePlatformRefusesIsNotReportedAsExported)
{
    m_client.m_accepts = false;
    m_exporter.ExportDirect(m_order, m_request);
    EXPECT_EQ(m_client.m_calls, Calls({"Create", "IsBlockSymbol MSFT", "OpenSymbol MSFT", "SendData", "CloseSymbol 42",
                                       "Release"}));
    EXPECT_FALSE(m_request.m_exported);
    EXPECT_TRUE(m_request.m_exportFailed);
    EXPECT_FALSE(m_sink.HasLineContaining("to GlobalServer"));
}

TEST_F(DirectExporterTest, WithoutThePlatformTheUserIsAskedAndMayInstall)
{
    m_registry.m_values[kProduct]["Build"] = "5.0.900.1";
    const struct {
        int answer;
        bool installs;
        bool installFixesCreation;
        bool exported;
        int installerRuns;
        const char* lastBox;
    } cases[] = {
        {afx::kIdCancel, true, true, false, 0, "Unable to open Direct output interface. Do you want to try initialize it again?"},
        {afx::kIdOk, false, true, false, 1, "Unable to open Direct output interface. Do you want to try initialize it again?"},
        {afx::kIdOk, true, false, false, 1, "Unable to open Direct output interface!"},
        {afx::kIdOk, true, true, true, 1, "Unable to open Direct output interface. Do you want to try initialize it again?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + " " + c.lastBox);
        m_client = CFakeClient();
        m_client.m_createResult = kNotRegistered;
        m_installer = CFakeInstaller();
        m_installer.m_installs = c.installs;
        m_installer.m_fixesCreation = c.installFixesCreation ? &m_client : nullptr;
        m_boxAnswer = c.answer;
        m_boxes.clear();
        m_request.m_exported = false;
        m_request.m_exportFailed = false;
        m_exporter.ExportDirect(m_order, m_request);
        EXPECT_EQ(m_request.m_exported, c.exported);
        EXPECT_FALSE(m_request.m_exportFailed);
        EXPECT_EQ(m_installer.m_runs, c.installerRuns);
        ASSERT_FALSE(m_boxes.empty());
        EXPECT_EQ(m_boxes.front(), "Fennick detected that TradeStation build 5.0.900.1 is installed. Please update your "
                                   "TradeStation to build 5.0.822.0 before using direct output interface!");
        EXPECT_EQ(m_boxes.back(), c.lastBox);
        EXPECT_FALSE(m_client.IsCreated());
    }
}

TEST_F(DirectExporterTest, AnObjectThatCannotBeMadeShowsItsError)
{
    m_client.m_createResult = kNotRegistered;
    m_boxAnswer = afx::kIdCancel;
    m_exporter.ExportDirect(m_order, m_request);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], "Create instance error 0x80040154");
    EXPECT_EQ(m_client.m_calls, Calls({"Create"}));
    EXPECT_FALSE(m_request.m_exported);
}

TEST(TradingPlatformCheck, NeedsTheSupportedBuildAndTheRegisteredSubServer)
{
    const std::string product2 = "Software\\Omega Research\\Common\\ProSuite\\";
    const std::string sub = "Software\\Omega Research\\Server\\OrmdSub\\";
    const std::string list = "Software\\Omega Research\\Server\\Server_Installed";
    const struct {
        const char* what;
        std::function<void(CFakeRegistry&)> change;
        bool ready;
        const char* box;
    } cases[] = {
        {"installed", [](CFakeRegistry&) {}, true, nullptr},
        {"the other product", [&](CFakeRegistry& r) {
             r.m_values.erase(kProduct);
             r.m_values[product2]["Build"] = "5.0.822.0";
         }, true, nullptr},
        {"another build", [&](CFakeRegistry& r) { r.m_values[kProduct]["Build"] = "5.0.822.1"; }, false,
         "Fennick detected that TradeStation build 5.0.822.1 is installed. Please update your TradeStation to build "
         "5.0.822.0 before using direct output interface!"},
        {"no product", [&](CFakeRegistry& r) { r.m_values.erase(kProduct); }, false,
         "Fennick detected that TradeStation build  is installed. Please update your TradeStation to build 5.0.822.0 "
         "before using direct output interface!"},
        {"no server key", [&](CFakeRegistry& r) { r.m_values.erase(kMain); }, false,
         "Unable to find TradeStation/ProSuite installed!"},
        {"no sub-server entry", [&](CFakeRegistry& r) { r.m_values[kMain].erase("ORMD"); }, false, nullptr},
        {"no path", [&](CFakeRegistry& r) { r.m_values.erase(sub); }, false, nullptr},
        {"missing file", [&](CFakeRegistry& r) { r.m_files.clear(); }, false, nullptr},
        {"other library", [&](CFakeRegistry& r) {
             r.m_values[sub]["Path"] = "C:\\Platform\\Program\\tss_smart.dll";
             r.m_files.insert("C:\\Platform\\Program\\tss_smart.dll");
         }, false, nullptr},
        {"library in capitals", [&](CFakeRegistry& r) {
             r.m_values[sub]["Path"] = "C:\\P\\TSS_SMART32.DLL";
             r.m_files.insert("C:\\P\\TSS_SMART32.DLL");
         }, true, nullptr},
        {"not in the server list", [&](CFakeRegistry& r) { r.m_values[list]["ServerList"] = "Main Server;"; }, false, nullptr},
        {"no server list", [&](CFakeRegistry& r) { r.m_values.erase(list); }, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeRegistry registry;
        c.change(registry);
        std::vector<std::string> boxes;
        auto previous = afx::SetMessageBoxHandler([&](const std::string& text, unsigned) {
            boxes.push_back(text);
            return afx::kIdOk;
        });
        CTradingPlatformCheck check(registry);
        EXPECT_EQ(check.CheckTradingPlatform(), c.ready);
        afx::SetMessageBoxHandler(previous);
        EXPECT_EQ(boxes, c.box == nullptr ? std::vector<std::string>() : std::vector<std::string>{c.box});
    }
}

}  // namespace
