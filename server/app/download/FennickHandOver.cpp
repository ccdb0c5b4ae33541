#include "server/app/download/FennickHandOver.h"

#include "server/app/download/FennickLink.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const kClass = "CMainFrame";
const char* const kFunction = "OnPopupDownloadAscii";

std::vector<std::string> SymbolsFrom(const std::vector<SIBLoad>& orders, std::size_t first)
{
    std::vector<std::string> names;
    for (std::size_t i = first; i < orders.size(); ++i) {
        names.push_back(orders[i].m_symbolName);
    }
    return names;
}

}  // namespace

bool CFennickHandOver::Deliver(const std::vector<SIBLoad>& orders)
{
    const std::vector<SIBLoad> taken = TakenOrders(orders);
    if (taken.empty() && !orders.empty()) {
        return false;
    }
    return Send(taken) && taken.size() == orders.size();
}

std::vector<SIBLoad> CFennickHandOver::TakenOrders(const std::vector<SIBLoad>& orders)
{
    std::vector<SIBLoad> taken;
    std::vector<std::string> refused;
    for (const SIBLoad& order : orders) {
        const auto bytes = order.ToBytes();
        SIBLoad check;
        std::string why;
        if (SIBLoad::FromBytes(bytes.data(), bytes.size(), check, why)) {
            taken.push_back(order);
        } else {
            refused.push_back(order.m_symbolName + ": " + why);
        }
    }
    if (!refused.empty()) {
        // One box for the lot: a box per symbol would keep the user clicking through hundreds.
        const std::string text = NamedList(kRefused, refused, "; ");
        TraceStep(text);
        m_link.Message(text);
    }
    return taken;
}

bool CFennickHandOver::Send(const std::vector<SIBLoad>& orders)
{
    if (!StartLoader()) {
        return false;
    }
    if (!WaitUntilReady()) {
        return false;
    }
    std::int64_t window = 0;
    if (!FindLoaderWindow(window)) {
        m_link.Message(kNoConnection);
        m_link.CloseReadyEvent();
        return false;
    }
    // The loader refuses orders past the number it holds at once: they are not sent at all.
    const std::size_t count = std::min(orders.size(), SIBLoad::kMaxOrders);
    std::size_t delivered = 0;
    bool started = false;
    if (m_link.Send(window, kAttach, nullptr, 0)) {
        m_link.Activate(window);
        delivered = SendOrders(window, orders, count);
        // Orders without their start wait in the loader unserved: they count as not handed over.
        started = m_link.Send(window, kStart, nullptr, 0);
        if (!m_link.Send(window, kDetach, nullptr, 0)) {
            TraceStep("Fennick did not take the detach");
        }
    }
    m_link.CloseReadyEvent();
    if (started && delivered == orders.size()) {
        return true;
    }
    const std::string text = started && delivered == count ? TooManyOrdersText(orders, count)
                                                           : NotHandedOverText(orders, started ? delivered : 0);
    TraceStep(text);
    m_link.Message(text);
    return false;
}

std::size_t CFennickHandOver::SendOrders(std::int64_t window, const std::vector<SIBLoad>& orders, std::size_t count)
{
    // A window that failed one order is gone or hung: the rest would only wait out the timeout.
    std::size_t delivered = 0;
    for (std::size_t i = 0; i < count && i < orders.size(); ++i) {
        const auto bytes = orders[i].ToBytes();
        if (!m_link.Send(window, kOrder, bytes.data(), bytes.size())) {
            break;
        }
        ++delivered;
    }
    return delivered;
}

std::string CFennickHandOver::NotHandedOverText(const std::vector<SIBLoad>& orders, std::size_t first)
{
    return NamedList(kNotHandedOver, SymbolsFrom(orders, first), ", ");
}

std::string CFennickHandOver::TooManyOrdersText(const std::vector<SIBLoad>& orders, std::size_t first)
{
    const std::string lead = "Fennick takes at most " + std::to_string(SIBLoad::kMaxOrders) +
                             " download orders at a time. Not handed over: ";
    return NamedList(lead, SymbolsFrom(orders, first), ", ");
}

std::string CFennickHandOver::NamedList(const std::string& lead, const std::vector<std::string>& items,
                                        const char* separator)
{
    std::string text = lead;
    for (std::size_t i = 0; i < items.size() && i < kMaxNamedSymbols; ++i) {
        text += (i == 0 ? "" : separator) + items[i];
    }
    if (items.size() > kMaxNamedSymbols) {
        text += " and " + std::to_string(items.size() - kMaxNamedSymbols) + " more";
    }
    return items.empty() ? text + "(no symbols)" : text;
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

bool CFennickHandOver::StartLoader()
{
    const std::string program = ProgramPath();
    if (m_traceProgramPath) {
        m_link.Trace("", "", program);
    }
    unsigned long error = 0;
    if (m_link.StartProgram(program, m_folder, error)) {
        return true;
    }
    const std::string text = "Error starting  data downloader! " + std::to_string(error) + " " + m_folder;
    m_link.Trace(kClass, kFunction, text);
    m_link.Message(text);
    return false;
}

bool CFennickHandOver::WaitUntilReady()
{
    for (int tries = 0; !m_link.OpenReadyEvent(); ++tries) {
        if (tries == kEventRetries) {
            TraceStep("Unable to open Fennick event");
            m_link.Message(kNoConnection);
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
