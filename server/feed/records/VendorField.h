#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CArchive;

// One typed value of a feed record: a price or a size with the broker's tick kind.
class CVendorField {
public:
    // The text member's bytes, terminator included.
    static constexpr std::size_t kTextSize = 255;
    // Archive entry without the text: reserved, value, size, kind, two dates, text length.
    static constexpr std::uint32_t kFixedArchiveSize = 44;

    CVendorField() = default;

    // At most kTextSize - 1 characters are kept.
    void SetText(const std::string& text);
    std::string GetText() const;

    // Writes or reads one archive entry. A stored text length above kTextSize does not fit
    // the member and raises CArchiveException, as does the end of the data.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    // Exact size of the archive entry.
    std::uint32_t GetArchiveSize() const;

    bool operator==(const CVendorField& other) const;

    std::uint16_t m_reserved = 0;
    // The price; 0.0 when the field carries a size only.
    double m_value = 0.0;
    // The size or volume; 0 when the field carries a price only.
    std::uint32_t m_size = 0;
    // The broker's tick kind (0 bid size, 1 bid, 2 ask, 3 ask size, 4 last, 5 last size, ...).
    std::uint32_t m_kind = 0;
    // Zero-terminated.
    char m_text[kTextSize] = {};
    COleDateTime m_firstTime;
    COleDateTime m_secondTime;

private:
    // The length written to the archive: the characters and the terminator.
    std::uint16_t StoredTextLength() const;
};

static_assert(CVendorField::kFixedArchiveSize == 2 + 8 + 4 + 4 + 2 * 12 + 2);
