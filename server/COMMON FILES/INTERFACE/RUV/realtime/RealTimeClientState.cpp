#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeNameRules.h"

void CRealTimeClientState::ApplyAuthorisation(const std::string& name)
{
    m_name = name;
    const CRealTimeNameRules::Verdict verdict = CRealTimeNameRules::Evaluate(name);
    m_getClient = m_getClient || verdict.getClient;
    m_quiet = m_quiet || verdict.quiet;
    m_authorised = m_authorised || verdict.authorised;
}

std::string CRealTimeClientState::GetDropReason() const
{
    if (!m_stream.HasFailed()) {
        return std::string();
    }
    return "RT: Client announced a record of " + std::to_string(m_stream.GetRejectedLength()) +
           " bytes; at most " + std::to_string(ruv_realtime::kMaxRecordLength) + " are accepted. Client dropped.";
}
