#include "server/feed/helpers/FileNames.h"

#include <cstring>

void MakeValidFileName(std::string& name)
{
    static const char kNotInFileNames[] = "/\\:;*?\"'<>|";
    for (char& c : name) {
        if (c != '\0' && std::strchr(kNotInFileNames, c) != nullptr) {
            c = ' ';
        }
    }
}
