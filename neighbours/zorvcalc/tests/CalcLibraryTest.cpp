#include "neighbours/zorvcalc/CalcLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SCall {
    std::string symbol;
    std::int32_t fieldCode;
    std::int32_t userValue;
    bool operator==(const SCall&) const = default;
};

// What the price callbacks below see and answer; reset by the fixture.
std::vector<SCall> g_calls;
std::string g_failingSymbol;
CCalcLibrary* g_library = nullptr;

std::int32_t ZORVCALC_STDCALL RecordingCallback(const char* symbol, double* value, std::int32_t fieldCode,
                                                std::int32_t userValue)
{
    g_calls.push_back({symbol, fieldCode, userValue});
    if (symbol == g_failingSymbol) {
        return -2;
    }
    *value = static_cast<double>(g_calls.size());
    return 0;
}

// Calls back into the library from inside an evaluation, as a caller's trace might.
std::int32_t ZORVCALC_STDCALL ReenteringCallback(const char*, double* value, std::int32_t, std::int32_t)
{
    char buffer[64];
    g_library->GetLastError(0, buffer, sizeof buffer);
    *value = 1.0;
    return 0;
}

class CalcLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_failingSymbol.clear();
        g_library = &library;
    }

    std::int32_t Create(const char* text, ZorvCalcPriceCallback callback = RecordingCallback)
    {
        std::int32_t handle = -7;
        EXPECT_EQ(library.CreateObject(&handle, text, callback), CCalcLibrary::ok) << text;
        return handle;
    }

    std::string LastError(std::int32_t handle)
    {
        char buffer[2048];
        library.GetLastError(handle, buffer, sizeof buffer);
        return buffer;
    }

    CCalcLibrary library;
};

TEST_F(CalcLibraryTest, HandlesAreSmallIntegersThatAreNotReused)
{
    EXPECT_EQ(Create("1"), 1);
    EXPECT_EQ(Create("2"), 2);
    EXPECT_EQ(library.DeleteObject(1), CCalcLibrary::ok);
    EXPECT_EQ(Create("3"), 3);
    EXPECT_EQ(library.GetObjectCount(), 2u);
    EXPECT_EQ(library.DeleteObject(1), CCalcLibrary::unknownHandle);
}

TEST_F(CalcLibraryTest, CreatingOnlyParses)
{
    Create("AAA + BBB.ask");
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CalcLibraryTest, ExecuteCallsBackPerReferenceInTextOrderWithTheUserValue)
{
    const std::int32_t handle = Create("AAA.trade * (BBB - AAA) + Light Crude.oi");
    double result = 0.0;
    ASSERT_EQ(library.Execute(handle, &result, 0x1234), CCalcLibrary::ok);
    const std::vector<SCall> expected{{"AAA", 2, 0x1234}, {"BBB", -1, 0x1234}, {"AAA", -1, 0x1234}, {"Light Crude", 3, 0x1234}};
    EXPECT_EQ(g_calls, expected);
    EXPECT_DOUBLE_EQ(result, 1.0 * (2.0 - 3.0) + 4.0);
    EXPECT_EQ(LastError(handle), "");
}

TEST_F(CalcLibraryTest, AFailingCallbackFailsExecuteWithATextNamingTheReference)
{
    const std::int32_t handle = Create("AAA + BBB.bid + CCC");
    g_failingSymbol = "BBB";
    double result = 99.0;
    EXPECT_EQ(library.Execute(handle, &result, 0), CCalcLibrary::callbackFailed);
    EXPECT_DOUBLE_EQ(result, 99.0);
    EXPECT_EQ(LastError(handle), "Unable to get the value of \"BBB.bid\": the price callback returned -2");
    EXPECT_EQ(g_calls.size(), 2u);  // CCC is not asked for

    g_failingSymbol.clear();
    EXPECT_EQ(library.Execute(handle, &result, 0), CCalcLibrary::ok);
    EXPECT_EQ(LastError(handle), "");
}

TEST_F(CalcLibraryTest, ASyntaxErrorIsTheErrorOfHandleZero)
{
    std::int32_t handle = 5;
    EXPECT_EQ(library.CreateObject(&handle, "AAA +", RecordingCallback), CCalcLibrary::syntaxError);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(LastError(0), "Syntax error at position 6: a number, a symbol or \"(\" expected at the end of the formula");
    EXPECT_EQ(library.GetObjectCount(), 0u);
}

