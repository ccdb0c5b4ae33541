#include "framework/afx/Document.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/UserException.h"
#include "framework/afx/ViewBase.h"

#include <algorithm>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

bool WriteTemporary(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

bool MoveOver(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

CDocument::CDocument()
{
    AddCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    AddCommand(ID_FILE_SAVE_AS, [this] { DoFileSaveAs(); });
}

std::string CDocument::GetTitle() const
{
    if (!m_title.empty()) {
        return m_title;
    }
    if (m_pathName.empty()) {
        return "Untitled";
    }
    const std::size_t slash = m_pathName.find_last_of("\\/");
    return slash == std::string::npos ? m_pathName : m_pathName.substr(slash + 1);
}

void CDocument::AddView(CViewBase* view)
{
    if (view != nullptr && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
    }
}

void CDocument::RemoveView(CViewBase* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateAllViews(CViewBase* sender, std::intptr_t hint, void* hintObject)
{
    // A copy: a view may go away (or add another) while it updates.
    const std::vector<CViewBase*> views = m_views;
    for (CViewBase* view : views) {
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end()) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

bool CDocument::SaveModified()
{
    if (!IsModified()) {
        return true;
    }
    switch (AfxMessageBox("Save changes to " + GetTitle() + "?", afx::kMbYesNoCancel | afx::kMbIconWarning)) {
    case afx::kIdYes: return DoFileSave();
    case afx::kIdNo: return true;
    default: return false;
    }
}

bool CDocument::DoFileSave()
{
    return m_pathName.empty() ? DoFileSaveAs() : DoSave(m_pathName);
}

bool CDocument::DoFileSaveAs()
{
    std::string path = m_pathName;
    if (m_host == nullptr || !m_host->ChooseSavePath(*this, path) || path.empty()) {
        return false;
    }
    return DoSave(path);
}

bool CDocument::NewDocument()
{
    if (!OnNewDocument()) {
        return false;
    }
    m_pathName.clear();
    if (m_host != nullptr) {
        m_host->OnPathNameChanged(*this);
    }
    return true;
}

bool CDocument::OpenDocumentFile(const std::string& path)
{
    if (!OnOpenDocument(path)) {
        return false;
    }
    m_pathName = path;
    if (m_host != nullptr) {
        m_host->OnPathNameChanged(*this);
    }
    return true;
}

bool CDocument::DoSave(const std::string& path)
{
    if (!OnSaveDocument(path)) {
        return false;
    }
    m_pathName = path;
    if (m_host != nullptr) {
        m_host->OnPathNameChanged(*this);
    }
    return true;
}

bool CDocument::OnNewDocument()
{
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        AfxMessageBox("Unable to open " + path + "!", afx::kMbOk | afx::kMbIconError);
        return false;
    }
    CArchive ar(bytes.data(), bytes.size());
    try {
        Serialize(ar);
    } catch (const CUserException&) {
        return false;
    } catch (const CArchiveException&) {
        AfxMessageBox("The file " + path + " is damaged and could not be read!", afx::kMbOk | afx::kMbIconError);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    CArchive ar;
    Serialize(ar);
    if (!ReplaceFileBytes(path, ar.GetBuffer())) {
        AfxMessageBox("Unable to save " + path + "!\r\nThe previous file was kept.", afx::kMbOk | afx::kMbIconError);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bytes.clear();
    std::uint8_t chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

bool CDocument::ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + kTemporarySuffix;
    if (!WriteTemporary(temporary, bytes) || !MoveOver(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
