// The options sheet's rules without windows: the pages' values, and the data-filter libraries
// and external programs added and removed with their registry entries.
#include "server/app/dialogs/tests/MessageBoxRecorder.h"
#include "server/app/options/CommonPageValues.h"
#include "server/app/options/ExternalPrograms.h"
#include "server/app/options/FilterDllEditor.h"
#include "server/app/options/ListColumns.h"
#include "server/app/options/TwsPageValues.h"
#include "server/app/startup/tests/FakeStartupSystem.h"
#include "server/feed/options/OptionValues.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Texts = std::vector<std::string>;

// --- pages' values ---

TEST(OptionsPages, CommonPageShowsTheOptionsAndGivesThemBack)
{
    COptionValues options;
    options.m_reconnectAction = 1;
    options.m_autoLoad = 1;
    options.m_defaultCfg = "C:\\sets\\a.qvs";
    options.m_autoConnect = 0;
    options.m_sortDirection = 1;
    options.m_ruvSysTrace = 1;
    SCommonPageValues values = SCommonPageValues::FromOptions(options);
    EXPECT_EQ(values.reconnectAction, 1);
    EXPECT_EQ(values.sortDirection, 1);
    EXPECT_EQ(values.defaultCfg, "C:\\sets\\a.qvs");
    EXPECT_EQ(values.debug, 1);

    values.reconnectAction = 0;
    values.autoLoad = 0;
    values.autoConnect = 1;
    values.sortDirection = 0;
    values.debug = 0;
    values.defaultCfg = "D:\\b.qvs";
    values.ToOptions(options);
    EXPECT_EQ(options.m_reconnectAction, 0u);
    EXPECT_EQ(options.m_autoLoad, 0u);
    EXPECT_EQ(options.m_autoConnect, 1u);
    EXPECT_EQ(options.m_sortDirection, 0u);
    EXPECT_EQ(options.m_ruvSysTrace, 0u);
    EXPECT_EQ(options.m_defaultCfg, "D:\\b.qvs");
}

