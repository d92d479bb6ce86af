/*
 * Sends the base call's arguments before the flag; a reader relies on that order.
 */
#include "base/RPCFlagCall.h"

#include "core/Packet.h"

void RPCFlagCall::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doBool(flag);
}
