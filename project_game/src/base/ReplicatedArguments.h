#pragma once
#include "core/Packet.h"
#include "core/V3.h"
#include "core/VyrBase.h"

// The coders of the values that game objects send: one per form on the wire, used by the replicated calls
// (objects/ReplicatedCall.h) and by the objects' own replicated state.
namespace ReplicatedArguments {

// What a writer does with a value sent as a 16-bit float: a call's sender takes the value its peers read, so it
// runs its own body with it; state written for others stays as it is.
enum class Rounding { keep, toWire };

void carryHalf(Packet& packet, float& value, Rounding rounding = Rounding::keep);
// A double carried as a 16-bit float.
void carryHalfDouble(Packet& packet, double& value, Rounding rounding = Rounding::keep);
// x and y as 16-bit floats; z is not sent and becomes 0 on every peer, the writer included.
void carryPlanar(Packet& packet, V3& point, Rounding rounding = Rounding::keep);

// An object reference; reading refuses an object of another class.
template <class T>
void carryReference(Packet& packet, T*& object)
{
    VyrBase* base = object;
    packet.doPointer2(base, &T::classRecord);
    object = static_cast<T*>(base);
}

}  // namespace ReplicatedArguments
