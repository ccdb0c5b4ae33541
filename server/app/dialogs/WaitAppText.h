#pragma once

// The static text of the wait dialog shown while the start-up runs the user's programs.
inline constexpr char kWaitAppText[] = "Starting application ";
