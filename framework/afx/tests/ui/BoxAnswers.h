#pragma once

#include "framework/afx/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

// Answers AfxMessageBox for one test: records every text and gives the queued answers in
// order (OK when none is left), then restores the previous handler.
class BoxAnswers {
public:
    explicit BoxAnswers(std::deque<int> answers = {}) : m_answers(std::move(answers))
    {
        m_previous = afx::SetMessageBoxHandler(afx::MessageBoxHandler([this](const std::string& text, unsigned) {
            m_texts.push_back(text);
            if (m_answers.empty()) {
                return static_cast<int>(afx::kIdOk);
            }
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }));
    }
    ~BoxAnswers() { afx::SetMessageBoxHandler(std::move(m_previous)); }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    const std::vector<std::string>& Texts() const { return m_texts; }
    void Queue(int answer) { m_answers.push_back(answer); }

private:
    std::deque<int> m_answers;
    std::vector<std::string> m_texts;
    afx::MessageBoxCaptionHandler m_previous;
};