TEST(OptionsPages, ARadioGroupWithNothingCheckedKeepsTheStoredValue)
{
    struct Case {
        std::uint32_t stored;
        int shown;      // index checked on the page, -1 none
        int taken;      // what the page gives back
        std::uint32_t saved;
    };
    const Case cases[] = {
        {0, 0, 1, 1},
        {1, 1, 0, 0},
        // A stored value outside the group checks nothing and survives the page untouched.
        {5, -1, -1, 5},
        {0xFFFFFFFF, -1, -1, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        COptionValues options;
        options.m_reconnectAction = c.stored;
        options.m_sortDirection = c.stored;
        SCommonPageValues values = SCommonPageValues::FromOptions(options);
        EXPECT_EQ(values.reconnectAction, c.shown) << c.stored;
        EXPECT_EQ(values.sortDirection, c.shown) << c.stored;
        values.reconnectAction = c.taken;
        values.sortDirection = c.taken;
        values.ToOptions(options);
        EXPECT_EQ(options.m_reconnectAction, c.saved) << c.stored;
        EXPECT_EQ(options.m_sortDirection, c.saved) << c.stored;
    }
}

TEST(OptionsPages, AStoredAutoLoadIsShownAsACheckBoxThatEnablesItsDependentControls)
{
    // The registry may hold any number: start-up loads the set for every one but 0, so the
    // page must show each of those checked (2 would draw a grey, undecided box), with
    // "Browse..." and "Start data collection at startup" live, and save it back as 1.
    struct Case {
        std::uint32_t stored;
        int shown;
        bool enabled;
        std::uint32_t saved;
    };
    const Case cases[] = {
        {0, 0, false, 0},
        {1, 1, true, 1},
        {2, 1, true, 1},
        {0xFFFFFFFF, 1, true, 1},
    };
    for (const Case& c : cases) {
        COptionValues options;
        options.m_autoLoad = c.stored;
        options.m_autoConnect = c.stored;
        const SCommonPageValues values = SCommonPageValues::FromOptions(options);
        EXPECT_EQ(values.autoLoad, c.shown) << c.stored;
        EXPECT_EQ(values.autoConnect, c.shown) << c.stored;
        EXPECT_EQ(SCommonPageValues::IsAutoLoadPartEnabled(values.autoLoad), c.enabled) << c.stored;
        COptionValues saved;
        saved.m_autoLoad = 7;
        saved.m_autoConnect = 7;
        values.ToOptions(saved);
        EXPECT_EQ(saved.m_autoLoad, c.saved) << c.stored;
        EXPECT_EQ(saved.m_autoConnect, c.saved) << c.stored;
    }
}

TEST(OptionsPages, TwsPageSharesTheDebugOptionAndShowsLargeNumbersInRange)
{
    COptionValues options;
    options.m_clientId = 12;
    options.m_host = "10.0.0.2";
    options.m_port = 7497;
    options.m_ruvSysTrace = 1;
    options.m_rejectSingleSize = 1;
    STwsPageValues values = STwsPageValues::FromOptions(options);
    EXPECT_EQ(values.clientId, 12);
    EXPECT_EQ(values.host, "10.0.0.2");
    EXPECT_EQ(values.port, 7497);
    EXPECT_EQ(values.debug, 1);
    EXPECT_EQ(values.rejectSingleSize, 1);

    values.debug = 0;
    values.clientId = 3;
    values.ToOptions(options);
    EXPECT_EQ(options.m_ruvSysTrace, 0u);  // the Common page's option too
    EXPECT_EQ(options.m_clientId, 3u);

    // A stored id the edit cannot show as a signed number is shown as the largest one.
    options.m_clientId = 0xFFFFFFF0;
    EXPECT_EQ(STwsPageValues::FromOptions(options).clientId, STwsPageValues::kMaxClientId);
}

TEST(OptionsPages, ListColumnsTakeFifthsOfTheClientWidthLessOne)
{
    struct Case {
        int width;
        int fifths;
        int column;
    };
    const Case cases[] = {{500, 4, 399}, {500, 1, 99}, {503, 4, 399}, {503, 2, 199}, {503, 3, 299}, {4, 4, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FifthsColumnWidth(c.width, c.fifths), c.column) << c.width << "/" << c.fifths;
    }
}

// --- data-filter libraries ---

class CFakeDllList : public IFilterDllList {
public:
    std::vector<CDataDll>& Libraries() override { return libraries; }
    bool Load(CDataDll& library) override
    {
        if (loadable.count(library.path) == 0) {
            return false;
        }
        static int module;
        library.hModule = &module;
        return true;
    }

    std::vector<CDataDll> libraries;
    std::set<std::string> loadable;
};

class CFakeDllStore : public IFilterDllStore {
public:
    std::vector<std::string> SubkeyNames() override
    {
        std::vector<std::string> names = order;
        return names;
    }
    bool WriteEntry(const std::string& subkey, const std::string& path, const std::string& name) override
    {
        if (failWrites) {
            return false;
        }
        if (entries.count(subkey) == 0) {
            order.push_back(subkey);
        }
        entries[subkey] = {path, name};
        return true;
    }
    bool DeleteEntries(const std::string& path) override
    {
        for (auto it = order.begin(); it != order.end();) {
            if (entries[*it].first == path) {
                entries.erase(*it);
                it = order.erase(it);
            } else {
                ++it;
            }
        }
        return !failDeletes;
    }

    std::vector<std::string> order;  // as the registry enumerates them
    std::map<std::string, std::pair<std::string, std::string>> entries;
    bool failWrites = false;
    bool failDeletes = false;
};

CDataDll Library(const std::string& name, const std::string& path)
{
    CDataDll library;
    library.name = name;
    library.path = path;
    return library;
}

TEST(FilterDlls, ANewLibraryTakesTheNextFreeNumberWhateverTheEnumerationOrder)
{
    struct Case {
        Texts names;
        const char* next;
    };
    const Case cases[] = {
        {{}, "0"},
        {{"0", "1", "7"}, "8"},
        // The registry enumerates "0".."10" as 0, 1, 10, 2 .. 9: the last one plus one would
        // overwrite "10".
        {{"0", "1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}, "11"},
        {{"10", "2"}, "11"},
        // Names that are not numbers take no number away.
        {{"old", "3x", "-1", ""}, "0"},
        {{"4", "spare"}, "5"},
        {{"0004"}, "5"},
        // A name too long to be a number of ours is passed over rather than overflowing.
        {{"99999999999999999999999", "1"}, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFilterDllEditor::NextSubkeyName(c.names), c.next) << ::testing::PrintToString(c.names);
    }
}

TEST(FilterDlls, AddRefusesAListedNameOrPathAndWritesTheOthersUnderNewNumbers)
{
    CFakeDllList list;
    list.libraries = {Library("Pass", "C:\\f\\pass.dll")};
    list.loadable = {"C:\\f\\drop.dll"};
    CFakeDllStore store;
    store.WriteEntry("0", "C:\\f\\pass.dll", "Pass");
    store.WriteEntry("10", "C:\\f\\x.dll", "X");
    store.WriteEntry("2", "C:\\f\\y.dll", "Y");
    CFilterDllEditor editor(list, store);
    CMessageBoxRecorder boxes;

    struct Case {
        const char* name;
        const char* path;
        bool added;
        const char* status;
    };
    const Case cases[] = {
        {"Pass", "C:\\f\\other.dll", false, ""},   // same name
        {"Other", "C:\\f\\pass.dll", false, ""},   // same path, new name
        {"pass", "C:\\f\\PASS.dll", true, "Error"},  // exact comparison: a different entry, not loadable
        {"Drop", "C:\\f\\drop.dll", true, "OK"},
    };
    for (const Case& c : cases) {
        const auto row = editor.AddFilterDll(c.name, c.path);
        ASSERT_EQ(row.has_value(), c.added) << c.name;
        if (row) {
            EXPECT_EQ(row->path, c.path);
            EXPECT_EQ(row->status, c.status);
        }
    }
    EXPECT_EQ(boxes.Texts(), (Texts{"DLL already exists!", "DLL already exists!"}));
    ASSERT_EQ(list.libraries.size(), 3u);
    EXPECT_EQ(store.entries["11"], std::make_pair(std::string("C:\\f\\PASS.dll"), std::string("pass")));
    EXPECT_EQ(store.entries["12"], std::make_pair(std::string("C:\\f\\drop.dll"), std::string("Drop")));
    EXPECT_EQ(store.entries["10"].first, "C:\\f\\x.dll");  // untouched
    const std::vector<CFilterDllEditor::SRow> rows = editor.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].status, "Error");  // listed at start without a module
    EXPECT_EQ(rows[2].status, "OK");
}

TEST(FilterDlls, FailedRegistryWritesAndDeletesAreReported)
{
    CFakeDllList list;
    CFakeDllStore store;
    store.failWrites = true;
    CFilterDllEditor editor(list, store);
    CMessageBoxRecorder boxes;
    ASSERT_TRUE(editor.AddFilterDll("A", "C:\\a.dll").has_value());
    EXPECT_EQ(list.libraries.size(), 1u);
    store.failDeletes = true;
    EXPECT_TRUE(editor.DeleteFilterDll("C:\\a.dll"));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[0].text.find("could not be saved in the registry"), std::string::npos);
    EXPECT_NE(boxes.boxes[1].text.find("could not be removed from the registry"), std::string::npos);
}

