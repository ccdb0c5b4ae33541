#pragma once

#include <cstdint>

class CQuoriantRTDoc;
class CWnd;
class ISymbolChooser;

// "Download historical data": the symbols, the "Download options" wizard, then the orders to
// the loader. Mode 0 sends the data directly, mode 2 writes text files.
class CDownloadCommand {
public:
    CDownloadCommand(CWnd* frame, ISymbolChooser& chooser, bool traceProgramPath)
        : m_frame(frame), m_chooser(chooser), m_traceProgramPath(traceProgramPath)
    {
    }

    void OnPopupDownloadAscii(CQuoriantRTDoc* document, std::uint32_t mode);

private:
    CWnd* m_frame;
    ISymbolChooser& m_chooser;
    bool m_traceProgramPath;
};
