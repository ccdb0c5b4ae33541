#include "neighbours/tws-simulator/SimRequestLog.h"

void CSimRequestLog::Add(const SimRequest& request)
{
    SimRequest kept = Bounded(request);
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_received;
    if (m_requests.size() == m_capacity) {
        m_requests.pop_front();
    }
    m_requests.push_back(std::move(kept));
    if (m_listener) {
        m_listener(m_requests.back());
    }
}

std::vector<SimRequest> CSimRequestLog::GetAll() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return std::vector<SimRequest>(m_requests.begin(), m_requests.end());
}

std::size_t CSimRequestLog::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_received;
}

SimRequest CSimRequestLog::Bounded(const SimRequest& request)
{
    SimRequest kept = request;
    if (kept.fields.size() > kMaxFields) {
        kept.fieldsLeftOut += kept.fields.size() - kMaxFields;
        kept.fields.resize(kMaxFields);
    }
    for (std::string& field : kept.fields) {
        if (field.size() > kMaxFieldLength) {
            field = field.substr(0, kMaxFieldLength) + "...(" + std::to_string(field.size()) + " bytes)";
        }
    }
    return kept;
}

void CSimRequestLog::SetListener(Listener listener)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_listener = std::move(listener);
}

std::string CSimRequestLog::Describe(const SimRequest& request)
{
    std::string line = "request " + std::to_string(request.connection) + " " + request.name;
    if (request.malformed) {
        line += " (malformed)";
    }
    if (request.beforeNextValidId) {
        line += " (before next valid id: dropped)";
    }
    if (request.skippedBytes != 0) {
        line += " (" + std::to_string(request.skippedBytes) + " bytes skipped)";
    }
    line += " ";
    for (std::size_t i = 0; i < request.fields.size(); ++i) {
        line += (i == 0 ? "" : "|") + request.fields[i];
    }
    if (request.fieldsLeftOut != 0) {
        line += " (" + std::to_string(request.fieldsLeftOut) + " more fields)";
    }
    return line;
}
