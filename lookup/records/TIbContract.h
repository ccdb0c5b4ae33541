#pragma once

#include "lookup/records/TSmartString.h"

#include <cstdint>
#include <string>
#include <vector>

class TStream;

// One contract as TWS describes it in its contract-data message. Its stream form is what the
// symbol cache files and the result file hold: NUL-terminated text fields after a marker, then
// CR LF, one record after another.
class TIbContract {
public:
    static constexpr const char* kMarker = "---v.01---";
    // The message-text form has this many lines (the record's fields but the user's symbol).
    static constexpr int kTextLines = 16;
    // No text field of a stored record is longer; a longer one means the stream is damaged.
    static constexpr std::size_t kMaxFieldLength = 4096;

    std::int32_t Version = 0;
    TSmartString Symbol;
    TSmartString SecType;
    TSmartString Expiry;
    double Strike = 0.0;
    TSmartString Right;
    TSmartString Exchange;
    TSmartString Currency;
    TSmartString LocalSymbol;
    TSmartString MarketName;
    TSmartString TradingClass;
    std::int32_t Conid = 0;
    double MinTick = 0.0;
    TSmartString Multiplier;
    TSmartString OrderTypes;
    TSmartString ValidExchanges;
    TSmartString UserSymbol;

    TIbContract() = default;

    // From the message-text form: 16 lines joined by CR LF. Raises Exception when a line is
    // missing or the strike is not a number.
    static TIbContract Create(const std::string& data);
    // From the 16 fields of a contract-data message, in message order; the same checks.
    static TIbContract CreateFromFields(const std::vector<std::string>& fields);
    // One record read from the stream (LoadFromStream).
    static TIbContract Create(TStream& stream);

    void SaveToStream(TStream& stream) const;
    // Reads one record in the marker form or the older form without it. Raises Exception when
    // the stream ends inside the record, a field is too long or the strike is not a number.
    void LoadFromStream(TStream& stream);

    void Assign(const TIbContract& other) { *this = other; }
    // Same contract: the naming fields equal ignoring case and the very same strike.
    bool IsEqual(const TIbContract* other) const;

    // The message-text form of this record (the input of Create).
    std::string ToText() const;
    // The stream form of this record as bytes.
    std::string ToStreamBytes() const;

    static std::string ReadAnsiStr(TStream& stream);
};

bool SameText(const std::string& a, const std::string& b);
