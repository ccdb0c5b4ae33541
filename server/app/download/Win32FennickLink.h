#pragma once

#include "server/app/download/FennickLink.h"

#include <windows.h>

// The hand-over's system calls: the process, the loader's event and mapping, the owner of its
// window, WM_COPYDATA, the trace and message boxes.
class CWin32FennickLink : public IFennickLink {
public:
    static constexpr const char* kEventName = "FENNICK__EVENT";
    static constexpr const char* kMappingName = "Fennick";
    // A loader that stops answering must not freeze the server for good.
    static constexpr UINT kSendTimeout = 30000;

    ~CWin32FennickLink() override;

    bool StartProgram(const std::string& path, const std::string& folder, unsigned long& error) override;
    bool OpenReadyEvent() override;
    void CloseReadyEvent() override;
    void Sleep(unsigned milliseconds) override;
    bool ReadMapping(std::uint32_t& stored) override;
    bool GetWindowProgram(std::int64_t window, std::string& programPath) override;
    bool IsSameFile(const std::string& a, const std::string& b) override;
    bool Send(std::int64_t window, std::uint32_t code, const void* data, std::size_t size,
              std::uint64_t& answer) override;
    void Activate(std::int64_t window) override;
    void Trace(const std::string& className, const std::string& function, const std::string& text) override;
    void Message(const std::string& text) override;

private:
    static HWND Window(std::int64_t window) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(window)); }
    // The file's volume and index; false when it cannot be opened.
    static bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info);
    // The full path in long names; the path itself when the system cannot expand it.
    static std::string LongPath(const std::string& path);
    HANDLE m_event = nullptr;
};
