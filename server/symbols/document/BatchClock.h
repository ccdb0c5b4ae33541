#pragma once

#include "framework/afx/OleDateTime.h"

#include <functional>
#include <optional>
#include <utility>

// The clock as the quote path reads it. Inside a batch of feed records each reading (UTC,
// local) is taken once, when the first record needs it, and stamps the whole batch: the stamps
// count whole seconds and a batch takes a small part of one, while reading the clock per record
// cost as much as the rest of the record's work. Outside a batch every reading asks the clock.
class CBatchClock {
public:
    CBatchClock(std::function<COleDateTime()> utcNow, std::function<COleDateTime()> localNow)
        : m_utcNow(std::move(utcNow)), m_localNow(std::move(localNow))
    {
    }

    COleDateTime Utc() { return Read(m_utc, m_utcNow); }
    COleDateTime Local() { return Read(m_local, m_localNow); }

    // One batch for its lifetime; a batch begun inside another (a message dispatched during
    // the first) belongs to it.
    class CBatch {
    public:
        explicit CBatch(CBatchClock& clock) : m_clock(clock)
        {
            if (m_clock.m_depth++ == 0) {
                m_clock.m_utc.reset();
                m_clock.m_local.reset();
            }
        }
        ~CBatch() { --m_clock.m_depth; }
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        CBatchClock& m_clock;
    };

private:
    COleDateTime Read(std::optional<COleDateTime>& kept, const std::function<COleDateTime()>& clock)
    {
        if (m_depth == 0) {
            return clock();
        }
        if (!kept) {
            kept = clock();
        }
        return *kept;
    }

    std::function<COleDateTime()> m_utcNow;
    std::function<COleDateTime()> m_localNow;
    std::optional<COleDateTime> m_utc;
    std::optional<COleDateTime> m_local;
    int m_depth = 0;
};
