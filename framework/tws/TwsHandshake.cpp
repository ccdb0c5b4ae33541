#include "framework/tws/TwsHandshake.h"

#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsFieldReader.h"
#include "framework/tws/TwsFieldWriter.h"
#include "framework/tws/TwsProtocol.h"

#include <algorithm>
#include <cstring>

namespace {

// Server versions from which the legacy answer carries the connection time.
constexpr int kLegacyTimeVersion = 20;

std::size_t CountFields(const std::vector<std::uint8_t>& body)
{
    return static_cast<std::size_t>(std::count(body.begin(), body.end(), std::uint8_t{0}));
}

}  // namespace

std::vector<std::uint8_t> CTwsHandshake::ClientHello(int minVersion, int maxVersion, const std::string& options)
{
    std::string range = "v";
    range += std::to_string(minVersion);
    if (maxVersion != minVersion) {
        range += "..";
        range += std::to_string(maxVersion);
    }
    if (!options.empty()) {
        range += ' ';
        range += options;
    }
    std::vector<std::uint8_t> hello(tws::kApiPrefix, tws::kApiPrefix + sizeof(tws::kApiPrefix));
    CTwsFieldWriter::AppendLength(hello, static_cast<std::uint32_t>(range.size()));
    hello.insert(hello.end(), range.begin(), range.end());
    return hello;
}

bool CTwsHandshake::ParseReply(const std::vector<std::uint8_t>& body, Reply& reply)
{
    if (body.empty() || body.back() != 0 || CountFields(body) != 2) {
        return false;
    }
    try {
        CTwsFieldReader reader(body.data(), body.size());
        reply.serverVersion = reader.ReadInt();
        reply.connectionTime = reader.ReadString();
        return true;
    } catch (const CTwsDecodeError&) {
        return false;
    }
}

std::vector<std::uint8_t> CTwsHandshake::LegacyClientHello(int clientVersion)
{
    CTwsFieldWriter writer;
    writer.AddInt(clientVersion);
    return writer.GetBody();
}

std::size_t CTwsHandshake::ParseLegacyReply(const std::uint8_t* data, std::size_t size, Reply& reply)
{
    const void* first = std::memchr(data, 0, size);
    if (first == nullptr) {
        return 0;
    }
    CTwsFieldReader reader(data, size);
    Reply parsed;
    parsed.serverVersion = reader.ReadInt();
    const bool hasSecond = parsed.serverVersion < 0 || parsed.serverVersion >= kLegacyTimeVersion;
    if (hasSecond) {
        if (std::memchr(data + reader.GetPosition(), 0, size - reader.GetPosition()) == nullptr) {
            return 0;
        }
        parsed.connectionTime = reader.ReadString();
    }
    reply = parsed;
    return reader.GetPosition();
}
