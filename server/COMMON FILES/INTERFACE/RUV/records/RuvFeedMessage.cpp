#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"

#include "framework/afx/Archive.h"

bool CRuvFeedMessage::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_kind;
        } else {
            ar >> m_kind;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return m_request.Serialize(ar);
}
