/*
 * Defines the replicated call that constructs a terrain decoration, together with the wire type
 * that takes its Quad across as a resource.
 */
#pragma once
#include <cstdint>

#include "level/SceneryTerrainDeco.h"
#include "media/Quad.h"
#include "base/ReplicatedCall.h"

namespace wire {
// A registered resource of class T, carried by its name; a reader refuses none and other classes.
template <class T>
struct RequiredResource {
    using Value = T*;
    // Runs in both directions through a VyrBase copy of the pointer, cast back to T afterwards;
    // the class record passed along is what makes that downcast valid.
    static void carry(Packet& p, T*& v)
    {
        VyrBase* resource = v;
        p.doResourcePointer2(resource, &T::classRecord);
        // Only the reading side refuses null, and a packet that has already failed keeps its first
        // error.
        if (!p.bWriting && !p.failed() && resource == nullptr) {
            p.fail(u"a resource is required");
        }
        v = static_cast<T*>(resource);
    }
    static void describe(PropertyContainer& c, T*& v)
    {
        c.append(new PropertyPointer(u"", PROPERTY_RESOURCE, &v, &T::classRecord));
    }
    static bool spoil(T*& v)
    {
        // Null is a value that carry refuses on reading, so a spoiled argument is an invalid one.
        v = nullptr;
        return true;
    }
};
}  // namespace wire

GAME_CALL(RPCSceneryTerrainDecoConstruct, &SceneryTerrainDeco::local_construct, wire::Ref<Renderable>,
          wire::RequiredResource<Quad>, wire::PackedIn<1, SceneryTerrainDeco::kMostSegmentsX>, wire::Packed);
