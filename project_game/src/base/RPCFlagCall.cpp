#include "base/RPCFlagCall.h"

#include "core/Packet.h"

void RPCFlagCall::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    packet.doBool(flag);
}
