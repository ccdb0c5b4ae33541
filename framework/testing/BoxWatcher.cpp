#include "framework/testing/BoxWatcher.h"

#include "framework/testing/MessageBoxes.h"
#include "framework/testing/WindowSearch.h"

namespace gui_driver {

namespace {

constexpr DWORD kPollMs = 20;
// A program that shows boxes in a loop must not eat the test's memory; the first ones tell.
constexpr size_t kMaxSeen = 1000;

struct Found {
    DWORD pid;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBox(HWND window, LPARAM param)
{
    auto* found = reinterpret_cast<Found*>(param);
    if (GetWindowPid(window) == found->pid && ::IsWindowVisible(window) && IsMessageBox(window)) {
        found->boxes.push_back(window);
    }
    return TRUE;
}

}  // namespace

CBoxWatcher::CBoxWatcher(DWORD pid) : m_pid(pid) {}

CBoxWatcher::~CBoxWatcher()
{
    Stop();
}

void CBoxWatcher::Answer(const std::string& textPart, int buttonId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.push_back(Rule{textPart, buttonId});
}

void CBoxWatcher::Start()
{
    if (!m_thread.joinable()) {
        m_stop = false;
        m_thread = std::thread([this] { Watch(); });
    }
}

void CBoxWatcher::Stop()
{
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::vector<CBoxWatcher::SeenBox> CBoxWatcher::GetSeen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

bool CBoxWatcher::HasSeen(const std::string& textPart) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const SeenBox& box : m_seen) {
        if (box.text.find(textPart) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool CBoxWatcher::HasSeenClosed(const std::string& textPart) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const SeenBox& box : m_seen) {
        if (box.closed && box.text.find(textPart) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool CBoxWatcher::WaitForBoxClosed(const std::string& textPart, DWORD timeoutMs) const
{
    return WaitUntil([&] { return HasSeenClosed(textPart); }, timeoutMs);
}

bool CBoxWatcher::WaitForBox(const std::string& textPart, DWORD timeoutMs) const
{
    return WaitUntil([&] { return HasSeen(textPart); }, timeoutMs);
}

void CBoxWatcher::Watch()
{
    while (!m_stop) {
        Look();
        ::Sleep(kPollMs);
    }
}

void CBoxWatcher::Look()
{
    Found found{m_pid, {}};
    ::EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&found));
    {
        // Forget closed boxes, so a later box that gets the same handle is seen again.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_handled.begin(); it != m_handled.end();) {
            if (::IsWindow(*it)) {
                ++it;
                continue;
            }
            for (SeenBox& seen : m_seen) {
                if (seen.window == *it) {
                    seen.closed = true;
                }
            }
            it = m_handled.erase(it);
        }
    }
    for (HWND box : found.boxes) {
        Handle(box);
    }
}

void CBoxWatcher::Handle(HWND box)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_handled.count(box) != 0) {
            return;
        }
    }
    SeenBox seen{GetCaption(box), GetMessageBoxText(box), 0, box, false};
    const int answer = FindAnswer(seen.text);
    if (answer != 0 && AnswerMessageBox(box, answer)) {
        seen.answer = answer;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handled.insert(box);
    if (m_seen.size() < kMaxSeen) {
        m_seen.push_back(seen);
    }
}

int CBoxWatcher::FindAnswer(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Rule& rule : m_rules) {
        if (text.find(rule.textPart) != std::string::npos) {
            return rule.buttonId;
        }
    }
    return 0;
}

}  // namespace gui_driver
