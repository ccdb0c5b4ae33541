#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/afx/OleDateTimeSpan.h"
#include "server/symbols/tables/ExchangeDaylightSavings.h"

#include <cstdint>
#include <string>

class CArchive;

// One exchange of the shipped exchange table ("zorv\zorv.edb"). The portfolio import finds a
// record by the trading platform's exchange name and gives the symbol the record's id and
// exchange text; the times, the span, the flag and the daylight rule are only carried.
class CExchange {
public:
    CExchange();
    CExchange(const CExchange& other) = default;
    CExchange(CExchange&& other) noexcept = default;
    // Takes everything but the version and the file name.
    CExchange& operator=(const CExchange& other);
    CExchange& operator=(CExchange&& other) noexcept = default;
    virtual ~CExchange() = default;

    // version, name, id, exchange text, span, both times, flag, daylight rule. Loading does not
    // check the stored version: every version has this one form.
    void Serialize(CArchive& ar);

    CExchangeDaylightSavings daylightSavings;
    std::string version;
    COleDateTime time1;
    COleDateTime time2;
    COleDateTimeSpan span;
    // Our span type has no status of its own; the one stored with the span is kept here, so a
    // record reads back and stores again byte for byte.
    std::uint32_t spanStatus = COleDateTime::valid;
    std::string fileName;
    std::uint32_t id = 0;
    std::string name;
    std::string symbolExchange;
    std::uint32_t flag = 0;

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);
};
