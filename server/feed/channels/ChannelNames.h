#pragma once

#include <string>

// Names of the shared-memory channels between the threads of one server process.
namespace channel_names {

// Prefix of the channels between the main thread and the feed thread.
inline const std::string kFeedPrefix = "TWSZORV";

inline const std::string kMainToFeed = kFeedPrefix + "MAINTOFEEDMESSAGE";
inline const std::string kDailyVendorToMain = kFeedPrefix + "DAILYVENDORTOMAINDWORDEXTENDED";
inline const std::string kTickVendorToMain = kFeedPrefix + "TICKVENDORTOMAINDWORDEXTENDED";
inline const std::string kRealTimeVendorToMain = kFeedPrefix + "RTVENDORTOMAINDWORDEXTENDED";
inline const std::string kRealTimeMainToClient = "RTMAINTOCLIENTDWORDEXTENDED";
inline const std::string kDailyMainToClient = "DAILYMAINTOCLIENTDWORDEXTENDED";
inline const std::string kTickMainToClient = "TICKMAINTOCLIENTDWORDEXTENDED";
inline const std::string kRealTimeMainToClientFloat = "RTMAINTOCLIENTMYGENERALFLOAT";

// Held by the side that creates a group of channels while it does.
inline const std::string kGroupMutex = "RUV_MUTEX";
inline const std::string kFeedGroupMutex = kFeedPrefix + "RUV_MUTEX";

// The record log the server threads name for their readers; they keep it switched off.
inline const std::string kServerReaderLog = "wrs.txt";

inline const std::string kMutexSuffix = "MUTEX";
inline const std::string kSecondBufferSuffix = "_1";

// Channel names are unique per process: the program's name and process id come first.
inline std::string FullName(const std::string& appName, unsigned long processId, const std::string& name)
{
    return appName + std::to_string(processId) + name;
}

}  // namespace channel_names
