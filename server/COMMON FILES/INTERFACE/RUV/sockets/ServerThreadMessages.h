#pragma once

#include <cstdint>

// The registered messages between the main thread, the server threads and their client
// sockets, and the codes they carry in wParam.
namespace server_messages {

// Main thread (and a thread's own timer) to a server thread.
inline constexpr char kMainToServer[] = "MAINTOSERVERMESSAGE";
// A client socket to the thread that owns it; lParam is the client's socket handle.
inline constexpr char kClientToThread[] = "CLIENTDATASOCKTOSOCKTHREAD";

// wParam of kMainToServer.
inline constexpr std::uintptr_t kStatusFrame = 1;
inline constexpr std::uintptr_t kKeepAlive = 2;
inline constexpr std::uintptr_t kKeepAliveDaily = 3;
inline constexpr std::uintptr_t kEndNow = 99;
inline constexpr std::uintptr_t kMainWindow = 144;
inline constexpr std::uintptr_t kQuoteRecords = 2322;
inline constexpr std::uintptr_t kTickResults = 2323;
inline constexpr std::uintptr_t kDailyResults = 2324;
inline constexpr std::uintptr_t kCloseAndEnd = 38144;
inline constexpr std::uintptr_t kFloatQuotes = 39186;

// wParam of kClientToThread.
inline constexpr std::uintptr_t kClientClosed = 0;
inline constexpr std::uintptr_t kParseAgain = 10;

}  // namespace server_messages
