#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"

#include <algorithm>

using namespace ruv_realtime;

bool CRealTimeAuthorisation::IsAuthorisation(const CRecordView& record)
{
    if (!record.HoldsText(0, kAuthorisationTag) || !record.Has(kDbcLengthOffset, 4)) {
        return false;
    }
    const std::uint32_t length = record.GetU32(kDbcLengthOffset);
    return (length == kLongAuthorisationLength || length == kShortAuthorisationLength) && record.GetSize() >= length;
}

std::string CRealTimeAuthorisation::GetClientName(const CRecordView& record)
{
    return record.GetText(kNameOffset, kNameFieldSize);
}

std::vector<std::uint8_t> CRealTimeAuthorisation::BuildEcho(const std::uint8_t* record, std::size_t length)
{
    std::vector<std::uint8_t> echo(record, record + length);
    CRecordPatch patch(echo.data(), echo.size());
    patch.PutU32(kEchoWordsOffset, 4);
    patch.PutU32(kEchoWordsOffset + 4, 2);
    patch.PutU32(kEchoWordsOffset + 8, 0);
    patch.PutText(kNameOffset, kServerVersion);
    if (length == kLongAuthorisationLength) {
        patch.PutU16(kEchoLongWordOffset, kEchoLongWord);
    }
    return echo;
}

std::vector<std::uint8_t> CRealTimeAuthorisation::BuildRecord(const std::string& name, std::uint32_t length)
{
    std::vector<std::uint8_t> record(std::max<std::size_t>(length, kNameOffset + kNameFieldSize), 0);
    CRecordPatch patch(record.data(), record.size());
    patch.PutBytes(0, kAuthorisationTag, sizeof kAuthorisationTag - 1);
    patch.PutU32(kDbcLengthOffset, length);
    patch.PutText(kNameOffset, name.substr(0, kNameFieldSize - 1));
    return record;
}
