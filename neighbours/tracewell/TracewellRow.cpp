#include "neighbours/tracewell/TracewellRow.h"

#include "framework/afx/OleDateTime.h"
#include "server/feed/logging/LogMessage.h"

const std::array<const char*, CTracewellRow::kColumnCount> CTracewellRow::kColumnTitles = {
    "Time", "Application", "Class", "Function", "Text"};

std::optional<CTracewellRow> CTracewellRow::FromCopyData(const std::uint8_t* data, std::size_t size,
                                                         const std::string& timeFormat)
{
    const std::optional<CLogMessage> message = CLogMessage::FromBlock(data, size);
    if (!message) {
        return std::nullopt;
    }
    const COleDateTime time(message->GetTime());
    CTracewellRow row;
    row.m_columns[0] = message->IsTimeInvalid() || !time.IsValid() ? "(no time)" : time.Format(timeFormat.c_str());
    row.m_columns[1] = OneLine(message->GetApplicationName());
    row.m_columns[2] = OneLine(message->GetClassName());
    row.m_columns[3] = OneLine(message->GetFunctionName());
    row.m_columns[4] = OneLine(message->GetText());
    return row;
}

std::string CTracewellRow::OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return line;
}
