#pragma once

// A charting client for the server tests: a plain blocking socket on 127.0.0.1 with a receive
// time-out, so a test that waits for bytes that never come fails instead of hanging.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <string>
#include <vector>

class CBlockingTestClient {
public:
    static constexpr DWORD kBoundMs = 20000;

    CBlockingTestClient() = default;
    ~CBlockingTestClient() { Close(); }
    CBlockingTestClient(const CBlockingTestClient&) = delete;
    CBlockingTestClient& operator=(const CBlockingTestClient&) = delete;

    // A small receive buffer (set before Connect) makes a client that stops reading fill up soon.
    bool Connect(unsigned port, int receiveBuffer = 0)
    {
        Close();
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (m_socket == INVALID_SOCKET) {
            return false;
        }
        if (receiveBuffer > 0) {
            ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
                         sizeof receiveBuffer);
        }
        SetTimeout(kBoundMs);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = ::htons(static_cast<u_short>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        return ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    void Close()
    {
        if (m_socket != INVALID_SOCKET) {
            ::closesocket(m_socket);
            m_socket = INVALID_SOCKET;
        }
        m_buffered.clear();
        m_start = 0;
    }

    bool SendAll(const std::vector<std::uint8_t>& bytes) { return SendAll(bytes.data(), bytes.size()); }

    bool SendAll(const std::uint8_t* data, std::size_t length)
    {
        while (length > 0) {
            const int sent = ::send(m_socket, reinterpret_cast<const char*>(data), static_cast<int>(length), 0);
            if (sent <= 0) {
                return false;
            }
            data += sent;
            length -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    // False on time-out, error or end of stream.
    bool ReadExactly(std::size_t length, std::vector<std::uint8_t>& out)
    {
        while (m_buffered.size() - m_start < length) {
            if (!ReceiveMore()) {
                out.assign(m_buffered.begin() + static_cast<std::ptrdiff_t>(m_start), m_buffered.end());
                m_buffered.clear();
                m_start = 0;
                return false;
            }
        }
        const auto from = m_buffered.begin() + static_cast<std::ptrdiff_t>(m_start);
        out.assign(from, from + static_cast<std::ptrdiff_t>(length));
        m_start += length;
        return true;
    }

    // One server frame: marker 0xABCD, length in the word at 8.
    bool ReadFrame(std::vector<std::uint8_t>& frame)
    {
        std::vector<std::uint8_t> head;
        if (!ReadExactly(12, head) || Word(head, 0) != 0xABCD || Word(head, 8) < 12 || Word(head, 8) > 100000) {
            return false;
        }
        std::vector<std::uint8_t> rest;
        if (!ReadExactly(Word(head, 8) - 12, rest)) {
            return false;
        }
        frame = head;
        frame.insert(frame.end(), rest.begin(), rest.end());
        return true;
    }

    // True when nothing arrives within the time given (the connection still open).
    bool ReceivesNothingWithin(DWORD ms)
    {
        if (m_start != m_buffered.size()) {
            return false;
        }
        SetTimeout(ms);
        char byte = 0;
        const int got = ::recv(m_socket, &byte, 1, 0);
        const bool timedOut = got == SOCKET_ERROR && ::WSAGetLastError() == WSAETIMEDOUT;
        SetTimeout(kBoundMs);
        return timedOut;
    }

    // Reads everything up to the end of the stream; false when it stays open past the bound.
    bool ReadUntilClosed(std::vector<std::uint8_t>& all)
    {
        all.assign(m_buffered.begin() + static_cast<std::ptrdiff_t>(m_start), m_buffered.end());
        m_buffered.clear();
        m_start = 0;
        std::uint8_t buffer[65536];
        for (;;) {
            const int got = ::recv(m_socket, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
            if (got > 0) {
                all.insert(all.end(), buffer, buffer + got);
                continue;
            }
            return got == 0 || ::WSAGetLastError() != WSAETIMEDOUT;
        }
    }

    static std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset)
    {
        return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    }

    static std::uint16_t Short(const std::vector<std::uint8_t>& bytes, std::size_t offset)
    {
        return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
    }

private:
    // Reads what has arrived into the buffer; few large reads keep a busy client fast.
    bool ReceiveMore()
    {
        if (m_start > 0 && m_start == m_buffered.size()) {
            m_buffered.clear();
            m_start = 0;
        }
        std::uint8_t chunk[65536];
        const int got = ::recv(m_socket, reinterpret_cast<char*>(chunk), sizeof chunk, 0);
        if (got <= 0) {
            return false;
        }
        m_buffered.insert(m_buffered.end(), chunk, chunk + got);
        return true;
    }

    void SetTimeout(DWORD ms)
    {
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    }

    SOCKET m_socket = INVALID_SOCKET;
    std::vector<std::uint8_t> m_buffered;
    std::size_t m_start = 0;
};
