#pragma once

#include "loader/records/SIBLoad.h"

#include <cstdint>
#include <string>
#include <vector>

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
    // A send that timed out may still reach the loader's window later: the message says so.
    static constexpr const char* kNotHandedOver = "Fennick may not have taken the download orders for: ";
    static constexpr const char* kRefused = "Fennick would drop the download orders for: ";
    // Symbols named in one message; more are counted.
    static constexpr std::size_t kMaxNamedSymbols = 20;

    CFennickHandOver(IFennickLink& link, const std::string& installFolder, bool traceProgramPath)
        : m_link(link), m_folder(installFolder), m_traceProgramPath(traceProgramPath)
    {
    }

    // True when every order and the start reached the loader's window. Otherwise the user is
    // told which symbols were not handed over. An order the loader would drop (a symbol's price
    // factor out of range, say) is not sent, and the user is told why; nor are the orders past
    // the number the loader holds at once (SIBLoad::kMaxOrders).
    bool Deliver(const std::vector<SIBLoad>& orders);

    std::string ProgramPath() const;
    // The loader stores its handle in 32 bits; window handles are 32-bit values sign-extended in
    // a 64-bit process too.
    static std::int64_t WindowFromMapping(std::uint32_t stored);
    // Whether two paths are spelt alike but for case and slashes (the system's paths ignore case).
    static bool SamePath(const std::string& a, const std::string& b);
    // The message naming the symbols of `orders` from `first` on.
    static std::string NotHandedOverText(const std::vector<SIBLoad>& orders, std::size_t first);
    // The message naming the symbols of `orders` from `first` on, which the loader could not hold.
    static std::string TooManyOrdersText(const std::vector<SIBLoad>& orders, std::size_t first);
    // `lead` and the first kMaxNamedSymbols of `items` joined by `separator`; the rest counted.
    static std::string NamedList(const std::string& lead, const std::vector<std::string>& items,
                                 const char* separator);

private:
    // The orders the loader takes; the others are named in one message, each with its reason.
    std::vector<SIBLoad> TakenOrders(const std::vector<SIBLoad>& orders);
    // Sends at most SIBLoad::kMaxOrders of `orders`; the user is told of any not handed over.
    bool Send(const std::vector<SIBLoad>& orders);
    bool StartLoader();
    bool WaitUntilReady();
    bool FindLoaderWindow(std::int64_t& window);
    // The number of orders the window took, in their order.
    std::size_t SendOrders(std::int64_t window, const std::vector<SIBLoad>& orders, std::size_t count);
    void TraceStep(const std::string& text);

    IFennickLink& m_link;
    std::string m_folder;
    bool m_traceProgramPath;
};
