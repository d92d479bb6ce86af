/*
 * Helpers shared by the replication of several objects, each serving the writing and the reading
 * side with the same code. A value that needs converting or checking passes through a local copy
 * and is stored back only when reading.
 */
#include "base/FieldReplication.h"

#include "core/ObjectLink.h"
#include "core/Packet.h"
#include "core/StateBase.h"
#include "core/VyrBase.h"

void carryState(Packet& packet, StateBase& state)
{
    packet.doPackedInt(state.state);
    packet.doPackedInt(state.stateGoto);
    // Writing leaves the sender's own time as it was; only a reader takes over the 16-bit value.
    auto time = static_cast<float>(state.timeInState);
    packet.doFloat16(time);
    if (!packet.bWriting) {
        state.timeInState = time;
    }
}

void carryLink(Packet& packet, ObjectLink& link, const RuntimeClass* expected)
{
    VyrBase* object = link.get();
    packet.doPointer2(object, expected);
    if (!packet.bWriting && !packet.failed()) {
        link.set(object);
    }
}

void requirePlainNode(Packet& packet, const VyrBase* node)
{
    // The exact class is compared, so an object of a derived class is refused too.
    if (node && node->getClass() != &VyrBase::classRecord) {
        packet.fail(u"a part container that is no plain node");
    }
}
