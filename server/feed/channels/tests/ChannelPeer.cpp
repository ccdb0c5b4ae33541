// Child process of the channel tests: opens a single-buffer channel as slave and writes
// `count` numbered records into it, waiting while it is full.
#include "server/feed/channels/MemSharedArrayTemplate.h"
#include "server/feed/channels/tests/ChannelTestRecord.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        return 2;
    }
    CMemSharedArrayTemplate<ChannelTestRecord> channel;
    if (!channel.CreateArray(argv[1], FALSE)) {
        return 3;
    }
    const unsigned long count = std::strtoul(argv[2], nullptr, 10);
    for (std::uint32_t i = 0; i < count;) {
        if (channel.AddRecord(ChannelTestRecord{i, std::string(i % 50, 'p')})) {
            ++i;
        } else {
            ::Sleep(1);
        }
    }
    return 0;
}
