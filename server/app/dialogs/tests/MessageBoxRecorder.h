#pragma once

#include "framework/afx/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

// Records every message box for the life of the object and answers each with the next queued
// answer, or with the first button of its style when none is queued.
class CMessageBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned style;
    };

    CMessageBoxRecorder()
    {
        afx::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, unsigned style) {
            boxes.push_back({text, caption, style});
            if (answers.empty()) {
                return (style & 0xF) == afx::kMbYesNo || (style & 0xF) == afx::kMbYesNoCancel ? int(afx::kIdYes)
                                                                                            : int(afx::kIdOk);
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~CMessageBoxRecorder() { afx::SetMessageBoxHandler(nullptr); }
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Box& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;
};