TEST(FilterDlls, DeleteRemovesTheLibraryAndEveryEntryWithItsPathOnly)
{
    CFakeDllList list;
    list.libraries = {Library("A", "C:\\a.dll"), Library("B", "C:\\b.dll"), Library("C", "C:\\c.dll")};
    CFakeDllStore store;
    store.WriteEntry("0", "C:\\a.dll", "A");
    store.WriteEntry("1", "C:\\b.dll", "B");
    store.WriteEntry("2", "C:\\c.dll", "C");
    store.WriteEntry("3", "C:\\b.dll", "B again");  // a second entry for one path, made by hand
    CFilterDllEditor editor(list, store);
    CMessageBoxRecorder boxes;

    EXPECT_TRUE(editor.DeleteFilterDll("C:\\b.dll"));
    EXPECT_TRUE(editor.DeleteFilterDll("C:\\c.dll"));
    EXPECT_FALSE(editor.DeleteFilterDll("C:\\B.dll"));  // exact: not listed
    ASSERT_EQ(list.libraries.size(), 1u);
    EXPECT_EQ(list.libraries[0].name, "A");
    EXPECT_EQ(store.order, Texts{"0"});
    EXPECT_TRUE(boxes.boxes.empty());  // no confirmation
}

// --- external programs ---

class CMemoryProgramsStore : public IProgramsStore {
public:
    std::vector<std::string> Names() override
    {
        std::vector<std::string> names;
        for (const std::string& key : registry.keys) {
            if (key.rfind(Prefix(), 0) == 0) {
                names.push_back(key.substr(Prefix().size()));
            }
        }
        return names;
    }
    std::unique_ptr<IRegistryKey> NewKey() override { return std::make_unique<CMemoryRegistryKey>(registry); }
    bool DeleteEntry(const std::string& name) override
    {
        deleted.push_back(name);
        registry.keys.erase(Prefix() + name);
        registry.strings.erase(Prefix() + name);
        registry.dwords.erase(Prefix() + name);
        return !failDeletes;
    }
    static std::string Prefix() { return SProcessesToRun::KeyName(""); }

    CMemoryRegistryKey::SStore registry;
    Texts deleted;
    bool failDeletes = false;
};

CExternalPrograms::SValues Program(const std::string& name, const std::string& path)
{
    CExternalPrograms::SValues values;
    values.name = name;
    values.path = path;
    return values;
}

