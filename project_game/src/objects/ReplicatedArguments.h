#pragma once
#include "core/Packet.h"
#include "core/V3.h"
#include "core/VyrBase.h"

// Argument coders shared by the game's replicated calls. Values that travel as 16-bit floats are rounded in
// place when written, so the sender runs its own call with the value its peers read.
namespace ReplicatedArguments {
void carryHalf(Packet& packet, float& value);
// x and y as 16-bit floats; z is not sent and becomes 0 on every peer, the sender included.
void carryPlanarPoint(Packet& packet, V3& point);

// An object reference; reading refuses an object of another class.
template <class T>
void carryReference(Packet& packet, T*& object)
{
    VyrBase* base = object;
    packet.doPointer2(base, &T::classRecord);
    object = static_cast<T*>(base);
}
}  // namespace ReplicatedArguments
