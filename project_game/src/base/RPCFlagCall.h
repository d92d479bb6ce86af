#pragma once
#include "net/RPC.h"

// A replicated call (server and clients, never from a client) whose one argument is a flag sent as one bit.
class RPCFlagCall : public RPC {
public:
    RPCFlagCall(VyrBase* target, bool flag) : RPC(true, true, false, target), flag(flag) {}
    void doArgs(Packet& packet) override;

    bool flag;
};
