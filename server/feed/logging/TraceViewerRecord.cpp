#include "server/feed/logging/TraceViewerRecord.h"

#include "framework/afx/Archive.h"

#include <stdexcept>

std::vector<std::uint8_t> CTraceViewerRecord::Encode(const std::u16string& piece)
{
    if (piece.size() > kMaxUnits) {
        throw std::length_error("trace piece longer than 500 characters");
    }
    CArchive ar;
    ar << static_cast<std::uint32_t>(piece.size());
    for (char16_t unit : piece) {
        ar << static_cast<std::uint16_t>(unit);
    }
    return ar.GetBuffer();
}

CTraceViewerRecord::Take CTraceViewerRecord::TakeFrom(std::vector<std::uint8_t>& stream, std::u16string& piece)
{
    if (stream.size() < kHeaderSize) {
        return Take::incomplete;
    }
    CArchive ar(stream.data(), stream.size());
    std::uint32_t units = 0;
    ar >> units;
    if (units > kMaxUnits) {
        return Take::malformed;
    }
    if (ar.GetRemaining() < 2 * std::size_t{units}) {
        return Take::incomplete;
    }
    piece.clear();
    for (std::uint32_t i = 0; i < units; ++i) {
        std::uint16_t unit = 0;
        ar >> unit;
        piece.push_back(static_cast<char16_t>(unit));
    }
    stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(ar.GetPosition()));
    return Take::record;
}
