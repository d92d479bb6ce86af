// libFuzzer entry: arbitrary bytes to both readers of master-server datagrams (what the master server reads
// from games and what a game reads from the master server).
#include <cstddef>
#include <cstdint>

#include "core/Packet.h"
#include "online/MasterServerDatagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Packet request(Packet::KIND_NETWORK, 4096);
    Packet reply(Packet::KIND_NETWORK, 4096);
    if (!request.loadFrom(data, size) || !reply.loadFrom(data, size)) {
        return 0;
    }
    MasterServerDatagram::Request heartbeat;
    MasterServerDatagram::doRequest(request, heartbeat);
    MasterServerDatagram::Reply answer;
    MasterServerDatagram::doReply(reply, answer);
    return 0;
}
