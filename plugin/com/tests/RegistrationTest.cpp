// Registration of Quillon.dll through regsvr32, and the module's own exports loaded here.
#include "plugin/com/tests/QuillonPlatform.h"

#include <gtest/gtest.h>

namespace {

const std::string ClsidKey = "CLSID\\{35E77C49-5745-49B8-A339-851DFCF2E5E8}";
const std::string AppIdKey = "AppID\\{35E77C49-5745-49B8-A339-851DFCF2E5E8}";
const std::string TypeLibKey = "TypeLib\\{E4469E0F-BD7F-4A4E-96B5-CD46417C8298}\\1.0";

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { QuillonPlatform::SetRootDirectory(QuillonPlatform::RootDirectory()); }
    void TearDown() override { QuillonPlatform::SetRootDirectory(QuillonPlatform::RootDirectory()); }
};

TEST_F(RegistrationTest, RegisterPointsTheClassAtThePlatformsServer)
{
    ASSERT_EQ(QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), false), 0u);
    using QuillonPlatform::ClassesValue;
    EXPECT_EQ(ClassesValue(ClsidKey + "\\LocalServer32"),
              "\"" + QuillonPlatform::RootDirectory() + "\\Program\\server.exe\"");
    EXPECT_EQ(ClassesValue(ClsidKey + "\\LocalServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(ClassesValue(ClsidKey), "DVExternal Class");
    EXPECT_EQ(ClassesValue(ClsidKey + "\\ProgID"), "DVExternal.DVExternal.1");
    EXPECT_EQ(ClassesValue(ClsidKey + "\\VersionIndependentProgID"), "DVExternal.DVExternal");
    EXPECT_EQ(ClassesValue(ClsidKey + "\\TypeLib"), "{E4469E0F-BD7F-4A4E-96B5-CD46417C8298}");
    EXPECT_TRUE(QuillonPlatform::ClassesKeyExists(ClsidKey + "\\Programmable"));
    EXPECT_EQ(ClassesValue("DVExternal.DVExternal.1\\CLSID"), "{35E77C49-5745-49B8-A339-851DFCF2E5E8}");
    EXPECT_EQ(ClassesValue("DVExternal.DVExternal\\CurVer"), "DVExternal.DVExternal.1");
    EXPECT_EQ(ClassesValue(AppIdKey, "RunAs"), "Interactive User");
    EXPECT_EQ(ClassesValue(TypeLibKey), "DVExternal 1.0 Type Library");
    EXPECT_NE(ClassesValue(TypeLibKey + "\\0\\win64"), "<absent>") << "the marshaller looks under locale 0";
    EXPECT_NE(ClassesValue(TypeLibKey + "\\409\\win64"), "<absent>");
    EXPECT_NE(ClassesValue("Interface\\{36B8C83F-1381-4C76-9E69-818E639A90FB}"), "<absent>");
}

TEST_F(RegistrationTest, UnregisterRemovesWhatRegisterWroteAndAgainSucceeds)
{
    ASSERT_EQ(QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), false), 0u);
    QuillonPlatform::DeleteRootDirectory();  // removal needs no platform path
    EXPECT_EQ(QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), true), 0u);
    EXPECT_FALSE(QuillonPlatform::ClassesKeyExists(ClsidKey));
    EXPECT_FALSE(QuillonPlatform::ClassesKeyExists("DVExternal.DVExternal.1"));
    EXPECT_FALSE(QuillonPlatform::ClassesKeyExists("DVExternal.DVExternal"));
    EXPECT_FALSE(QuillonPlatform::ClassesKeyExists(TypeLibKey + "\\0"));
    EXPECT_FALSE(QuillonPlatform::ClassesKeyExists(TypeLibKey + "\\409"));
    EXPECT_TRUE(QuillonPlatform::ClassesKeyExists("CLSID")) << "CLSID itself stays";
    EXPECT_TRUE(QuillonPlatform::ClassesKeyExists(AppIdKey)) << "the AppID is never removed";
    EXPECT_EQ(QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), true), 0u) << "nothing left to remove";
}

TEST_F(RegistrationTest, WithoutThePlatformOnlyTheTypeLibraryIsRegistered)
{
    const std::string roots[] = {"", QuillonPlatform::RootDirectory() + "\\NoPlatformHere", "relative\\folder",
                                 std::string(300, 'C')};
    for (const std::string& root : roots) {
        QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), true);
        if (root.empty())
            QuillonPlatform::DeleteRootDirectory();
        else
            QuillonPlatform::SetRootDirectory(root);
        EXPECT_EQ(QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), false), 0u) << root;
        EXPECT_FALSE(QuillonPlatform::ClassesKeyExists(ClsidKey)) << root;
        EXPECT_FALSE(QuillonPlatform::ClassesKeyExists("DVExternal.DVExternal.1")) << root;
        EXPECT_TRUE(QuillonPlatform::ClassesKeyExists(TypeLibKey + "\\0\\win64")) << root;
    }
}

TEST(QuillonModuleTest, CanUnloadOnlyWithoutLiveObjects)
{
    HMODULE module = LoadLibraryA(QuillonPlatform::PluginPath().c_str());
    ASSERT_NE(module, nullptr);
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    using CanUnloadNow = HRESULT(WINAPI*)();
    auto getClassObject =
        reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    auto canUnloadNow =
        reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject(DVExternalIds::Clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IClassFactory* other = nullptr;
    EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, reinterpret_cast<void**>(&other)),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(canUnloadNow(), S_OK);
    IDVExternal* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, __uuidof(IDVExternal), reinterpret_cast<void**>(&object)), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    IClassFactory* notMine = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&notMine)), E_NOINTERFACE);
    unknown->Release();
    // In-process, without a supplier: the symbol tables work, packets go nowhere.
    VARIANT_BOOL flag = -1;
    EXPECT_EQ(object->CloseSymbol(7, &flag), S_OK);
    EXPECT_EQ(flag, 0);
    object->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);
    FreeLibrary(module);
}

}  // namespace
