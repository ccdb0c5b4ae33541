#include "server/feed/feedthread/FeedCommands.h"

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/feed/feedthread/FeedRequestFactory.h"
// The feed's requests come from the symbol set's configuration, which links nothing of the feed.
#include "server/symbols/config/SymbolConfigArray.h"

namespace {

constexpr int kNoLimit = -1;

}  // namespace

const CFeedCommands::Entry& CFeedCommands::GetEntry(Operation operation)
{
    static const Entry startup{0, 10, kNoLimit};
    static const Entry connect{4, 55, kNoLimit};
    static const Entry advise{4, 550, kNoLimit};
    static const Entry unadvise{4, 2, kNoLimit};
    static const Entry disconnect{2, 2, kNoLimit};
    static const Entry command6{6, 2, kNoLimit};
    static const Entry shutdown{3, 10, 500};
    switch (operation) {
    case Operation::startup: return startup;
    case Operation::connect: return connect;
    case Operation::advise: return advise;
    case Operation::unadvise: return unadvise;
    case Operation::disconnect: return disconnect;
    case Operation::command6: return command6;
    case Operation::shutdown: return shutdown;
    }
    return command6;
}

bool CFeedCommands::Post(Operation operation)
{
    const Entry& entry = GetEntry(operation);
    const std::uint64_t start = m_link.GetTickCount();
    for (int retries = 0;; ++retries) {
        if (m_link.PostCommand(entry.code)) {
            return true;
        }
        // A thread that has ended can never take it; a queue that stays full is a thread
        // that no longer reads it.
        if (!m_link.IsFeedThreadRunning() || (entry.retryLimit != kNoLimit && retries >= entry.retryLimit) ||
            m_link.GetTickCount() - start >= kPostGiveUpMs) {
            return false;
        }
        m_link.Wait(entry.retryMs);
    }
}

bool CFeedCommands::Connect()
{
    CRuvFeedMessage message;
    message.m_kind = CRuvFeedMessage::connect;
    if (!m_link.AddRecord(message) || !m_link.IsFeedThreadRunning()) {
        return false;
    }
    return Post(Operation::connect);
}

bool CFeedCommands::AdviseSymbols(const CSymbolConfigArray& symbols, int* index)
{
    const int total = static_cast<int>(symbols.size());
    if (total == 0) {
        *index = 0;
        return true;
    }
    int sent = 0;
    bool woken = true;
    if (m_link.IsFeedThreadRunning() && HasRoom(m_link.GetUsedSize(), kStartRoom)) {
        sent = AppendWhileRoom(symbols, 0, CRuvRealTimeRequest::advise);
        // Queued records stay queued even when the wake-up fails: the thread reads them with
        // the next command. Reporting them as not sent would make the caller queue them twice.
        woken = sent == 0 || Post(Operation::advise);
    }
    if (sent == total && woken) {
        *index = 0;
        return true;
    }
    *index = sent - 1;
    return false;
}

bool CFeedCommands::UnadviseSymbols(const CSymbolConfigArray& symbols, int* index)
{
    const int total = static_cast<int>(symbols.size());
    const std::uint64_t deadline = m_link.GetTickCount() + kUnadviseGiveUpMs;
    int sent = 0;
    while (sent < total && m_link.IsFeedThreadRunning() && WaitForRoom(deadline)) {
        const int appended = AppendWhileRoom(symbols, sent, CRuvRealTimeRequest::unadvise);
        sent += appended;  // queued, whether or not the wake-up below arrives
        if (appended > 0 && !Post(Operation::unadvise)) {
            *index = sent - 1;
            return false;
        }
        if (appended == 0) {
            // The channel showed room but did not take the record (its lock timed out).
            if (m_link.GetTickCount() >= deadline) {
                break;
            }
            m_link.Wait(kFullChannelRetryMs);
        }
    }
    if (sent == total) {
        *index = 0;
        return true;
    }
    *index = sent - 1;
    return false;
}

bool CFeedCommands::Disconnect()
{
    return m_link.IsFeedThreadRunning() && Post(Operation::disconnect);
}

int CFeedCommands::AppendWhileRoom(const CSymbolConfigArray& symbols, int next, std::uint32_t action)
{
    int appended = 0;
    for (int i = next; i < static_cast<int>(symbols.size()); ++i) {
        // A symbol whose record did not go in is not counted, so the caller resumes with it.
        if (!m_link.AddRecord(CFeedRequestFactory::FromSymbol(symbols[static_cast<std::size_t>(i)], action))) {
            break;
        }
        ++appended;
        if (!HasRoom(m_link.GetUsedSize(), kSymbolRoom)) {
            break;
        }
    }
    return appended;
}

bool CFeedCommands::WaitForRoom(std::uint64_t deadline)
{
    while (!HasRoom(m_link.GetUsedSize(), kSymbolRoom)) {
        if (!m_link.IsFeedThreadRunning() || m_link.GetTickCount() >= deadline) {
            return false;
        }
        m_link.Wait(kFullChannelRetryMs);
    }
    return true;
}
