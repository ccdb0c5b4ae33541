// Reads arbitrary bytes as a sequence of archive values: the reader must throw cleanly on
// anything short or malformed, never read past the data or allocate by an unchecked length.
#include "framework/afx/Archive.h"
#include "framework/afx/OleDateTime.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CArchive ar(data, size);
    try {
        while (ar.GetRemaining() > 0) {
            std::uint8_t kind = 0;
            ar >> kind;
            switch (kind % 4) {
            case 0: { std::string text; ar >> text; break; }
            case 1: { COleDateTime date; ar >> date; (void)date.Format("%Y-%m-%d %H:%M:%S"); break; }
            case 2: { std::uint32_t word = 0; ar >> word; break; }
            default: { double value = 0; ar >> value; break; }
            }
        }
    } catch (const CArchiveException&) {
    }
    return 0;
}
