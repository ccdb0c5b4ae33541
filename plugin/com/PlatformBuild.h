// The one build of the platform's sub-server library whose supplier the plug-in's calls
// were made for: its file size and 16 bytes at a fixed offset. These values are those of our
// platform stand-in (neighbours/trading-platform/), whose host pads its library to match;
// the real platform build's size, offset and bytes are not known here, and a plug-in meant
// for the real platform needs them put in their place.
#pragma once

#include <cstdint>

namespace PlatformBuild {

constexpr const char* SubServerLibrary = "tss_smart32.dll";
constexpr std::uint64_t FileSize = 1179648;
constexpr std::uint64_t SignatureOffset = 0x11F000;
constexpr std::uint8_t Signature[16] = {0x53, 0x75, 0x70, 0x70, 0x6C, 0x69, 0x65, 0x72,
                                        0x44, 0x61, 0x74, 0x61, 0x08, 0x00, 0x2E, 0x31};

}  // namespace PlatformBuild
