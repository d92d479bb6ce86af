/*
 * Keeps two things equal on all peers: the seed of the shared random generator, sent as a
 * replicated call, and the next object id, carried in the root's replicated data. A copy that
 * reads the root takes over the id only after checking it against its own object table, and fails
 * the packet otherwise.
 */
#include "net/RootObject.h"

#include <algorithm>
#include <limits>

#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "net/NetRole.h"

VYR_REGISTER_HASHED(RootObject, ObjectUIDAllocator);
VYR_REGISTER_HASHED(RPCSeedRandom, RPC);

void RootObject::seedRandom(uint32_t seed)
{
    RPCSeedRandom call(this, seed);
    call.invoke();
}

void RootObject::local_seedRandom(uint32_t seed)
{
    // The generator belongs to the role, so without one there is nothing to seed.
    if (THEROLE) {
        THEROLE->random.seed(seed);
    }
}

void RootObject::netReplicate(Packet& packet)
{
    ObjectUIDAllocator::netReplicate(packet);
    carryNextObjectUID(packet);
}

void RootObject::carryNextObjectUID(Packet& packet)
{
    uint32_t carried = THEROLE ? static_cast<uint32_t>(THEROLE->nextObjectUID) : 0;
    // The same line writes or reads, depending on the packet. The value is carried even without a
    // role, so that the data after it stays aligned.
    packet.doPackedUInt(carried);
    if (packet.bWriting || !THEROLE || packet.failed()) {
        return;
    }
    // This test must precede the cast, because a larger value would not fit in the signed id.
    if (carried > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        packet.fail(u"an object numbering beyond the ids a role can hand out");
        return;
    }
    const int32_t next = static_cast<int32_t>(carried);
    // The numbering goes on above every id in use: a lower one would hand out ids that are taken.
    const bool above = std::all_of(THEROLE->objects.begin(), THEROLE->objects.end(),
                                   [next](const auto& entry) { return entry.first < next; });
    // With 12 as the highest id in use, 13 is accepted and 12 is refused. An empty table accepts
    // any value that passed the range test.
    if (!above) {
        packet.fail(u"an object numbering below the ids in use");
        return;
    }
    THEROLE->nextObjectUID = next;
}

void RootObject::addPropertiesTo(PropertyContainer& container)
{
    ObjectUIDAllocator::addPropertiesTo(container);
    if (THEROLE) {
        container.append(new PropertyInt(u"THEROLE->nextObjectUID", PROPERTY_UNSIGNED, &THEROLE->nextObjectUID));
    }
}

void RPCSeedRandom::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doRaw32(seed);
}

void RPCSeedRandom::addArgProperties(PropertyContainer& container)
{
    // The property takes a signed pointer, so the cast shows the seed's same four bytes as a
    // signed number.
    container.append(new PropertyInt(u"", 0, reinterpret_cast<int32_t*>(&seed)));
}

void RPCSeedRandom::run() { static_cast<RootObject*>(target)->local_seedRandom(seed); }
