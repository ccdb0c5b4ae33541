#include "framework/afx/FontDialog.h"

#include "framework/afx/WinApp.h"

CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, CWnd* parent)
    : m_cf{}, m_logFont{}, m_parent(parent != nullptr ? parent->GetSafeHwnd() : nullptr)
{
    m_cf.lStructSize = sizeof m_cf;
    m_cf.Flags = flags;
    if (initial != nullptr) {
        m_logFont = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = m_parent;
    if (m_cf.hwndOwner == nullptr) {
        m_cf.hwndOwner = ::GetActiveWindow();
    }
    m_cf.lpLogFont = &m_logFont;
    const BOOL chosen = ::ChooseFontA(&m_cf);
    m_cf.lpLogFont = nullptr;
    return chosen ? IDOK : IDCANCEL;
}
