#include "server/symbols/tables/Exchange.h"

#include "framework/afx/Archive.h"

CExchange::CExchange() : version("1.0.0.3"), fileName("zorv\\zorv.edb") {}

CExchange& CExchange::operator=(const CExchange& other)
{
    if (this != &other) {
        name = other.name;
        id = other.id;
        symbolExchange = other.symbolExchange;
        time1 = other.time1;
        time2 = other.time2;
        span = other.span;
        spanStatus = other.spanStatus;
        daylightSavings = other.daylightSavings;
        flag = other.flag;
    }
    return *this;
}

void CExchange::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CExchange::Store(CArchive& ar)
{
    ar << version << name << id << symbolExchange;
    ar << spanStatus << span.m_span;
    ar << time1 << time2 << flag;
    daylightSavings.Serialize(ar);
}

void CExchange::Load(CArchive& ar)
{
    std::string storedVersion;
    ar >> storedVersion >> name >> id >> symbolExchange;
    ar >> spanStatus >> span.m_span;
    ar >> time1 >> time2 >> flag;
    daylightSavings.Serialize(ar);
}
