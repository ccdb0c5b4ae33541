#pragma once

#include <string>

// A mail with one attached file, handed to the user's mail program through Simple MAPI with
// its own window, where the user checks and sends it.
class CMapiMail {
public:
    enum class Result { kSent, kNoMailProgram, kFailed };

    // `mapiError` receives MAPISendMail's result when it was called.
    static Result SendMailWithAttachment(const std::string& recipient, const std::string& subject,
                                         const std::string& text, const std::string& filePath,
                                         unsigned long& mapiError);
};
