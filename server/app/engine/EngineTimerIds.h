#pragma once

// The main frame's window timers that drive the collection engine, and their periods (ms).
namespace engine_timers {

inline constexpr unsigned kOpenFeed = 0;
inline constexpr unsigned kStartServers = 10;
inline constexpr unsigned kSymbolCount = 14;
inline constexpr unsigned kRefresh = 15;
inline constexpr unsigned kAdviseStarted = 16;
inline constexpr unsigned kNoDataCheck = 17;
inline constexpr unsigned kAutoStart = 18;
inline constexpr unsigned kAdviseList = 19;
inline constexpr unsigned kUnadviseList = 20;
inline constexpr unsigned kAnswered = 21;
inline constexpr unsigned kFormula = 22;
inline constexpr unsigned kPinning = 300000;

inline constexpr unsigned kOpenFeedMs = 500;
inline constexpr unsigned kStartServersMs = 1000;
inline constexpr unsigned kPaneMs = 1000;
inline constexpr unsigned kAdviseAfterStartMs = 5;
inline constexpr unsigned kRetryMs = 1000;
inline constexpr unsigned kNoDataCheckMs = 60000;
inline constexpr unsigned kAutoStartMs = 5000;
inline constexpr unsigned kLostConnectionMs = 2000;
inline constexpr unsigned kReconnectAllMs = 20000;
inline constexpr unsigned kSingleSymbolMs = 500;
inline constexpr unsigned kAnsweredMs = 1000;
inline constexpr unsigned kFormulaMs = 10;
inline constexpr unsigned kPinningMs = 300000;

}  // namespace engine_timers
