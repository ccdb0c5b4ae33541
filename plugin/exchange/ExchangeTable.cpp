#include "plugin/exchange/ExchangeTable.h"

namespace {

// In code order. "EBSSTK " keeps its trailing blank: the platform files it so.
const char* const Names[ExchangeTable::Count] = {
    "AMEX", "BOSTON", "CBOE", "CBOT", "CEC", "CME", "KCBOT", "COMEX", "CSC", "NYCE",
    "NYMEX", "MIDWEST", "ME", "MGE", "MIDAM", "NASDAQ", "PACIFI", "NYFE", "NYSE", "OPRA",
    "OTC", "PBT", "PSE", "LINC", "SPECI", "WCE", "UNDEF", "SICOVAM", "MONEP", "BFE",
    "FOX", "ASE", "EOE", "LIFFE", "MBFX", "NLK", "PSOFT", "MASE", "FSE", "EUREX",
    "WOLFF", "NAT", "LTO", "BUTLR", "MATIF", "PASE", "ISEOL", "IPE", "SEAQ", "LSO",
    "CBFX", "CFXT", "LME", "IBIS", "HKSE", "SIMEX", "SYDFE", "SOFET", "ZS", "CSE",
    "API", "BARB", "NIKKEI", "TUL", "USDA", "USDC", "INDEXES", "INSTINET", "ALSE", "CEX",
    "MSE", "MSO", "COATS", "TSE", "TSO", "VSE", "VSO", "INT3b", "INT3p", "BASLE",
    "GENEV", "COMP", "MF", "MM", "CPC", "PF", "MIC", "MFE", "TFE", "LCE",
    "ATA", "STREET", "NASDSC", "HKFE", "MTS", "MSPT", "IGB", "HKME", "OTCBB", "NOTCBD",
    "PRIMI", "BERNB", "BSE", "BASB", "GENEVB", "ZURIB", "AUSSE", "SPCC", "GARVIN", "CFOREX",
    "ISE", "EBSSTK ", "EBSBW", "SEAQL2", "SEAQTR", "MCEDB", "OPTS", "ESE", "DTN", "BMF",
    "RIOSE", "BASE", "BOGSE", "SPSE", "MVSE", "CARSE", "MEXSE", "SANSE", "LIMSE", "COLSE",
    "SHANG", "SHENZ", "NZSE", "HIRSE", "NGYSE", "OSASE", "FUKSE", "SAPSE", "KYOSE", "NIGSE",
    "JAKSE", "PHPSE", "KUALA", "KOREA", "TAISE", "KARSE", "SET", "BMBSE", "DSE", "MUNSE",
    "STGSE", "HMBSE", "BERSE", "IRISE", "MEFFO", "MEFF", "LUXSE", "VIESE", "OETOB", "LISSE",
    "SPAIN", "BARSE", "MADSE", "ATASE", "ANTSE", "BRUSE", "COPSE", "STKSE", "OSLSE", "HELSE",
    "TELSE", "JOHSE", "TIFFE", "SING", "JASDA", "NASDC", "CFFE", "XETRA", "BET", "AEX",
    "BSGM", "BTU", "CED", "MEFV", "MID", "MIF", "MTLS", "NYBT", "SOFX", "TCOM",
    "TGE", "EUNX", "TKSE", "DTN_STATS", "FOREX"};

constexpr int ForexCode = 194;
constexpr int CForexCode = 109;

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (AsciiUpper(*a) != AsciiUpper(*b))
            return false;
    }
    return *a == *b;
}

}  // namespace

const char* ExchangeTable::NameOf(int code)
{
    return code >= 0 && code < Count ? Names[code] : nullptr;
}

int ExchangeTable::ExchangeCodeFromName(const char* name)
{
    if (!name)
        return -1;
    for (int code = 0; code < Count; ++code) {
        if (EqualIgnoringCase(Names[code], name))
            return code == ForexCode ? CForexCode : code;
    }
    return -1;
}
