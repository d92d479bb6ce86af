/*
 * Carries replicated calls from one role to another by copying bytes. deliverTo moves the outgoing
 * message into a fresh packet, and the peer's runCalls reads a 2-bit command ahead of each call
 * until the message ends or a call cannot be run.
 */
#include "net/InProcessRole.h"

#include "core/Packet.h"
#include "net/ObjectUIDAllocator.h"

InProcessRole::InProcessRole(bool isServer_) : NetRole(isServer_)
{
    bAnnounceSpawns = false;
    registerObject(new ObjectUIDAllocator, 1);
}

InProcessRole::~InProcessRole()
{
    VyrBase* allocator = root;
    if (allocator) {
        unregisterObject(allocator);
        delete allocator;
    }
}

int32_t InProcessRole::deliverTo(InProcessRole& peer)
{
    Packet& sent = getOutgoing();
    Packet message(Packet::KIND_NETWORK, sent.contentLength());
    message.loadFrom(sent.data(), static_cast<size_t>(sent.contentLength()));
    // Cleared before the peer runs, so that anything written to this role's outgoing message
    // during those calls is kept.
    clearOutgoing();
    return peer.runCalls(message);
}

int32_t InProcessRole::runCalls(Packet& message)
{
    Current scope(*this);
    int32_t count = 0;
    while (message.remaining() > 0) {
        uint8_t command = 0;
        message.doBits(command, 2);
        if (message.failed() || command != COMMAND_RPC || !receiveRPC(message)) {
            break;
        }
        ++count;
    }
    return count;
}
