#include "lookup/socket/TIbMessageReader.h"

#include "framework/vcl/Exception.h"
#include "framework/vcl/NumberText.h"
#include "lookup/socket/TIbByteSource.h"

#include <vector>

TIbMessageReader::TIbMessageReader(TIbByteSource& source, int serverVersion,
                                   std::function<void(const std::string&)> showMessage)
    : FSource(source), FServerVersion(serverVersion), FShowMessage(std::move(showMessage))
{
}

std::string TIbMessageReader::ReadStr()
{
    std::string text;
    char c = 0;
    for (;;) {
        if (!FSource.ReadByte(c)) {
            throw Exception("Read socket error");
        }
        if (c == '\0') {
            return text;
        }
        if (text.size() == kMaxFieldLength) {
            throw Exception("Field longer than " + std::to_string(kMaxFieldLength) + " bytes");
        }
        text += c;
    }
}

std::int32_t TIbMessageReader::ReadInt()
{
    const std::string text = ReadStr();
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) {
        throw Exception("'" + text.substr(0, 64) + "' is not a valid integer value");
    }
    return value;
}

double TIbMessageReader::ReadDouble()
{
    const std::string text = ReadStr();
    double value = 0.0;
    if (TryStrToFloat(text, value)) {
        return value;
    }
    if (FShowMessage) {
        FShowMessage("Error converting to double");
    }
    return 0.0;
}

int TIbMessageReader::ReadMsgId()
{
    const std::string text = ReadStr();
    if (text.empty()) {
        return -1;
    }
    std::int32_t id = 0;
    if (!TryStrToInt(text, id)) {
        throw Exception("'" + text.substr(0, 64) + "' is not a valid message id");
    }
    return id;
}

// Reads past fields by kind: I integer, D number, S text, B flag.
void TIbMessageReader::SkipFields(const char* kinds)
{
    for (const char* k = kinds; *k != '\0'; ++k) {
        switch (*k) {
        case 'I':
        case 'B':
            ReadInt();
            break;
        case 'D':
            ReadDouble();
            break;
        default:
            ReadStr();
            break;
        }
    }
}

TIbMessageReader::Message TIbMessageReader::ProcessMessage()
{
    Message message;
    message.Id = ReadMsgId();
    int v = 0;
    switch (message.Id) {
    case 1:
        // Ticker id, tick type and the price itself: a price left unread would be taken for
        // the next message's id.
        v = ReadInt();
        SkipFields("IID");
        SkipFields(v >= 2 ? "I" : "");
        SkipFields(v >= 3 ? "I" : "");
        break;
    case 2:
        SkipFields("IIII");
        break;
    case 3:
        v = ReadInt();
        SkipFields("ISIID");
        SkipFields(v >= 2 ? "I" : "");
        SkipFields(v >= 3 ? "I" : "");
        SkipFields(v >= 4 ? "D" : "");
        SkipFields(v >= 5 ? "I" : "");
        break;
    case 4:
        v = ReadInt();
        SkipFields(v < 2 ? "S" : "IIS");
        break;
    case 5:
        ReadOpenOrder();
        break;
    case 6:
        SkipFields("ISSSS");
        break;
    case 7:
        SkipFields("ISSSDSSSIDD");
        SkipFields(FServerVersion >= 3 ? "DDD" : "");
        SkipFields(FServerVersion >= 4 ? "S" : "");
        break;
    case 8:
        SkipFields("IS");
        break;
    case 9:
        SkipFields("II");
        break;
    case kContractData:
        message.Contract = ProcessContractData();
        break;
    case 11:
        SkipFields("IISSSDSSSSSSSSSIDI");
        break;
    case 12:
        SkipFields("IIIIIDI");
        break;
    case 13:
        SkipFields("IIISIIDI");
        break;
    case 14:
        SkipFields("IIISS");
        break;
    case 15:
        SkipFields("IS");
        break;
    case 16:
        SkipFields("IIIS");
        break;
    case 17:
        ReadHistoricalData();
        break;
    default:
        // Without lengths an unknown message cannot be passed over: the rest of the stream
        // would be read as ids.
        throw Exception("Unknown message id " + std::to_string(message.Id));
    }
    return message;
}

TIbContract TIbMessageReader::ProcessContractData()
{
    // Version, symbol, type, expiry, strike, right, exchange, currency, local symbol, market
    // name, trading class, contract id, minimum tick, multiplier, order types, valid exchanges.
    static const char kinds[] = "ISSSDSSSSSSIDSSS";
    std::vector<std::string> fields;
    for (const char* k = kinds; *k != '\0'; ++k) {
        std::string text = ReadStr();
        if (*k == 'D') {
            double value = 0.0;
            if (!TryStrToFloat(text, value) && FShowMessage) {
                FShowMessage("Error converting to double");
            }
            text = FloatToStr(value);
        } else if (*k == 'I') {
            std::int32_t value = 0;
            if (!TryStrToInt(text, value)) {
                throw Exception("'" + text.substr(0, 64) + "' is not a valid integer value");
            }
        }
        fields.push_back(text);
    }
    return TIbContract::CreateFromFields(fields);
}

void TIbMessageReader::ReadOpenOrder()
{
    const int v = ReadInt();
    SkipFields("ISSSDSSS");
    SkipFields(v >= 2 ? "S" : "");
    SkipFields("SISDDSSSSIS");
    SkipFields(v >= 3 ? "I" : "");
    SkipFields(v >= 4 ? "IBBD" : "");
    SkipFields(v >= 5 ? "S" : "");
    SkipFields(v >= 6 ? "S" : "");
    SkipFields(v >= 7 ? "SSSS" : "");
    SkipFields(v >= 8 ? "S" : "");
    SkipFields(v >= 9 ? "SDSISIDDDDDIBBBBIIBBD" : "");
    SkipFields(v >= 10 ? "II" : "");
}

void TIbMessageReader::ReadHistoricalData()
{
    SkipFields("II");
    const std::int32_t rows = ReadInt();
    if (rows < 0 || rows > kMaxRows) {
        throw Exception("History row count " + std::to_string(rows) + " out of range");
    }
    for (std::int32_t i = 0; i < rows; ++i) {
        SkipFields("SDDDDIDS");
    }
}
