#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the hand-over to the loader needs of the system, so the order of its steps can be
// tested without starting a process. The Win32 side forwards each call.
class IFennickLink {
public:
    virtual ~IFennickLink() = default;

    // Starts the program with no command line in `folder`; false with the system's error number.
    virtual bool StartProgram(const std::string& path, const std::string& folder, unsigned long& error) = 0;
    // Opens the loader's ready event "FENNICK__EVENT"; false while it does not exist yet.
    virtual bool OpenReadyEvent() = 0;
    virtual void CloseReadyEvent() = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
    // The first four bytes of the mapping "Fennick": the loader's window handle as the loader
    // stored it. False when the mapping cannot be opened or mapped.
    virtual bool ReadMapping(std::uint32_t& stored) = 0;
    // The full path of the program that owns the window; false when the window does not exist.
    virtual bool GetWindowProgram(std::int64_t window, std::string& programPath) = 0;
    // Whether both paths name one file, however each is spelt (short names, case, slashes).
    virtual bool IsSameFile(const std::string& a, const std::string& b) = 0;
    // WM_COPYDATA; false when the window did not take it (gone, hung, or too slow to answer),
    // else true with the window's answer (the result of SendMessage).
    virtual bool Send(std::int64_t window, std::uint32_t code, const void* data, std::size_t size,
                      std::uint64_t& answer) = 0;
    virtual void Activate(std::int64_t window) = 0;
    virtual void Trace(const std::string& className, const std::string& function, const std::string& text) = 0;
    virtual void Message(const std::string& text) = 0;
};
