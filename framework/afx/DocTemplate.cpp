#include "framework/afx/DocTemplate.h"

#include "framework/afx/AfxString.h"
#include "framework/afx/CreateContext.h"
#include "framework/afx/FileDialog.h"
#include "framework/afx/FrameWnd.h"
#include "framework/afx/View.h"
#include "framework/afx/WinApp.h"

#include <set>

namespace {

// The frames that show `document`, found through its views.
std::set<CFrameWnd*> FramesOf(const CDocument& document)
{
    std::set<CFrameWnd*> frames;
    for (CViewBase* base : document.GetViews()) {
        auto* view = dynamic_cast<CView*>(base);
        CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
        if (frame != nullptr) {
            frames.insert(frame);
        }
    }
    return frames;
}

}  // namespace

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory newDocument, FrameFactory newFrame, ViewFactory newView)
    : m_resourceId(resourceId), m_docStrings(AfxLoadString(resourceId)), m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)), m_newView(std::move(newView))
{
}

CDocTemplate::~CDocTemplate() = default;

std::string CDocTemplate::GetDocString(DocStringIndex index) const
{
    return AfxExtractSubString(m_docStrings, static_cast<int>(index));
}

std::string CDocTemplate::GetFilterEntry() const
{
    const std::string extension = GetDocString(filterExt);
    if (extension.empty()) {
        return std::string();
    }
    return GetDocString(filterName) + "|*" + extension + "|";
}

bool CDocTemplate::ChooseSavePath(CDocument& document, std::string& path)
{
    std::string extension = GetDocString(filterExt);
    std::string name = path;
    if (name.empty()) {
        name = document.GetTitle();
        if (!extension.empty() && name.find('.') == std::string::npos) {
            name += extension;
        }
    }
    if (!extension.empty() && extension[0] == '.') {
        extension.erase(0, 1);
    }
    CFileDialog dialog(FALSE, extension, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       GetFilterEntry() + "All Files (*.*)|*.*||");
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    path = dialog.GetPathName();
    return true;
}

void CDocTemplate::OnPathNameChanged(CDocument& document)
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && !document.GetPathName().empty()) {
        app->AddToRecentFileList(document.GetPathName());
    }
    for (CFrameWnd* frame : FramesOf(document)) {
        frame->OnUpdateFrameTitle(TRUE);
    }
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    if (!m_newFrame) {
        return nullptr;
    }
    CCreateContext context;
    context.m_newView = m_newView;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    CFrameWnd* frame = m_newFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Windows still showing the document go first, so no view outlives it.
    if (m_document != nullptr) {
        for (CFrameWnd* frame : FramesOf(*m_document)) {
            frame->DestroyWindow();
        }
    }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::string& path, BOOL makeVisible)
{
    const bool created = m_document == nullptr;
    if (created) {
        m_document = m_newDocument ? m_newDocument() : nullptr;
        if (m_document == nullptr) {
            return nullptr;
        }
        m_document->SetHost(this);
    } else if (!m_document->SaveModified()) {
        return nullptr;
    }

    const bool loaded = path.empty() ? m_document->NewDocument() : m_document->OpenDocumentFile(path);
    if (!loaded) {
        if (created) {
            m_document.reset();
        } else {
            // The failed load may have changed part of the content: start clean instead.
            m_document->NewDocument();
            m_document->UpdateAllViews();
        }
        return nullptr;
    }

    std::set<CFrameWnd*> frames = FramesOf(*m_document);
    CFrameWnd* frame = frames.empty() ? nullptr : *frames.begin();
    if (frame == nullptr) {
        frame = CreateNewFrame(m_document.get());
        if (frame == nullptr) {
            if (created) {
                m_document.reset();
            }
            return nullptr;
        }
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd == nullptr) {
            app->m_pMainWnd = frame;
        }
    }
    frame->InitialUpdateFrame(m_document.get(), makeVisible);
    return m_document.get();
}
