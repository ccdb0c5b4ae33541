#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRecordStream.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"

#include <algorithm>
#include <cstring>

using namespace ruv_realtime;

namespace {

constexpr std::size_t kDbcTagLength = sizeof kDbcTag - 1;
constexpr std::size_t kMarkerLength = 4;
constexpr std::uint8_t kMarkerBytes[kMarkerLength] = {0xCD, 0xAB, 0x00, 0x00};
static_assert(kFrameMarker == 0xABCD);
static_assert(kDbcHeadSize == kFrameHeaderSize);

// Whether the bytes from p begin with `tag`, or - where the data ends first - with its start.
bool BeginsWith(const std::uint8_t* data, std::size_t length, std::size_t p, const void* tag, std::size_t tagLength)
{
    return std::memcmp(data + p, tag, std::min(tagLength, length - p)) == 0;
}

bool DbcAt(const std::uint8_t* data, std::size_t length, std::size_t p)
{
    return BeginsWith(data, length, p, kDbcTag, kDbcTagLength);
}

bool MarkerAt(const std::uint8_t* data, std::size_t length, std::size_t p)
{
    return BeginsWith(data, length, p, kMarkerBytes, kMarkerLength);
}

}  // namespace

CRealTimeRecordStream::CRealTimeRecordStream(std::size_t maxRecordLength) : m_maxRecordLength(maxRecordLength) {}

bool CRealTimeRecordStream::Feed(const std::uint8_t* data, std::size_t length, const Handler& handler)
{
    if (m_failed) {
        return false;
    }
    if (m_pending.empty()) {
        Parse(data, length, handler);
        return !m_failed;
    }
    // Never more than the longest record plus one read.
    m_joined.swap(m_pending);
    m_pending.clear();
    const bool headHeld = m_joined.size() < kFrameHeaderSize;
    m_joined.insert(m_joined.end(), data, data + length);
    if (headHeld && !DbcAt(m_joined.data(), m_joined.size(), 0) && !MarkerAt(m_joined.data(), m_joined.size(), 0)) {
        // The few bytes held were not the start of a record after all: the new bytes are
        // parsed as if nothing had been held.
        Parse(data, length, handler);
    } else {
        Parse(m_joined.data(), m_joined.size(), handler);
    }
    m_joined.clear();
    return !m_failed;
}

void CRealTimeRecordStream::Reset()
{
    m_pending.clear();
    m_pending.shrink_to_fit();
    m_joined.clear();
    m_joined.shrink_to_fit();
    m_failed = false;
    m_rejectedLength = 0;
}

void CRealTimeRecordStream::Parse(const std::uint8_t* data, std::size_t length, const Handler& handler)
{
    std::size_t p = 0;
    while (p < length) {
        Kind kind = Kind::frame;
        std::uint32_t recordLength = 0;
        if (!FindRecord(data, length, p, kind, recordLength)) {
            return;
        }
        if (recordLength < kFrameHeaderSize) {
            return;
        }
        if (recordLength > m_maxRecordLength) {
            Fail(recordLength);
            return;
        }
        if (length - p < recordLength) {
            Hold(data + p, length - p);
            return;
        }
        handler(kind, data + p, recordLength);
        p += recordLength;
    }
}

bool CRealTimeRecordStream::FindRecord(const std::uint8_t* data, std::size_t length, std::size_t& p, Kind& kind,
                                       std::uint32_t& recordLength)
{
    if (DbcAt(data, length, p)) {
        kind = Kind::dbc;
    } else {
        while (p < length && !MarkerAt(data, length, p)) {
            ++p;
        }
        if (p == length) {
            return false;
        }
        kind = Kind::frame;
    }
    if (length - p < kFrameHeaderSize) {
        Hold(data + p, length - p);
        return false;
    }
    const CRecordView view(data, length);
    recordLength = kind == Kind::dbc ? view.GetU16(p + kDbcLengthOffset) : view.GetU32(p + kLengthOffset);
    return true;
}

void CRealTimeRecordStream::Hold(const std::uint8_t* data, std::size_t length)
{
    m_pending.assign(data, data + length);
}

void CRealTimeRecordStream::Fail(std::uint32_t recordLength)
{
    m_failed = true;
    m_rejectedLength = recordLength;
    m_pending.clear();
    m_pending.shrink_to_fit();
}
