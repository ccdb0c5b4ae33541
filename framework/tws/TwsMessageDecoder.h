#pragma once

#include <cstddef>
#include <cstdint>

class CTwsFieldReader;
class EWrapper;

// Reads one message body from TWS, in the layout of the negotiated server version (100 to
// tws::kMaxClientVersion), and makes the callbacks it stands for. A message is read whole
// before its first callback, so a malformed one (CTwsDecodeError) leaves no partial effect.
// Fields after the last one we read are ignored: TWS appends what newer versions add.
class CTwsMessageDecoder {
public:
    CTwsMessageDecoder(int serverVersion, EWrapper& wrapper);

    // false when the id is not one we read: the caller drops the message.
    bool Decode(const std::uint8_t* body, std::size_t size);

private:
    void TickPrice(CTwsFieldReader& reader);
    void TickSize(CTwsFieldReader& reader);
    void ErrorMessage(CTwsFieldReader& reader);
    void NextValidId(CTwsFieldReader& reader);
    void ManagedAccounts(CTwsFieldReader& reader);
    void ContractData(CTwsFieldReader& reader);
    void ContractDataEnd(CTwsFieldReader& reader);
    void HistoricalData(CTwsFieldReader& reader);

    // A size: an integer before version 163, decimal text from then on; kept within int.
    int ReadSize(CTwsFieldReader& reader, bool* hasValue = nullptr) const;

    int m_serverVersion;
    EWrapper& m_wrapper;
};
