#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/records/VendorData.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A symbol-set document over a private install folder whose "user\zorv.itb" holds the
// template "Stock" (bid 1, ask 2, last 4, bid size 0, ask size 3, last size 5, volume 8),
// with settable clocks, a settable filter-call outcome, and every message box recorded.
class DocumentFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh document built over the install folder.
    std::unique_ptr<CQuoriantRTDoc> MakeDocument();

    static CSymbolConfig Symbol(const std::string& name, const std::string& vendor);
    static CVendorData Record(const CSymbolConfig& config, std::vector<std::pair<std::uint32_t, double>> prices,
                              std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {});
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    std::vector<std::string> boxes;
    COleDateTime utcNow = COleDateTime(2024, 3, 5, 16, 0, 0);    // a Tuesday
    COleDateTime localNow = COleDateTime(2024, 3, 5, 11, 0, 0);
    // Set by the fake filter guard: nothing models a fault inside the library.
    bool filterFaults = false;
    // Runs inside every filter call, as a message dispatched during the call would.
    std::function<void()> duringFilter;
    std::unique_ptr<CQuoriantRTDoc> doc;
};
