#include "lookup/records/TIbContract.h"

#include "framework/vcl/Exception.h"
#include "framework/vcl/NumberText.h"
#include "framework/vcl/TMemoryStream.h"

#include <cctype>

namespace {

void WriteAnsiStr(TStream& stream, const std::string& text)
{
    stream.Write(text.c_str(), static_cast<std::int64_t>(text.size()) + 1);
}

double StrikeFrom(const std::string& text)
{
    double value = 0.0;
    if (!TryStrToFloat(text, value)) {
        throw Exception("'" + text + "' is not a valid floating point value");
    }
    return value;
}

// Lines of the message-text form. Only CR LF ends a line, so the 16 fields are found however
// the caller joined them; a lone CR or LF stays inside its field.
std::vector<std::string> SplitCrLf(const std::string& data)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        const std::size_t end = data.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(data.substr(start));
            break;
        }
        lines.push_back(data.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

bool SameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

TIbContract TIbContract::Create(const std::string& data) { return CreateFromFields(SplitCrLf(data)); }

TIbContract TIbContract::CreateFromFields(const std::vector<std::string>& fields)
{
    if (fields.size() < kTextLines) {
        throw Exception("List index out of bounds (" + std::to_string(fields.size()) + ")");
    }
    TIbContract c;
    c.Version = StrToIntDef(fields[0], 0);
    c.Symbol = fields[1];
    c.SecType = fields[2];
    c.Expiry = fields[3];
    c.Strike = StrikeFrom(fields[4]);
    c.Right = fields[5];
    c.Exchange = fields[6];
    c.Currency = fields[7];
    c.LocalSymbol = fields[8];
    c.MarketName = fields[9];
    c.TradingClass = fields[10];
    c.Conid = StrToIntDef(fields[11], 0);
    c.MinTick = StrToFloatDef(fields[12], 0.0);
    c.Multiplier = fields[13];
    c.OrderTypes = fields[14];
    c.ValidExchanges = fields[15];
    c.UserSymbol = c.LocalSymbol;
    return c;
}

TIbContract TIbContract::Create(TStream& stream)
{
    TIbContract c;
    c.LoadFromStream(stream);
    return c;
}

void TIbContract::SaveToStream(TStream& stream) const
{
    WriteAnsiStr(stream, kMarker);
    WriteAnsiStr(stream, IntToStr(Version));
    for (const TSmartString* field : {&Symbol, &SecType, &Expiry}) {
        WriteAnsiStr(stream, field->Data);
    }
    WriteAnsiStr(stream, FloatToStr(Strike));
    for (const TSmartString* field : {&Right, &Exchange, &Currency, &LocalSymbol, &MarketName, &TradingClass}) {
        WriteAnsiStr(stream, field->Data);
    }
    WriteAnsiStr(stream, IntToStr(Conid));
    WriteAnsiStr(stream, FloatToStr(MinTick));
    for (const TSmartString* field : {&Multiplier, &OrderTypes, &ValidExchanges, &UserSymbol}) {
        WriteAnsiStr(stream, field->Data);
    }
    stream.Write("\r\n", 2);
}

void TIbContract::LoadFromStream(TStream& stream)
{
    TIbContract c;
    std::string first = ReadAnsiStr(stream);
    if (first == kMarker) {
        first = ReadAnsiStr(stream);
    }
    c.Version = StrToIntDef(first, 0);
    for (TSmartString* field : {&c.Symbol, &c.SecType, &c.Expiry}) {
        field->Data = ReadAnsiStr(stream);
    }
    c.Strike = StrikeFrom(ReadAnsiStr(stream));
    for (TSmartString* field : {&c.Right, &c.Exchange, &c.Currency, &c.LocalSymbol, &c.MarketName, &c.TradingClass}) {
        field->Data = ReadAnsiStr(stream);
    }
    c.Conid = StrToIntDef(ReadAnsiStr(stream), 0);
    c.MinTick = StrToFloatDef(ReadAnsiStr(stream), 0.0);
    for (TSmartString* field : {&c.Multiplier, &c.OrderTypes, &c.ValidExchanges, &c.UserSymbol}) {
        field->Data = ReadAnsiStr(stream);
    }
    stream.Seek(2);  // the CR LF that ends the record
    // Only a whole record replaces this one: a damaged stream leaves it as it was.
    *this = c;
}

bool TIbContract::IsEqual(const TIbContract* other) const
{
    return other != nullptr && SameText(Symbol, other->Symbol) && SameText(SecType, other->SecType) &&
           SameText(Expiry, other->Expiry) && SameText(Right, other->Right) && SameText(Exchange, other->Exchange) &&
           SameText(Currency, other->Currency) && SameText(LocalSymbol, other->LocalSymbol) && Strike == other->Strike;
}

std::string TIbContract::ToText() const
{
    std::string text;
    for (const std::string& line :
         {IntToStr(Version), Symbol.Data, SecType.Data, Expiry.Data, FloatToStr(Strike), Right.Data, Exchange.Data,
          Currency.Data, LocalSymbol.Data, MarketName.Data, TradingClass.Data, IntToStr(Conid), FloatToStr(MinTick),
          Multiplier.Data, OrderTypes.Data, ValidExchanges.Data}) {
        text += line + "\r\n";
    }
    return text;
}

std::string TIbContract::ToStreamBytes() const
{
    TMemoryStream stream;
    SaveToStream(stream);
    return stream.Bytes();
}

std::string TIbContract::ReadAnsiStr(TStream& stream)
{
    std::string text;
    char c = 0;
    for (;;) {
        if (stream.Read(&c, 1) != 1) {
            throw Exception("TIbContract.ReadAnsiStr error ");
        }
        if (c == '\0') {
            return text;
        }
        if (text.size() == kMaxFieldLength) {
            throw Exception("TIbContract.ReadAnsiStr error ");
        }
        text += c;
    }
}
