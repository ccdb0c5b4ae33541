#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CArchive;

// One symbol's real-time subscription: the vendor symbol the charting side knows and the
// broker contract to subscribe. It travels to the feed thread inside a CRuvFeedMessage and
// is attached to quote records.
class CRuvRealTimeRequest {
public:
    // The room a caller reserves for one request in a channel.
    static constexpr std::uint32_t kReservedArchiveSize = 457;

    enum Action : std::uint32_t { advise = 0, unadvise = 1 };

    CRuvRealTimeRequest() = default;
    CRuvRealTimeRequest(const CRuvRealTimeRequest&) = default;
    CRuvRealTimeRequest& operator=(const CRuvRealTimeRequest&) = default;
    virtual ~CRuvRealTimeRequest() = default;

    // Writes or reads the archive form; false when the archive fails (end of data, no room).
    // The contract id is not part of the form: reading leaves it as it was.
    bool Serialize(CArchive& ar);

    std::uint32_t GetArchiveSize() const { return kReservedArchiveSize; }

    std::uint32_t m_spareWord = 0;
    // An unadvise matches its advise by the vendor symbol and these three words.
    std::uint32_t m_requesterWord1 = 0;
    std::uint32_t m_requesterWord2 = 0;
    std::uint32_t m_requesterWord3 = 0;
    std::string m_vendorSymbol;
    std::string m_secondSymbolText;
    std::uint32_t m_spareWord2 = 0;
    std::uint32_t m_action = advise;
    std::uint32_t m_contractId = 0;
    std::string m_symbol;
    std::string m_secType;
    std::string m_expiry;
    double m_strike = 0.0;
    std::string m_right;
    std::string m_multiplier;
    std::string m_exchange;
    std::string m_primaryExchange;
    std::string m_currency;
    std::string m_localSymbol;
    std::uint8_t m_includeExpired = 1;
    std::string m_secIdType;
    std::string m_secId;
    std::uint32_t m_configurationWord = 0;
};
