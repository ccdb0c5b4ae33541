#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/ArchiveStringSize.h"

bool MYGENERALFLOAT::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << symbol << clientSocket << static_cast<std::uint32_t>(block.size());
            ar.Write(block.data(), block.size());
        } else {
            std::uint32_t length = 0;
            ar >> symbol >> clientSocket >> length;
            if (length != block.size()) {
                return false;
            }
            ar.Read(block.data(), block.size());
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

std::uint32_t MYGENERALFLOAT::GetArchiveSize() const
{
    return ArchiveStringSize(symbol) + 4 + 4 + static_cast<std::uint32_t>(block.size());
}
