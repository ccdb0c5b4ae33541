#pragma once

#include <cstddef>
#include <cstdint>

// Where the history protocol's output goes for one client: bytes to that client, and the
// client's requests to the main window.
class IHistoryClientSink {
public:
    virtual ~IHistoryClientSink() = default;
    // Sends the whole buffer to this client. 0 on success, else the socket's error code; a
    // failed send ends the reply it belongs to.
    virtual int SendToThisClient(const std::uint8_t* data, std::size_t length) = 0;
    // Hands a request to the main window as WM_COPYDATA: dwData `copyDataCode` (147 daily,
    // 146 tick), the request's raw form as the data.
    virtual void PostToMainWindow(std::uint32_t copyDataCode, const std::uint8_t* data, std::size_t length) = 0;
};