TEST_F(CalcLibraryTest, UnknownHandlesAreAnsweredWithoutHarm)
{
    double result = 1.0;
    EXPECT_EQ(library.Execute(0, &result, 0), CCalcLibrary::unknownHandle);
    EXPECT_EQ(library.Execute(77, &result, 0), CCalcLibrary::unknownHandle);
    EXPECT_EQ(LastError(0), "Unknown formula handle 77");
    EXPECT_EQ(library.DeleteObject(-3), CCalcLibrary::unknownHandle);
    EXPECT_EQ(LastError(0), "Unknown formula handle -3");

    char buffer[64];
    EXPECT_EQ(library.GetLastError(12, buffer, sizeof buffer), CCalcLibrary::unknownHandle);
    EXPECT_STREQ(buffer, "Unknown formula handle 12");
    EXPECT_DOUBLE_EQ(result, 1.0);
}

TEST_F(CalcLibraryTest, GetLastErrorNeverWritesPastTheBufferSize)
{
    std::int32_t handle = 0;
    library.CreateObject(&handle, "1 +", RecordingCallback);
    const std::string full = LastError(0);
    ASSERT_GT(full.size(), 10u);

    for (const std::int32_t size : {1, 2, 10, static_cast<std::int32_t>(full.size()), static_cast<std::int32_t>(full.size() + 1)}) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 8, '#');
        EXPECT_EQ(library.GetLastError(0, buffer.data(), size), CCalcLibrary::ok) << size;
        const std::size_t kept = std::min(full.size(), static_cast<std::size_t>(size - 1));
        EXPECT_EQ(std::string(buffer.data()), full.substr(0, kept)) << size;
        for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], '#') << size << " at " << i;
        }
    }
    char untouched[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(library.GetLastError(0, untouched, 0), CCalcLibrary::invalidArgument);
    EXPECT_EQ(library.GetLastError(0, untouched, -5), CCalcLibrary::invalidArgument);
    EXPECT_EQ(library.GetLastError(0, nullptr, 10), CCalcLibrary::invalidArgument);
    EXPECT_EQ(std::string(untouched, 4), "####");
}

TEST_F(CalcLibraryTest, MissingArgumentsAreRefused)
{
    EXPECT_EQ(library.CreateObject(nullptr, "1", RecordingCallback), CCalcLibrary::invalidArgument);
    std::int32_t handle = 9;
    EXPECT_EQ(library.CreateObject(&handle, nullptr, RecordingCallback), CCalcLibrary::invalidArgument);
    EXPECT_EQ(handle, 0);
    handle = Create("2");
    EXPECT_EQ(library.Execute(handle, nullptr, 0), CCalcLibrary::invalidArgument);
}

TEST_F(CalcLibraryTest, WithoutACallbackOnlyFormulasWithoutReferencesCompute)
{
    double result = 0.0;
    EXPECT_EQ(library.Execute(Create("2 * 3", nullptr), &result, 0), CCalcLibrary::ok);
    EXPECT_DOUBLE_EQ(result, 6.0);
    const std::int32_t handle = Create("AAA", nullptr);
    EXPECT_EQ(library.Execute(handle, &result, 0), CCalcLibrary::callbackFailed);
    EXPECT_EQ(LastError(handle), "Unable to get the value of \"AAA\": the price callback returned -1");
}

TEST_F(CalcLibraryTest, ACallbackMayCallBackIntoTheLibrary)
{
    double result = 0.0;
    EXPECT_EQ(library.Execute(Create("AAA + BBB", ReenteringCallback), &result, 0), CCalcLibrary::ok);
    EXPECT_DOUBLE_EQ(result, 2.0);
}

TEST_F(CalcLibraryTest, DivisionByZeroIsNoErrorOfTheLibrary)
{
    double result = 0.0;
    EXPECT_EQ(library.Execute(Create("AAA / 0"), &result, 0), CCalcLibrary::ok);
    EXPECT_EQ(result, HUGE_VAL);
}

}  // namespace
