#pragma once

#include <cstdint>

// What a document knows of one of its views: the window side (CView) implements it, so the
// document itself stays free of windows.
class CViewBase {
public:
    virtual ~CViewBase() = default;
    // The document changed; `sender` is the view that made the change (it is not told), `hint`
    // and `hintObject` say what changed, where the document cares to say.
    virtual void OnUpdate(CViewBase* sender, std::intptr_t hint, void* hintObject) = 0;
};
