#include "framework/afx/Document.h"

#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/UserException.h"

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

bool CDocument::NewDocument()
{
    if (!OnNewDocument()) {
        return false;
    }
    m_pathName.clear();
    return true;
}

bool CDocument::OpenDocumentFile(const std::string& path)
{
    if (!OnOpenDocument(path)) {
        return false;
    }
    m_pathName = path;
    return true;
}

bool CDocument::DoSave(const std::string& path)
{
    if (!OnSaveDocument(path)) {
        return false;
    }
    m_pathName = path;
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
