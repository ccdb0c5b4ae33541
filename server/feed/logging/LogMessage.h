#pragma once

#include "framework/afx/OleDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One record for the runtime-log viewer Tracewell, sent whole as a WM_COPYDATA block. The
// block is written and read field by field at its offsets (little-endian):
//
//   offset  width  content
//      0       4   reserved, zero (no data for the receiver)
//      4    1000   text, zero-terminated
//   1004    1000   function name, zero-terminated
//   2004    1000   class name, zero-terminated
//   3004    1000   application name, zero-terminated
//   4004       8   f64 OLE date: local time when the record was sent
//   4012       4   u32 1 when the time could not be taken, else 0
//
// Texts longer than their field allows are cut so the terminator always fits.
class CLogMessage {
public:
    static constexpr std::size_t kFieldSize = 1000;
    static constexpr std::size_t kTextOffset = 4;
    static constexpr std::size_t kFunctionOffset = 1004;
    static constexpr std::size_t kClassOffset = 2004;
    static constexpr std::size_t kApplicationOffset = 3004;
    static constexpr std::size_t kTimeOffset = 4004;
    static constexpr std::size_t kTimeInvalidOffset = 4012;
    static constexpr std::size_t kSize = 4016;
    static_assert(kApplicationOffset + kFieldSize == kTimeOffset, "texts end where the time starts");
    static_assert(kTimeInvalidOffset + 4 == kSize, "the record is 4,016 bytes");

    using Block = std::array<std::uint8_t, kSize>;

    CLogMessage() = default;
    virtual ~CLogMessage() = default;

    void SetText(const std::string& text) { m_text = Fit(text); }
    void SetFunctionName(const std::string& name) { m_function = Fit(name); }
    void SetClassName(const std::string& name) { m_class = Fit(name); }
    void SetApplicationName(const std::string& name) { m_application = Fit(name); }

    const std::string& GetText() const { return m_text; }
    const std::string& GetFunctionName() const { return m_function; }
    const std::string& GetClassName() const { return m_class; }
    const std::string& GetApplicationName() const { return m_application; }

    // The send time; an invalid `localNow` sets the time-invalid flag.
    void Stamp(const COleDateTime& localNow);
    double GetTime() const { return m_time; }
    bool IsTimeInvalid() const { return m_timeInvalid; }

    Block ToBlock() const;
    // Reads a block received from another process; nothing unless it is exactly kSize bytes.
    // A text without a terminator in its field ends at the field's end.
    static std::optional<CLogMessage> FromBlock(const std::uint8_t* data, std::size_t size);

private:
    static std::string Fit(const std::string& text);

    std::string m_text;
    std::string m_function;
    std::string m_class;
    std::string m_application;
    double m_time = 0.0;
    bool m_timeInvalid = false;
};
