#include "server/feed/logging/LogMessage.h"

#include "framework/afx/Archive.h"

#include <algorithm>

namespace {

void WriteField(CArchive& ar, const std::string& text)
{
    ar.Write(text.data(), text.size());
    const std::array<std::uint8_t, CLogMessage::kFieldSize> zeros{};
    ar.Write(zeros.data(), CLogMessage::kFieldSize - text.size());
}

std::string ReadField(CArchive& ar)
{
    std::array<char, CLogMessage::kFieldSize> field{};
    ar.Read(field.data(), field.size());
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

}  // namespace

std::string CLogMessage::Fit(const std::string& text)
{
    std::string fitted = text.substr(0, kFieldSize - 1);
    // An embedded terminator ends the text for every reader anyway.
    fitted.erase(std::find(fitted.begin(), fitted.end(), '\0'), fitted.end());
    return fitted;
}

void CLogMessage::Stamp(const COleDateTime& localNow)
{
    m_timeInvalid = !localNow.IsValid();
    m_time = m_timeInvalid ? 0.0 : localNow.m_dt;
}

CLogMessage::Block CLogMessage::ToBlock() const
{
    Block block{};
    CArchive ar(CArchive::store, block.data(), block.size());
    ar << std::uint32_t{0};
    WriteField(ar, m_text);
    WriteField(ar, m_function);
    WriteField(ar, m_class);
    WriteField(ar, m_application);
    ar << m_time;
    ar << std::uint32_t{m_timeInvalid ? 1u : 0u};
    return block;
}

std::optional<CLogMessage> CLogMessage::FromBlock(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size != kSize) {
        return std::nullopt;
    }
    CArchive ar(data, size);
    std::uint32_t reserved = 0;
    ar >> reserved;
    CLogMessage message;
    message.m_text = ReadField(ar);
    message.m_function = ReadField(ar);
    message.m_class = ReadField(ar);
    message.m_application = ReadField(ar);
    std::uint32_t timeInvalid = 0;
    ar >> message.m_time >> timeInvalid;
    message.m_timeInvalid = timeInvalid != 0;
    return message;
}
