/*
 * Codes single fields in both directions with one function each, so reader and writer cannot
 * differ in order or format.
 */
#include "objects/FieldReplication.h"

#include "core/ObjectLink.h"
#include "core/Packet.h"
#include "core/StateBase.h"

void carryState(Packet& packet, StateBase& state)
{
    packet.doPackedInt(state.state);
    packet.doPackedInt(state.stateGoto);
    // A local copy is coded and stored back only on reading, which leaves the sender's own time
    // untouched.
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
    if (!packet.bWriting) {
        link.set(object);
    }
}
