#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvRealTimeRequest.h"

#include <cstddef>
#include <cstdint>

class CArchive;

// One command of the main-to-feed channel: a real-time request and what to do with it.
class CRuvFeedMessage {
public:
    // The size by which a single-buffer channel judges whether one more record fits.
    static constexpr std::size_t kChannelObjectSize = 112;

    // The feed thread acts on connect and realTime only.
    enum Kind : std::uint32_t { connect = 0, realTime = 1, tickHistory = 2, dailyHistory = 3 };

    CRuvFeedMessage() = default;
    CRuvFeedMessage(const CRuvFeedMessage& other) { *this = other; }
    CRuvFeedMessage& operator=(const CRuvFeedMessage& other) = default;
    virtual ~CRuvFeedMessage() = default;

    // Archive form: the kind, then the request's form. False when the archive fails or the
    // request does not load whole.
    bool Serialize(CArchive& ar);

    // The room a caller reserves: the kind and the request's reserved size.
    std::uint32_t GetArchiveSize() const { return 4 + m_request.GetArchiveSize(); }

    CRuvRealTimeRequest m_request;
    // Every writer sets the kind; a message built without one is a connect.
    std::uint32_t m_kind = connect;
};
