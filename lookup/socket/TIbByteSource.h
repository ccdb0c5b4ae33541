#pragma once

// Where the message reader takes its bytes from: the TWS socket, or a buffer in tests.
class TIbByteSource {
public:
    virtual ~TIbByteSource() = default;
    // One byte; false when the connection has ended or failed.
    virtual bool ReadByte(char& c) = 0;
};
