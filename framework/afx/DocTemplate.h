#pragma once

#include "framework/afx/Document.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class CFrameWnd;
class CView;

// How a kind of document is shown: its resource id (menu, icon, accelerators and the document
// strings "title\ndocName\nfileNewName\nfilterName\n.ext\nfileTypeId\nfileTypeName") and
// factories of its document, frame and view. The template is the document's host: it shows the
// Save As dialog and keeps the frame title and the recent-file list in step with the path.
class CDocTemplate : public CDocumentHost {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(UINT resourceId, DocumentFactory newDocument, FrameFactory newFrame, ViewFactory newView);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    std::string GetDocString(DocStringIndex index) const;
    // "filterName|*.ext|" for a file dialog; empty when the template names no extension.
    std::string GetFilterEntry() const;

    // Empty path: a new document. nullptr when it failed or the user cancelled.
    virtual CDocument* OpenDocumentFile(const std::string& path, BOOL makeVisible = TRUE) = 0;

    // CDocumentHost
    bool ChooseSavePath(CDocument& document, std::string& path) override;
    void OnPathNameChanged(CDocument& document) override;

protected:
    // A new frame for `document`, with its view; nullptr when its window could not be made.
    CFrameWnd* CreateNewFrame(CDocument* document);

    UINT m_resourceId;
    std::string m_docStrings;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
};

// The template of a program with one document at a time in one frame. A new or opened file
// reuses the document (after its save prompt); a file that fails to open leaves an empty new
// document behind rather than a half-loaded one.
class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const std::string& path, BOOL makeVisible = TRUE) override;
    CDocument* GetDocument() const { return m_document.get(); }

private:
    std::unique_ptr<CDocument> m_document;
};
