// The built ZorvCalc.dll, loaded by its full path as the server loads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

typedef std::int32_t(WINAPI* PriceCallback)(const char*, double*, std::int32_t, std::int32_t);
typedef std::int32_t(WINAPI* CreateObject)(std::int32_t*, const char*, PriceCallback);
typedef std::int32_t(WINAPI* Execute)(std::int32_t, double*, std::int32_t);
typedef std::int32_t(WINAPI* DeleteObject)(std::int32_t);
typedef std::int32_t(WINAPI* GetLastErrorText)(std::int32_t, char*, std::int32_t);

std::vector<std::string> g_asked;

std::int32_t WINAPI Prices(const char* symbol, double* value, std::int32_t fieldCode, std::int32_t userValue)
{
    g_asked.push_back(std::string(symbol) + "/" + std::to_string(fieldCode) + "/" + std::to_string(userValue));
    if (std::string(symbol) == "Unknown") {
        return -2;
    }
    *value = fieldCode == -1 ? 10.0 : 2.5;
    return 0;
}

class ZorvCalcDll : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = LoadLibraryExA(ZORVCALC_DLL_PATH, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(module, nullptr) << ZORVCALC_DLL_PATH;
        g_asked.clear();
    }
    void TearDown() override
    {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    template <class Fn>
    Fn Get(const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    HMODULE module = nullptr;
};

TEST_F(ZorvCalcDll, ExportsTheFourEntryPointsUndecorated)
{
    for (const char* name : {"createobject", "execute", "deleteobject", "getlasterror"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    EXPECT_EQ(GetProcAddress(module, "createobject@12"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "_createobject@12"), nullptr);
}

TEST_F(ZorvCalcDll, ComputesThroughTheCallbackAndReportsFailures)
{
    const auto create = Get<CreateObject>("createobject");
    const auto execute = Get<Execute>("execute");
    const auto remove = Get<DeleteObject>("deleteobject");
    const auto lastError = Get<GetLastErrorText>("getlasterror");

    std::int32_t handle = 0;
    ASSERT_EQ(create(&handle, "AAA.bid * 2 + BBB", Prices), 0);
    EXPECT_GT(handle, 0);
    EXPECT_TRUE(g_asked.empty());
    double result = 0.0;
    ASSERT_EQ(execute(handle, &result, 7), 0);
    EXPECT_DOUBLE_EQ(result, 15.0);
    EXPECT_EQ(g_asked, (std::vector<std::string>{"AAA/1/7", "BBB/-1/7"}));

    std::int32_t failing = 0;
    ASSERT_EQ(create(&failing, "AAA + Unknown.ask", Prices), 0);
    EXPECT_NE(execute(failing, &result, 0), 0);
    char buffer[2048];
    EXPECT_EQ(lastError(failing, buffer, sizeof buffer), 0);
    EXPECT_NE(std::string(buffer).find("\"Unknown.ask\""), std::string::npos) << buffer;

    std::int32_t bad = 3;
    EXPECT_NE(create(&bad, "AAA *", Prices), 0);
    EXPECT_EQ(bad, 0);
    lastError(0, buffer, sizeof buffer);
    EXPECT_NE(std::string(buffer).find("Syntax error"), std::string::npos) << buffer;

    EXPECT_EQ(remove(handle), 0);
    EXPECT_EQ(remove(failing), 0);
    EXPECT_NE(remove(handle), 0);
}

}  // namespace
