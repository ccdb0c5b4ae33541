#pragma once

#include "loader/records/SIBLoad.h"

#include <cstdint>
#include <string>
#include <vector>

class CHandOverReport;
class IFennickLink;

// Starts the loader fnk.exe from the install folder, waits until it is ready, finds its window
// through the mapping it publishes and hands it the orders by WM_COPYDATA: attach, one order
// per symbol, start, detach. Nothing is sent to a window that does not belong to our own
// fnk.exe: the mapping's name is open to any process of the session.
class CFennickHandOver {
public:
    // WM_COPYDATA codes the loader knows.
    static constexpr std::uint32_t kDetach = 0;
    static constexpr std::uint32_t kAttach = 1;
    static constexpr std::uint32_t kOrder = 2;
    static constexpr std::uint32_t kStart = 3;
    // The event is tried this many times more, 100 ms apart, before the loader counts as absent.
    static constexpr int kEventRetries = 76;
    static constexpr unsigned kRetryPause = 100;
    static constexpr const char* kProgramName = "fnk.exe";
    static constexpr const char* kNoConnection = "Unable to connect to Fennick!";
    // Reasons an order was not taken, as the message names them.
    static constexpr const char* kNotAnswered = "Fennick did not answer in time and may not have taken them";
    static constexpr const char* kUnreadable = "Fennick could not read the order";
    static constexpr const char* kLongName = "the symbol's name leaves no room for the name of its text file";
    static std::string FullText();

    CFennickHandOver(IFennickLink& link, const std::string& installFolder, bool traceProgramPath)
        : m_link(link), m_folder(installFolder), m_traceProgramPath(traceProgramPath)
    {
    }

    // True when the loader took every order and the start. Otherwise the user is told, in one
    // message, which orders were not taken and why: those the loader would drop (a symbol's price
    // factor out of range, say) and those past what it holds at once (COrderCap) are not sent;
    // those it refuses say so in their answer (OrderAnswer); a loader that answers no more, or
    // not in time, leaves the rest not handed over.
    bool Deliver(const std::vector<SIBLoad>& orders);

    std::string ProgramPath() const;
    // The loader stores its handle in 32 bits; window handles are 32-bit values sign-extended in
    // a 64-bit process too.
    static std::int64_t WindowFromMapping(std::uint32_t stored);
    // Whether two paths are spelt alike but for case and slashes (the system's paths ignore case).
    static bool SamePath(const std::string& a, const std::string& b);
    // The reason for an order the loader answered with `answer`; empty when it took it, or when
    // the answer is none of ours (a loader that predates answers: it is taken as handed over).
    static std::string RefusalReason(std::uint64_t answer);

private:
    // The orders worth sending; the others go to the report with their reason.
    std::vector<SIBLoad> Sendable(const std::vector<SIBLoad>& orders, CHandOverReport& report) const;
    // Hands `orders` over; the message in `failure` when the loader was not reached.
    void Send(const std::vector<SIBLoad>& orders, CHandOverReport& report, std::string& failure);
    bool StartLoader(std::string& failure);
    bool WaitUntilReady();
    bool FindLoaderWindow(std::int64_t& window);
    // Attach, the orders, start and detach to the loader's window; what it did not take goes to
    // the report.
    void HandOver(std::int64_t window, const std::vector<SIBLoad>& orders, CHandOverReport& report);
    bool SendCode(std::int64_t window, std::uint32_t code);
    // The number of orders that reached the window, in their order; the loader's refusals go to
    // the report, the indices of the orders it took to `taken`.
    std::size_t SendOrders(std::int64_t window, const std::vector<SIBLoad>& orders, CHandOverReport& report,
                           std::vector<std::size_t>& taken);
    void TraceStep(const std::string& text);

    IFennickLink& m_link;
    std::string m_folder;
    bool m_traceProgramPath;
};
