#pragma once

#include <functional>

class CDocTemplate;
class CDocument;
class CView;

// What a frame needs to build its client area: the view to make and the document it shows.
struct CCreateContext {
    std::function<CView*()> m_newView;  // makes a view object (self-deleting once created)
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};
