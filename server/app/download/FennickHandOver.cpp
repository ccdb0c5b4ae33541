#include "server/app/download/FennickHandOver.h"

#include "loader/records/OrderAnswer.h"
#include "loader/records/OrderCap.h"
#include "server/app/download/FennickLink.h"
#include "server/app/download/HandOverReport.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const kClass = "CMainFrame";
const char* const kFunction = "OnPopupDownloadAscii";

}  // namespace

std::string CFennickHandOver::FullText()
{
    return "Fennick holds at most " + std::to_string(COrderCap::kMaxRequests) +
           " download requests at a time (one per symbol and data type)";
}

std::string CFennickHandOver::RefusalReason(std::uint64_t answer)
{
    if (!OrderAnswer::IsRefusal(answer)) {
        return std::string();
    }
    switch (static_cast<std::uint32_t>(answer)) {
    case OrderAnswer::kRefusedFull:
        return FullText();
    case OrderAnswer::kRefusedLongName:
        return kLongName;
    default:
        return kUnreadable;
    }
}

bool CFennickHandOver::Deliver(const std::vector<SIBLoad>& orders)
{
    CHandOverReport report;
    const std::vector<SIBLoad> sendable = Sendable(orders, report);
    std::string failure;
    // With nothing left to send the loader is not even started.
    if (!sendable.empty() || orders.empty()) {
        Send(sendable, report, failure);
    }
    std::string text = failure;
    if (!report.IsEmpty()) {
        TraceStep(report.Text());
        text += (text.empty() ? "" : "\n\n") + report.Text();
    }
    if (!text.empty()) {
        m_link.Message(text);
    }
    return failure.empty() && report.IsEmpty();
}

std::vector<SIBLoad> CFennickHandOver::Sendable(const std::vector<SIBLoad>& orders, CHandOverReport& report) const
{
    // Counted as the loader counts what it holds; it answers for what it held before.
    COrderCap cap;
    std::vector<SIBLoad> sendable;
    for (const SIBLoad& order : orders) {
        const auto bytes = order.ToBytes();
        SIBLoad check;
        std::string why;
        if (!SIBLoad::FromBytes(bytes.data(), bytes.size(), check, why)) {
            report.Add(order.m_symbolName, why);
        } else if (!cap.Take(order)) {
            report.Add(order.m_symbolName, FullText());
        } else {
            sendable.push_back(order);
        }
    }
    return sendable;
}

void CFennickHandOver::Send(const std::vector<SIBLoad>& orders, CHandOverReport& report, std::string& failure)
{
    if (!StartLoader(failure)) {
        return;
    }
    if (!WaitUntilReady()) {
        failure = kNoConnection;
        return;
    }
    std::int64_t window = 0;
    if (!FindLoaderWindow(window)) {
        failure = kNoConnection;
        m_link.CloseReadyEvent();
        return;
    }
    HandOver(window, orders, report);
    m_link.CloseReadyEvent();
}

void CFennickHandOver::HandOver(std::int64_t window, const std::vector<SIBLoad>& orders, CHandOverReport& report)
{
    std::vector<std::size_t> taken;
    std::size_t reached = 0;
    bool started = false;
    if (SendCode(window, kAttach)) {
        m_link.Activate(window);
        reached = SendOrders(window, orders, report, taken);
        started = SendCode(window, kStart);
        if (!SendCode(window, kDetach)) {
            TraceStep("Fennick did not take the detach");
        }
    }
    // Orders without their start wait in the loader unserved: they count as not handed over.
    if (!started) {
        for (std::size_t i : taken) {
            report.Add(orders[i].m_symbolName, kNotAnswered);
        }
    }
    for (std::size_t i = reached; i < orders.size(); ++i) {
        report.Add(orders[i].m_symbolName, kNotAnswered);
    }
}

bool CFennickHandOver::SendCode(std::int64_t window, std::uint32_t code)
{
    std::uint64_t answer = 0;
    return m_link.Send(window, code, nullptr, 0, answer);
}

std::size_t CFennickHandOver::SendOrders(std::int64_t window, const std::vector<SIBLoad>& orders,
                                         CHandOverReport& report, std::vector<std::size_t>& taken)
{
    // A window that failed one order is gone or hung: the rest would only wait out the timeout.
    bool unanswered = false;
    std::size_t reached = 0;
    for (; reached < orders.size(); ++reached) {
        const auto bytes = orders[reached].ToBytes();
        std::uint64_t answer = 0;
        if (!m_link.Send(window, kOrder, bytes.data(), bytes.size(), answer)) {
            break;
        }
        const std::string refusal = RefusalReason(answer);
        if (!refusal.empty()) {
            report.Add(orders[reached].m_symbolName, refusal);
            continue;
        }
        if (!OrderAnswer::IsKnown(answer) && !unanswered) {
            unanswered = true;
            TraceStep("Fennick does not answer its orders (an older build): they count as taken");
        }
        taken.push_back(reached);
    }
    return reached;
}

std::string CFennickHandOver::ProgramPath() const
{
    std::string path = m_folder;
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path + kProgramName;
}

std::int64_t CFennickHandOver::WindowFromMapping(std::uint32_t stored)
{
    return static_cast<std::int64_t>(static_cast<std::int32_t>(stored));
}

bool CFennickHandOver::SamePath(const std::string& a, const std::string& b)
{
    const auto normal = [](unsigned char c) { return c == '/' ? '\\' : std::tolower(c); };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return normal(static_cast<unsigned char>(x)) == normal(static_cast<unsigned char>(y));
           });
}

bool CFennickHandOver::StartLoader(std::string& failure)
{
    const std::string program = ProgramPath();
    if (m_traceProgramPath) {
        m_link.Trace("", "", program);
    }
    unsigned long error = 0;
    if (m_link.StartProgram(program, m_folder, error)) {
        return true;
    }
    failure = "Error starting  data downloader! " + std::to_string(error) + " " + m_folder;
    m_link.Trace(kClass, kFunction, failure);
    return false;
}

bool CFennickHandOver::WaitUntilReady()
{
    for (int tries = 0; !m_link.OpenReadyEvent(); ++tries) {
        if (tries == kEventRetries) {
            TraceStep("Unable to open Fennick event");
            return false;
        }
        TraceStep("Waiting for Fennick start");
        m_link.Sleep(kRetryPause);
    }
    TraceStep("Fennick started");
    return true;
}

bool CFennickHandOver::FindLoaderWindow(std::int64_t& window)
{
    std::uint32_t stored = 0;
    if (!m_link.ReadMapping(stored)) {
        TraceStep("Unable to open the Fennick mapping");
        return false;
    }
    window = WindowFromMapping(stored);
    std::string owner;
    // The same file however it is spelt: the install folder may be known by its short name.
    if (!m_link.GetWindowProgram(window, owner) || !m_link.IsSameFile(owner, ProgramPath())) {
        TraceStep("The Fennick window belongs to " + (owner.empty() ? std::string("no program") : owner));
        return false;
    }
    return true;
}

void CFennickHandOver::TraceStep(const std::string& text)
{
    m_link.Trace(kClass, kFunction, text);
}
