// Reads arbitrary bytes as the server's answer to our handshake, in both forms: the framed
// answer's body (then accepted or refused by the client's version check) and the legacy plain
// fields. Nothing may crash or read past the bytes; a legacy answer never claims more bytes
// than it was given.
#include "framework/tws/EWrapper.h"
#include "framework/tws/TwsClientSession.h"
#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsHandshake.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTwsHandshake::Reply reply;
    if (CTwsHandshake::ParseReply(std::vector<std::uint8_t>(data, data + size), reply)) {
        EWrapper ignored;
        CTwsClientSession session(ignored);
        session.BeginHandshake();
        std::string reason;
        if (!session.Accept(reply, 1, reason)) {
            session.FailConnect(reason);
        }
    }
    try {
        CTwsHandshake::Reply legacy;
        if (CTwsHandshake::ParseLegacyReply(data, size, legacy) > size) {
            __builtin_trap();
        }
    } catch (const CTwsDecodeError&) {
    }
    return 0;
}
