#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The COM side of direct output as the exporter needs it: one DVExternal object in the trading
// platform's process and its calls. Every call gives the HRESULT of the object (or of COM when
// the call could not be made), as a 32-bit value so the decisions stay portable.
class IDirectOutputClient {
public:
    virtual ~IDirectOutputClient() = default;

    // Creates the object when there is none; S_OK (0) when one exists afterwards.
    virtual std::int32_t Create() = 0;
    virtual bool IsCreated() const = 0;
    // Releases the object; nothing when there is none.
    virtual void Release() = 0;

    virtual std::int32_t IsBlockSymbol(const std::string& symbol, bool& blocked) = 0;
    // Opens the symbol for shared use: `id` and `opened` as the object answers.
    virtual std::int32_t OpenSymbol(const std::string& symbol, std::int32_t& id, bool& opened) = 0;
    // Hands over one packet (header and records).
    virtual std::int32_t SendData(const std::vector<std::uint8_t>& packet, bool& accepted) = 0;
    virtual std::int32_t CloseSymbol(std::int32_t id, bool& closed) = 0;

    // The wait between two looks at a blocked symbol; it pumps no messages.
    virtual void Sleep(unsigned milliseconds) = 0;
};
