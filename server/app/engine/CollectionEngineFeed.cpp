// The collection engine's side of the conversation with the feed thread: WM_COPYDATA codes,
// "FEEDTOMAINMESSAGE" codes, connected and disconnected, and the history threads' requests.
#include "server/app/engine/CollectionEngine.h"

#include "framework/afx/Archive.h"
#include "server/app/engine/EngineFrame.h"
#include "server/app/engine/EngineTimerIds.h"
#include "server/app/engine/EngineTimers.h"
#include "server/app/engine/FeedControl.h"
#include "server/app/frame/CopyDataPayload.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <exception>
#include <optional>

using namespace engine_timers;

namespace {

// A feed record's archive form, as WM_COPYDATA 1 and 13 carry it by value.
std::optional<CVendorData> ReadRecord(const void* data, std::size_t size)
{
    const std::optional<std::vector<std::uint8_t>> bytes = CCopyDataPayload::Bytes(data, size);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    try {
        CArchive ar(bytes->data(), bytes->size());
        CVendorData record;
        record.Serialize(ar);
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void CCollectionEngine::OnCopyData(std::uint32_t code, const void* data, std::size_t size)
{
    switch (code) {
    case kCopyRecord:
        if (m_everConnected) {
            OnCopyRecord(data, size, false);
        }
        break;
    case kCopyStatusText:
    case kCopyStatusText2:
        if (const std::optional<std::string> text = CCopyDataPayload::Text(data, size)) {
            m_services.frame.SetPaneText(kSecondBar, 0, *text);
        }
        break;
    case kCopyMainStatusText:
        if (const std::optional<std::string> text = CCopyDataPayload::Text(data, size)) {
            m_services.frame.SetPaneText(0, 0, *text);
        }
        break;
    case kCopyConnected: OnConnected(); break;
    case kCopyDisconnected: OnDisconnected(); break;
    case kCopyAnswered: OnCopyRecord(data, size, true); break;
    case CRuvTickRequest::kCopyDataCode:
    case CRuvDailyRequest::kCopyDataCode:
        if (m_historyAnswers.OnRequest(code, static_cast<const std::uint8_t*>(data), size)) {
            m_historyAnswers.Pump();
        }
        break;
    default: break;
    }
}

void CCollectionEngine::OnCopyRecord(const void* data, std::size_t size, bool answered)
{
    const std::optional<CVendorData> record = ReadRecord(data, size);
    if (!record) {
        return;
    }
    if (answered) {
        // A request-answered record names a subscription and carries no values; a record with
        // values is a tick and must never release a collection entry.
        if (record->m_fields.empty()) {
            QueueAnswered(*record);
        }
        return;
    }
    CQuoriantRTDoc* doc = Document();
    if (doc == nullptr) {
        return;
    }
    if (DetailedTracing()) {
        Trace("OnCopyData", "Data has been read.");
    }
    CQuoriantRTDoc::RecordArray* changed = nullptr;
    doc->TransformQuotes(&*record, changed);
    if (changed != nullptr) {
        if (DetailedTracing()) {
            Trace("OnCopyData", "Changed array size is greater than zero.");
        }
        PublishChangedQuotes(*changed);
    }
}

std::intptr_t CCollectionEngine::OnMessageFromFeed(std::uintptr_t wParam, std::intptr_t)
{
    if (!m_everConnected || (wParam != kFeedNewRecords && wParam != kFeedAnswered)) {
        return 1;
    }
    if (DetailedTracing() && wParam == kFeedNewRecords) {
        Trace("OnMessageFromFeed", "Received feed  data");
    }
    m_services.feed.ReadFeedRecords(
        [this, wParam](const CVendorData* records, int count) { OnFeedRecords(records, count, wParam == kFeedAnswered); });
    return 1;
}

// Both codes read the same channel, which holds ticks and request-answered records in the
// order the feed wrote them: each record goes where its kind belongs, whichever code came.
void CCollectionEngine::OnFeedRecords(const CVendorData* records, int count, bool answeredOnly)
{
    if (records == nullptr || count <= 0) {
        return;
    }
    if (DetailedTracing()) {
        Trace("OnMessageFromFeed", answeredOnly ? "Answered records have been read." : "Data has been read.");
        Trace("OnMessageFromFeed", "Record count is greater than zero.");
    }
    CQuoriantRTDoc* doc = Document();
    CQuoriantRTDoc::RecordArray* changed = nullptr;
    int runStart = 0;
    auto flushRun = [&](int end) {
        if (doc != nullptr && end > runStart) {
            doc->ProcessRecordBatch(records + runStart, end - runStart, changed);
        }
    };
    for (int i = 0; i < count; ++i) {
        if (records[i].m_fields.empty()) {
            flushRun(i);
            QueueAnswered(records[i]);
            runStart = i + 1;
        }
    }
    flushRun(count);
    if (DetailedTracing()) {
        Trace("OnMessageFromFeed", "Data transformed.");
    }
    if (changed != nullptr) {
        if (DetailedTracing()) {
            Trace("OnMessageFromFeed", "Changed array size is greater than zero.");
        }
        PublishChangedQuotes(*changed);
    }
}

void CCollectionEngine::QueueAnswered(const CVendorData& record)
{
    if (m_answered.size() >= kMaxAnswered) {
        Trace("QueueAnswered", "Answered-request queue is full; record dropped: " + record.m_symbol);
        return;
    }
    m_answered.push_back(record);
}

void CCollectionEngine::DrainAnswered()
{
    CQuoriantRTDoc* doc = Document();
    if (doc == nullptr || doc->IsBusy()) {
        return;
    }
    while (!m_answered.empty()) {
        const CVendorData record = std::move(m_answered.front());
        m_answered.pop_front();
        doc->RequestAnswered(record.m_symbol, record.m_localSymbol, 0, record.m_secType, record.m_expiry,
                             record.m_exchange, record.m_currency, record.m_strike, record.m_right);
    }
}

void CCollectionEngine::OnConnected()
{
    m_services.timers.Kill(kAutoStart);
    m_connected = 1;
    m_everConnected = true;
    m_services.frame.ShowConnected(true, "Quoriant RT - Connected");
    m_services.frame.EnableConfiguration(false);
    m_services.timers.Set(kAdviseStarted, kRetryMs);
}

void CCollectionEngine::OnDisconnected()
{
    m_connected = 0;
    m_services.frame.ShowConnected(false, "Quoriant RT - Disconnected");
    if (m_reconnectAll != 0) {
        m_services.timers.Set(kAutoStart, kReconnectAllMs);
        m_reconnectAll = 0;
        m_userDisconnect = 0;
    } else if (m_userDisconnect == 0) {
        if (m_options.m_reconnectAction == 0) {
            m_services.timers.Set(kAutoStart, kLostConnectionMs);
        } else {
            Box("Data feed disconnected!");
        }
    }
    m_services.frame.EnableConfiguration(true);
}