TEST(ExternalPrograms, NamesMustBeOneNewRegistryKeyNameComparedWithoutCase)
{
    CMemoryProgramsStore store;
    CExternalPrograms programs(store);
    CMessageBoxRecorder boxes;
    ASSERT_TRUE(programs.AddProgram(Program("Charts", "C:\\Tools\\charts.exe")));
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"charts", false},
        {"CHARTS", false},
        {"Charts2", true},
        {"Tools\\Charts", false},
        {"", false},
        {std::string(255, 'n'), true},
        {std::string(256, 'm'), false},
        {std::string("tab\there"), false},
        {"Name with spaces", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programs.CheckName(c.name).empty(), c.accepted) << c.name;
    }
    // Add refuses with the message and leaves the list and the registry alone.
    EXPECT_FALSE(programs.AddProgram(Program("charts", "C:\\other.exe")));
    EXPECT_FALSE(programs.AddProgram(Program("a\\b", "C:\\other.exe")));
    EXPECT_EQ(boxes.Texts(), (Texts{"A program named charts is already in the list.",
                                    "The name cannot contain a backslash or a control character and may have at "
                                    "most 255 characters."}));
    EXPECT_EQ(programs.Count(), 1u);
    EXPECT_EQ(store.registry.keys.size(), 1u);
}

TEST(ExternalPrograms, ValuesReachTheRegistryAndAreReadBackByTheNextSheet)
{
    CMemoryProgramsStore store;
    {
        CExternalPrograms programs(store);
        CExternalPrograms::SValues values = Program("Charts", "C:\\Tools\\charts.exe");
        values.waitForStart = 1;
        values.pause = 2500;
        ASSERT_TRUE(programs.AddProgram(values));
        ASSERT_TRUE(programs.AddProgram(Program("Feed", "D:\\feed.exe")));
        CExternalPrograms::SValues edited = programs.ValuesOf(1);
        edited.path = "D:\\bin\\feed2.exe";
        edited.allowMultiplyInstances = 1;
        programs.EditProgram(1, edited);
    }
    CExternalPrograms again(store);
    ASSERT_EQ(again.Count(), 2u);
    const CExternalPrograms::SValues charts = again.ValuesOf(0);
    EXPECT_EQ(charts.name, "Charts");
    EXPECT_EQ(charts.path, "C:\\Tools\\charts.exe");
    EXPECT_EQ(charts.waitForStart, 1u);
    EXPECT_EQ(charts.pause, 2500u);
    const CExternalPrograms::SValues feed = again.ValuesOf(1);
    EXPECT_EQ(feed.path, "D:\\bin\\feed2.exe");
    EXPECT_EQ(feed.allowMultiplyInstances, 1u);
    EXPECT_EQ(feed.pause, SProcessesToRun::kDefaultPause);
    const std::vector<CExternalPrograms::SRow> rows = again.Rows();
    EXPECT_EQ(rows[0].module, "charts.exe");
    EXPECT_EQ(rows[1].module, "feed2.exe");
}

TEST(ExternalPrograms, DeleteAsksAndRemovesTheKeyOnlyOnYes)
{
    CMemoryProgramsStore store;
    CExternalPrograms programs(store);
    ASSERT_TRUE(programs.AddProgram(Program("A", "C:\\a.exe")));
    ASSERT_TRUE(programs.AddProgram(Program("B", "C:\\b.exe")));
    CMessageBoxRecorder boxes;
    boxes.answers = {afx::kIdNo, afx::kIdYes};
    EXPECT_FALSE(programs.DeleteProgram(0));
    EXPECT_TRUE(store.deleted.empty());
    EXPECT_TRUE(programs.DeleteProgram(0));
    EXPECT_EQ(boxes.Texts(), (Texts{"Do you want to delete A from list?", "Do you want to delete A from list?"}));
    EXPECT_EQ(store.deleted, Texts{"A"});
    // The entry wrote its values before its key went, so nothing of it is left behind.
    EXPECT_EQ(store.registry.keys.count(CMemoryProgramsStore::Prefix() + "A"), 0u);
    EXPECT_EQ(store.registry.strings.count(CMemoryProgramsStore::Prefix() + "A"), 0u);
    ASSERT_EQ(programs.Count(), 1u);
    EXPECT_EQ(programs.ValuesOf(0).name, "B");

    store.failDeletes = true;
    boxes.answers = {afx::kIdYes};
    EXPECT_TRUE(programs.DeleteProgram(0));
    EXPECT_EQ(boxes.Texts().back(), "The program B could not be removed from the registry.");
}

TEST(ExternalPrograms, ModuleColumnShowsTheFileNameOrTheWholePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Tools\\app.exe", "app.exe"},
        {"C:\\Tools\\", "C:\\Tools\\"},
        {"app.exe", "app.exe"},
        {"", ""},
        {"\\\\server\\share\\run.exe", "run.exe"},
    };
    for (const auto& [path, module] : cases) {
        EXPECT_EQ(CExternalPrograms::ModuleText(path), module) << path;
    }
}

}  // namespace
