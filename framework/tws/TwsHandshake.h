#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The opening exchange of a TWS connection, client side, in both forms.
//
// Framed (v100+): the client sends "API\0" and one frame "v<min>..<max>" (no NUL); the server
// answers one frame of two fields, its version and its connection time. Legacy: the client
// sends its client version as one field; the server answers its version and, from version
// 20, its connection time, both as plain fields.
class CTwsHandshake {
public:
    struct Reply {
        int serverVersion = 0;
        std::string connectionTime;  // for a negative version (a redirect): "host:port"
    };

    // options, when not empty, follow the range after one space ("+PACEAPI").
    static std::vector<std::uint8_t> ClientHello(int minVersion, int maxVersion, const std::string& options = "");
    // The server's answer frame: exactly two fields, the first a number. Other frames are not
    // the answer (TWS may send something first); false for them.
    static bool ParseReply(const std::vector<std::uint8_t>& body, Reply& reply);

    static std::vector<std::uint8_t> LegacyClientHello(int clientVersion);
    // The bytes used by a whole legacy answer at data, or 0 while it is incomplete. Throws
    // CTwsDecodeError when the version is not a number.
    static std::size_t ParseLegacyReply(const std::uint8_t* data, std::size_t size, Reply& reply);
};
