#pragma once

// Winsock before the first windows.h.
#include <winsock2.h>

#include "lookup/records/TIbContract.h"

#include <cstdint>
#include <string>
#include <vector>

// Asks TWS for every contract of a symbol, one contract-details request per security type,
// with the lookup tool's protocol code (handshake, requests, message reader, one-day cache).
// That protocol has no end-of-answer message, so the answer ends when TWS has been quiet for a
// while after it began, or when nothing came at all.
class CTwsContractSource {
public:
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kFirstAnswerMs = 5000;
    static constexpr int kQuietMs = 500;
    // A peer that stops in the middle of a message is given up after this long.
    static constexpr int kReadTimeoutMs = 5000;

    explicit CTwsContractSource(std::string cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {}

    // True when TWS answered; `contracts` then holds what it listed (possibly nothing). False
    // with `error` set when it could not be reached or broke off before answering.
    bool Lookup(const std::string& host, std::uint16_t port, const std::string& symbol,
                std::vector<TIbContract>& contracts, std::string& error) const;

private:
    std::string m_cacheFolder;
};
