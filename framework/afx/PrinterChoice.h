#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

// The printer the program prints on, with its settings (paper, orientation, copies). Until
// the user picks one in Print Setup or in a print dialog it is the system's default printer;
// from then on the choice holds for every later print and preview of the session.
class CPrinterChoice {
public:
    CPrinterChoice() = default;
    ~CPrinterChoice();
    CPrinterChoice(const CPrinterChoice&) = delete;
    CPrinterChoice& operator=(const CPrinterChoice&) = delete;

    // The print dialog or, with PD_PRINTSETUP in its flags, the print setup dialog, opened on
    // the current choice; OK makes what the user picked the choice. The caller fills the owner,
    // flags and pages, and deletes the dialog's hDC when it asked for one.
    bool RunDialog(PRINTDLGA& dialog);
    // The printer the shell names (printer, driver, port), with that printer's own settings.
    void Select(const std::string& device, const std::string& driver, const std::string& port);
    // A device context of the chosen printer, else of the default one; null when there is no
    // printer. The caller deletes it.
    HDC CreatePrinterDC() const;

private:
    void Adopt(HGLOBAL devMode, HGLOBAL devNames);

    HGLOBAL m_devMode = nullptr;
    HGLOBAL m_devNames = nullptr;
};
