#include "server/app/startup/ProcessesToRun.h"

#include "server/feed/options/OptionValues.h"

SProcessesToRun::SProcessesToRun(const std::string& entryName, std::unique_ptr<IRegistryKey> key)
    : name(entryName), m_key(std::move(key))
{
    const std::string keyName = KeyName(entryName);
    if (m_key->OpenKey(keyName)) {
        m_key->GetStringValue("path", path);
        m_key->GetDwordValue("allowMultiplyInstances", allowMultiplyInstances);
        m_key->GetDwordValue("waitForStart", waitForStart);
        m_key->GetDwordValue("pause", pause);
    } else {
        m_key->CreateKey(keyName);
    }
}

SProcessesToRun::~SProcessesToRun()
{
    m_key->SetStringValue("path", path);
    m_key->SetDwordValue("allowMultiplyInstances", allowMultiplyInstances);
    m_key->SetDwordValue("waitForStart", waitForStart);
    m_key->SetDwordValue("pause", pause);
    m_key->CloseKey();
}

std::string SProcessesToRun::KeyName(const std::string& entryName)
{
    return std::string(kRegistryBaseKey) + "\\Apps\\" + entryName;
}
