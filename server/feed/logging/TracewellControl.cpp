#include "server/feed/logging/TracewellControl.h"

#include "server/feed/logging/LogMessage.h"
#include "server/feed/helpers/TracePlatform.h"

CTracewellControl::CTracewellControl() : CTracewellControl(feed_platform::CreateTracewellLink()) {}

CTracewellControl::CTracewellControl(std::unique_ptr<ITracewellLink> link) : m_link(std::move(link))
{
    m_viewerFound = FindLogViewer();
}

CTracewellControl::~CTracewellControl() = default;

bool CTracewellControl::FindLogViewer()
{
    const std::optional<std::uint32_t> window = m_link->FindViewer();
    if (!window) {
        return false;
    }
    m_viewerWindow = *window;
    return true;
}

bool CTracewellControl::SendLogMessage(CLogMessage* message)
{
    if (message == nullptr) {
        return false;
    }
    message->Stamp(COleDateTime::Now());
    // A zero handle is a viewer that has made its mapping but not yet published its window:
    // look again, as for a viewer that is gone, instead of refusing every later record.
    if (m_viewerFound && m_viewerWindow != 0 && m_link->IsWindow(m_viewerWindow)) {
        const CLogMessage::Block block = message->ToBlock();
        return m_link->SendCopyData(m_viewerWindow, block.data(), block.size());
    }
    m_viewerFound = FindLogViewer();
    return false;
}
