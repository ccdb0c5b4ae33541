#include "server/feed/channels/ChannelStorage.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/logging/LogTrace.h"

namespace {

const char kCaption[] = "Error";

}  // namespace

CChannelStorage::CChannelStorage(int bufferCount) : m_bufferCount(bufferCount)
{
    // Only kept open so the group mutex lives as long as any channel does.
    m_groupMutex.CreateOrOpen(channel_names::kGroupMutex);
}

CChannelStorage::~CChannelStorage()
{
    if (!m_closed) {
        Close();
    }
}

std::string CChannelStorage::MakeFullName(const std::string& name)
{
    const std::string& appName = AfxGetAppName();
    if (appName.empty()) {
        return name;
    }
    return channel_names::FullName(appName, ::GetCurrentProcessId(), name);
}

std::string CChannelStorage::MappingName(int index) const
{
    return index == 0 ? m_fullName : m_fullName + channel_names::kSecondBufferSuffix;
}

bool CChannelStorage::Create(const std::string& name, bool master)
{
    Close();
    m_fullName = MakeFullName(name);
    if (!CreateMappings(master) || !CreateMutex(master) || !MapViews()) {
        Close();
        return false;
    }
    if (master) {
        for (int i = 0; i < m_bufferCount; ++i) {
            GetBuffer(i).Initialize();
        }
    }
    m_open = true;
    m_closed = false;
    return true;
}

void CChannelStorage::TraceDroppedRecords(int index, std::uint32_t announced, std::size_t read) const
{
    const std::string text = MappingName(index) + ": " + std::to_string(announced) + " records announced, " +
                             std::to_string(read) +
                             " read; the rest are not of this reader's kind or are damaged, and are dropped.";
    LogTrace("CChannelStorage", "ReadAllRecords", text.c_str());
}

bool CChannelStorage::CreateMappings(bool master)
{
    for (int i = 0; i < m_bufferCount; ++i) {
        if (!master) {
            if (!m_buffers[i].Open(MappingName(i))) {
                return false;
            }
            continue;
        }
        DWORD error = 0;
        if (!m_buffers[i].Create(MappingName(i), CChannelBuffer::kSize, error)) {
            if (error == ERROR_NOT_ENOUGH_MEMORY) {
                AfxMessageBox(m_bufferCount == 1 ? std::string("Not enough memory is aviable!")
                                                 : "Not enough memory is aviable!\r\n" + MappingName(i),
                              afx::kMbOk, kCaption);
            }
            return false;
        }
    }
    return true;
}

bool CChannelStorage::CreateMutex(bool master)
{
    const std::string mutexName = m_fullName + channel_names::kMutexSuffix;
    if (master) {
        bool existed = false;
        if (!m_mutex.Create(mutexName, existed) || existed) {
            AfxMessageBox("Creating syncobject error!", afx::kMbOk, kCaption);
            return false;
        }
        return true;
    }
    if (!m_mutex.Open(mutexName)) {
        AfxMessageBox("Opening syncobject error!", afx::kMbOk, kCaption);
        return false;
    }
    return true;
}

bool CChannelStorage::MapViews()
{
    for (int i = 0; i < m_bufferCount; ++i) {
        if (m_buffers[i].MapView(CChannelBuffer::kSize) == nullptr) {
            AfxMessageBox("Memory operation error!", afx::kMbOk, kCaption);
            return false;
        }
    }
    return true;
}

void CChannelStorage::Close()
{
    for (CFileMapping& buffer : m_buffers) {
        buffer.Close();
    }
    m_mutex.Close();
    if (m_open) {
        m_closed = true;
    }
    m_open = false;
}
