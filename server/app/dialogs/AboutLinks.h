#pragma once

// Where the About box's links lead. Example addresses until the product has its own: they
// name no real mailbox or site.
inline constexpr char kSupportMailAddress[] = "support@kestrane.example";
inline constexpr char kWebSiteUrl[] = "https://www.kestrane.example";
inline constexpr char kForumUrl[] = "https://forum.kestrane.example";
