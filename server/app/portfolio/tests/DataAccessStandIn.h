#pragma once

// The data-access stand-in as the portfolio tests and scenes set it up in the build's prefix.
namespace data_access_stand_in {

// Registers ordam.dll as an install of the platform would, which also names its local server.
bool Register();
// True once no stand-in local server runs in this prefix: one cut off at a test's end would
// stay registered with COM, and the next import would reach a server that is gone.
bool NoServerRunning();

}  // namespace data_access_stand_in
