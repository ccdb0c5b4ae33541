#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

// The document half of a single-document shell: one file's content, its path, its modified
// flag, and new/open/save over the file through the document's own Serialize.
//
// Open reads the whole file first and hands Serialize a loading archive; the path changes only
// when the open succeeded. Save writes the whole archive to a temporary file beside the
// target and moves it over the target, so a failed save leaves the previous file whole; the
// modified flag is cleared only once the file was written.
class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;

    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }

    // What the shell's New, Open and Save As do: the document's step, then the path.
    bool NewDocument();
    bool OpenDocumentFile(const std::string& path);
    bool DoSave(const std::string& path);

    // The shell's views; each update counts so tests can see it.
    virtual void UpdateAllViews() { ++m_viewUpdates; }
    int GetViewUpdateCount() const { return m_viewUpdates; }

    virtual void Serialize(CArchive& ar) = 0;

    // Clears the modified flag.
    virtual bool OnNewDocument();
    // Reads the file and loads it through Serialize; false (after a message, unless Serialize
    // already gave one) when the file cannot be read or is damaged.
    virtual bool OnOpenDocument(const std::string& path);
    // Stores through Serialize and writes the file; false after a message when writing failed.
    virtual bool OnSaveDocument(const std::string& path);

    // The file primitives, shared with tests. Paths are used as given.
    static bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);
    static bool ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

private:
    std::string m_pathName;
    bool m_modified = false;
    int m_viewUpdates = 0;
};
