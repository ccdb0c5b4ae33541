#include "framework/afx/AppName.h"

namespace {

std::string& AppNameStorage()
{
    static std::string name;
    return name;
}

}  // namespace

const std::string& AfxGetAppName()
{
    return AppNameStorage();
}

void AfxSetAppName(const std::string& name)
{
    AppNameStorage() = name;
}
