#pragma once

#include "framework/afx/CmdTarget.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CViewBase;
class CDocument;

// What the window side does for a document: asks where to save it, and hears of a new path
// (the frame's title and the recent-file list follow it). The document template implements it.
class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;
    // false when the user cancelled; `path` holds the current path on entry.
    virtual bool ChooseSavePath(CDocument& document, std::string& path) = 0;
    virtual void OnPathNameChanged(CDocument& document) = 0;
};

// The document half of a single-document shell: one file's content, its path, its modified
// flag, and new/open/save over the file through the document's own Serialize.
//
// Open reads the whole file first and hands Serialize a loading archive; the path changes only
// when the open succeeded. Save writes the whole archive to a temporary file beside the
// target and moves it over the target, so a failed save leaves the previous file whole; the
// modified flag is cleared only once the file was written.
//
// The document knows its views only through CViewBase and its windows only through its host,
// so it stays free of windows. It takes the Save and Save As
// commands (ID_FILE_SAVE, ID_FILE_SAVE_AS) itself.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override = default;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    // The set title, else the file name of the path, else "Untitled".
    std::string GetTitle() const;
    void SetTitle(const std::string& title) { m_title = title; }

    // What the shell's New, Open and Save As do: the document's step, then the path.
    bool NewDocument();
    bool OpenDocumentFile(const std::string& path);
    bool DoSave(const std::string& path);

    // The views showing this document, in the order they were added.
    void AddView(CViewBase* view);
    void RemoveView(CViewBase* view);
    const std::vector<CViewBase*>& GetViews() const { return m_views; }
    // Tells every view but `sender` that the document changed.
    virtual void UpdateAllViews(CViewBase* sender = nullptr, std::intptr_t hint = 0, void* hintObject = nullptr);

    // Before the document is closed or replaced: when modified, asks "Save changes to <title>?"
    // (Yes/No/Cancel). Yes saves (asking for a path when there is none); false when the user
    // cancelled or the save failed, and then nothing may be closed.
    virtual bool SaveModified();
    // Save: to the path, or to one the chooser gives when there is none. Save As: always asks.
    bool DoFileSave();
    bool DoFileSaveAs();
    // Without a host, a document without a path cannot be saved.
    void SetHost(CDocumentHost* host) { m_host = host; }
    CDocumentHost* GetHost() const { return m_host; }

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
    std::string m_title;
    bool m_modified = false;
    std::vector<CViewBase*> m_views;
    CDocumentHost* m_host = nullptr;
};
