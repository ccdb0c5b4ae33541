#include "framework/afx/PrinterChoice.h"

#include <winspool.h>

#include <vector>

CPrinterChoice::~CPrinterChoice()
{
    Adopt(nullptr, nullptr);
}

void CPrinterChoice::Adopt(HGLOBAL devMode, HGLOBAL devNames)
{
    if (m_devMode != nullptr && m_devMode != devMode) {
        ::GlobalFree(m_devMode);
    }
    if (m_devNames != nullptr && m_devNames != devNames) {
        ::GlobalFree(m_devNames);
    }
    m_devMode = devMode;
    m_devNames = devNames;
}

bool CPrinterChoice::RunDialog(PRINTDLGA& dialog)
{
    dialog.lStructSize = sizeof dialog;
    dialog.hDevMode = m_devMode;
    dialog.hDevNames = m_devNames;
    const bool chosen = ::PrintDlgA(&dialog) != FALSE;
    // The dialog may free the blocks it was given and hand back new ones, whatever the answer:
    // only the ones it returned are valid now. After Cancel they still hold the previous choice.
    m_devMode = nullptr;
    m_devNames = nullptr;
    Adopt(dialog.hDevMode, dialog.hDevNames);
    return chosen;
}

void CPrinterChoice::Select(const std::string& device, const std::string& driver, const std::string& port)
{
    // DEVNAMES: four offsets (in characters from its start), then the three strings.
    const size_t header = sizeof(DEVNAMES);
    const size_t size = header + driver.size() + 1 + device.size() + 1 + port.size() + 1;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr) {
        return;
    }
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(block));
    char* text = reinterpret_cast<char*>(names);
    names->wDriverOffset = static_cast<WORD>(header);
    names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + driver.size() + 1);
    names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
    names->wDefault = 0;
    driver.copy(text + names->wDriverOffset, driver.size());
    device.copy(text + names->wDeviceOffset, device.size());
    port.copy(text + names->wOutputOffset, port.size());
    ::GlobalUnlock(block);
    Adopt(nullptr, block);
}

HDC CPrinterChoice::CreatePrinterDC() const
{
    if (m_devNames != nullptr) {
        const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_devNames));
        const std::string device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        ::GlobalUnlock(m_devNames);
        const auto* mode = m_devMode != nullptr ? static_cast<const DEVMODEA*>(::GlobalLock(m_devMode)) : nullptr;
        // The printer's name is enough: the driver named in the block may be a shell's word
        // ("winspool") rather than a driver.
        HDC dc = ::CreateDCA(nullptr, device.c_str(), nullptr, mode);
        if (m_devMode != nullptr) {
            ::GlobalUnlock(m_devMode);
        }
        return dc;
    }
    DWORD size = 0;
    ::GetDefaultPrinterA(nullptr, &size);
    if (size == 0) {
        return nullptr;
    }
    std::vector<char> name(size + 1, '\0');
    if (!::GetDefaultPrinterA(name.data(), &size)) {
        return nullptr;
    }
    return ::CreateDCA(nullptr, name.data(), nullptr, nullptr);
}
