#pragma once

// The named event that ends ordam-server.exe the way it ends by itself, its class revoked
// first. Tests set it for a server whose client they ended mid-call: such a client never
// releases its objects, so the server would wait for it for good, and a server cut off while
// its class is registered stays in Wine's COM tables, which then hand every later client the
// dead one.
namespace DataAccessLocalServer {

constexpr const char* kStopEventName = "ORDAM_SERVER_STOP";

}  // namespace DataAccessLocalServer
