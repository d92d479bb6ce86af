#pragma once
#include "net/NetRole.h"

// A role whose messages go straight to a peer role in the same process: enough to run both sides of
// replicated calls without sockets (tests, and a local game before the network roles exist).
class InProcessRole : public NetRole {
public:
    // Makes its object-id allocator and registers it as the root (id 1).
    explicit InProcessRole(bool isServer);
    ~InProcessRole() override;

    // Hands the outgoing message to the peer as outside bytes and runs its calls there, with the peer
    // current; returns the number of calls run. The message stops at the first call that is dropped.
    int32_t deliverTo(InProcessRole& peer);
    // Runs the replicated calls of a message from the peer, with this role current; returns how many ran.
    int32_t runCalls(Packet& message);

    // Makes this role current for the lifetime of the scope.
    class Current {
    public:
        explicit Current(NetRole& role) : previous(THEROLE) { NetRole::setCurrent(&role); }
        ~Current() { NetRole::setCurrent(previous); }
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        NetRole* previous;
    };
};
