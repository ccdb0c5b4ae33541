#include "loader/app/MapiMail.h"

#include <windows.h>

#include <vector>

namespace {

// Simple MAPI's structures and flags as the mail programs' MAPI32.DLL takes them.
struct MapiRecipDesc {
    ULONG ulReserved;
    ULONG ulRecipClass;
    LPSTR lpszName;
    LPSTR lpszAddress;
    ULONG ulEIDSize;
    LPVOID lpEntryID;
};

struct MapiFileDesc {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    LPSTR lpszPathName;
    LPSTR lpszFileName;
    LPVOID lpFileType;
};

struct MapiMessage {
    ULONG ulReserved;
    LPSTR lpszSubject;
    LPSTR lpszNoteText;
    LPSTR lpszMessageType;
    LPSTR lpszDateReceived;
    LPSTR lpszConversationID;
    ULONG flFlags;
    MapiRecipDesc* lpOriginator;
    ULONG nRecipCount;
    MapiRecipDesc* lpRecips;
    ULONG nFileCount;
    MapiFileDesc* lpFiles;
};

constexpr ULONG kMapiTo = 1;
constexpr ULONG kMapiOriginator = 0;
constexpr ULONG kMapiLogonUi = 0x00000001;
constexpr ULONG kMapiNewSession = 0x00000002;
constexpr ULONG kMapiDialog = 0x00000008;

using SendMailFunction = ULONG(WINAPI*)(ULONG_PTR session, ULONG_PTR uiParam, MapiMessage* message, ULONG flags,
                                        ULONG reserved);

std::vector<char> Writable(const std::string& text) { return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1); }

class CLibrary {
public:
    explicit CLibrary(const char* name) : m_module(::LoadLibraryA(name)) {}
    ~CLibrary()
    {
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
        }
    }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;
    FARPROC Find(const char* name) const { return m_module != nullptr ? ::GetProcAddress(m_module, name) : nullptr; }

private:
    HMODULE m_module;
};

}  // namespace

CMapiMail::Result CMapiMail::SendMailWithAttachment(const std::string& recipient, const std::string& subject,
                                                    const std::string& text, const std::string& filePath,
                                                    unsigned long& mapiError)
{
    mapiError = 0;
    CLibrary mapi("MAPI32.DLL");
    const auto sendMail = reinterpret_cast<SendMailFunction>(reinterpret_cast<void*>(mapi.Find("MAPISendMail")));
    if (mapi.Find("MAPILogon") == nullptr || sendMail == nullptr) {
        return Result::kNoMailProgram;
    }
    std::vector<char> name = Writable(recipient);
    std::vector<char> subjectText = Writable(subject);
    std::vector<char> noteText = Writable(text);
    std::vector<char> path = Writable(filePath);
    std::vector<char> empty = Writable("");

    MapiRecipDesc to{0, kMapiTo, name.data(), empty.data(), 0, nullptr};
    MapiRecipDesc from{0, kMapiOriginator, name.data(), name.data(), 0, nullptr};
    MapiFileDesc file{0, 0, static_cast<ULONG>(-1), path.data(), nullptr, nullptr};
    MapiMessage message{};
    message.lpszSubject = subjectText.data();
    message.lpszNoteText = noteText.data();
    message.lpOriginator = &from;
    message.nRecipCount = 1;
    message.lpRecips = &to;
    message.nFileCount = 1;
    message.lpFiles = &file;
    mapiError = sendMail(0, 0, &message, kMapiLogonUi | kMapiNewSession | kMapiDialog, 0);
    return mapiError == 0 ? Result::kSent : Result::kFailed;
}
