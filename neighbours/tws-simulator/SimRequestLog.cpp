#include "neighbours/tws-simulator/SimRequestLog.h"

void CSimRequestLog::Add(const SimRequest& request)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.push_back(request);
    if (m_listener) {
        m_listener(request);
    }
}

std::vector<SimRequest> CSimRequestLog::GetAll() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::size_t CSimRequestLog::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests.size();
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
    line += " ";
    for (std::size_t i = 0; i < request.fields.size(); ++i) {
        line += (i == 0 ? "" : "|") + request.fields[i];
    }
    return line;
}
