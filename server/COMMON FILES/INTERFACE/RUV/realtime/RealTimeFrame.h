#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CArchive;

// The frame head shared by both directions, the stamps written into frames as they leave, and
// the frames a client sends.
class CRealTimeFrame {
public:
    // UTC seconds since 1970 now, rounded to the nearest second.
    static std::uint32_t CurrentTime();
    // Half a second added away from zero, then truncated.
    static std::uint32_t RoundSeconds(double secondsSince1970);

    // Marker, command, total length, client word and time, in their order.
    static void WriteHeader(CArchive& ar, std::uint32_t command, std::uint32_t length, std::uint32_t clientWord,
                            std::uint32_t time);

    // Bytes 16-19 and 12-19 of a frame; nothing when the frame is shorter.
    static void StampTime(std::uint8_t* frame, std::size_t length, std::uint32_t seconds);
    static void StampClientWord(std::uint8_t* frame, std::size_t length, std::uint32_t word);

    // Whether the frame is a per-client quote frame, the only kind that ends in a MYGENERALDWORD.
    static bool CarriesGeneralDword(const std::uint8_t* frame, std::size_t length);
    // A "GET" client's trailer bits: in the first word of the frame's MYGENERALDWORD, a bit for
    // each of its trade, bid and ask prices and its four sizes that is not zero. Frames without
    // a MYGENERALDWORD are left alone (false).
    static bool ApplyGetBits(std::uint8_t* frame, std::size_t length);

    // A client's frame: the head and the text with its NUL.
    static std::vector<std::uint8_t> BuildClientFrame(std::uint32_t command, const std::string& text,
                                                      std::uint32_t time);
};
