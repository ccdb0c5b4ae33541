#pragma once

// Where the server's time per record goes, each stage alone on one thread: the channel (write
// and drain), the broadcast (rescale and message building), and loopback TCP under the same
// platform (one connection, messages sent in 64 KB batches as the output queues flush them).
// Prints records per second per stage.
void RunBenchProfile();
