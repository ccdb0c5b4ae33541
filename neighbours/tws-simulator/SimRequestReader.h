#pragma once

#include "neighbours/tws-simulator/SimRequest.h"

#include <cstddef>
#include <cstdint>

class CSimFieldCursor;

// Reads one client request in the layout of the server version the simulator answered: a
// framed version (100 and up), or the legacy 76. On a legacy connection the message version
// picks the layout of REQ_CONTRACT_DATA, as TWS seems to do there; the lookup tool sends the
// short version 2.
class CSimRequestReader {
public:
    enum class Result { request, incomplete, unreadable };

    CSimRequestReader(int serverVersion, bool legacy) : m_serverVersion(serverVersion), m_legacy(legacy) {}

    // Reads from data; on request, used tells how many bytes it took. incomplete: wait for
    // more bytes (legacy only; in a frame the request is marked malformed instead).
    // unreadable: a legacy message the simulator cannot read, so nothing after it can be
    // found; the connection must end.
    Result Read(const std::uint8_t* data, std::size_t size, SimRequest& request, std::size_t& used) const;

    // The name the record gives a message id; "UNKNOWN" for ids the simulator does not read.
    static const char* NameOf(int messageId);
    static bool Reads(int messageId);

private:
    void ReadBody(CSimFieldCursor& cursor, SimRequest& request) const;
    void ReadMktData(CSimFieldCursor& cursor, SimRequest& request) const;
    void ReadContractData(CSimFieldCursor& cursor, SimRequest& request) const;
    void ReadHistoricalData(CSimFieldCursor& cursor, SimRequest& request) const;
    static void ReadContract(CSimFieldCursor& cursor, SimContract& contract, bool withPrimaryExchange);
    static void SkipComboLegs(CSimFieldCursor& cursor, const SimContract& contract);

    int m_serverVersion;
    bool m_legacy;
};
