#pragma once

// Holds a double-buffered channel's records (and its mutex) for one scope, after the reader's
// LockRecords succeeded, so every way out - an error included - releases the mutex. The records
// are dropped on release only once they have been used.
template <class Reader>
class CHeldChannelRecords {
public:
    explicit CHeldChannelRecords(Reader& reader) : m_reader(reader) {}
    ~CHeldChannelRecords() { m_reader.UnlockRecords(m_consumed ? 1 : 0); }
    CHeldChannelRecords(const CHeldChannelRecords&) = delete;
    CHeldChannelRecords& operator=(const CHeldChannelRecords&) = delete;

    void Consumed() { m_consumed = true; }

private:
    Reader& m_reader;
    bool m_consumed = false;
};
