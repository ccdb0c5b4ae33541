#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryAuthorisation.h"

#include "server/COMMON FILES/INTERFACE/RUV/history/HistorySymbol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"

#include <algorithm>

using namespace ruv_history;

std::string CHistoryAuthorisation::GetClientName(const std::uint8_t* record)
{
    return CHistorySymbol::FieldText(record + kNameOffset, kNameFieldSize);
}

CHistoryAuthorisation::Record CHistoryAuthorisation::BuildEcho(const std::uint8_t* record)
{
    Record echo{};
    std::copy(record, record + kAuthorisationSize, echo.begin());
    CRecordPatch patch(echo.data(), echo.size());
    patch.PutU32(kEchoWordOffset, kEchoWord);
    patch.PutText(kNameOffset, kServerName);
    patch.PutU16(kEchoShortOffset, kEchoShort);
    return echo;
}
