#pragma once

// The data-access stand-in as the portfolio tests and scenes set it up in the build's prefix.
namespace data_access_stand_in {

// Registers ordam.dll as an install of the platform would, which also names its local server.
bool Register();
// Removes the registration, as on a machine without the platform.
bool Unregister();
// True once no stand-in local server runs in this prefix: one cut off at a test's end would
// stay registered with COM, and the next import would reach a server that is gone.
bool NoServerRunning();
// Asks a stand-in local server still running to end as it ends by itself, its class revoked,
// and waits until it has; true when none runs any more. For a server whose client was ended
// mid-call, which would wait for that client for good.
bool EndServer();

}  // namespace data_access_stand_in
