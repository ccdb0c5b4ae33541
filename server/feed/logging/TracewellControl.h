#pragma once

#include "server/feed/helpers/TracewellLink.h"

#include <cstdint>
#include <memory>

class CLogMessage;

// The runtime-log client of one thread: finds the viewer Tracewell through its mapping and
// sends it CLogMessage records. When the viewer is missing or gone, a send looks it up again
// and that record is lost.
class CTracewellControl {
public:
    // Looks for the viewer through the system's link (TracePlatform.h).
    CTracewellControl();
    explicit CTracewellControl(std::unique_ptr<ITracewellLink> link);
    virtual ~CTracewellControl();

    CTracewellControl(const CTracewellControl&) = delete;
    CTracewellControl& operator=(const CTracewellControl&) = delete;

    // Reads the viewer's handle from the mapping; true when the mapping could be mapped.
    bool FindLogViewer();
    // Stamps the record with the local time and sends it; true only when the viewer took it.
    bool SendLogMessage(CLogMessage* message);

    bool IsViewerFound() const { return m_viewerFound; }
    std::uint32_t GetViewerWindow() const { return m_viewerWindow; }

private:
    std::unique_ptr<ITracewellLink> m_link;
    bool m_viewerFound = false;
    std::uint32_t m_viewerWindow = 0;
};
