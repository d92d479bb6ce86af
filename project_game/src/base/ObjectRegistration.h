#pragma once
#include "core/VyrBase.h"

// Registers a new object with the current role under the next id, after the two checks every registration
// of the game makes (a role exists and takes new objects).
void registerNewObject(VyrBase* object);

// Inside a body that runs on every peer (or a server-only block): registers a new object, runs its set-up calls,
// sends its post-replication calls (it runs its hooks as a freshly replicated object would), runs the calls of
// `ready` (what must follow the hooks) and adds it to `group` (none: not added), so that every peer holds it under
// the same id.
template <class T, class Setup, class Ready>
T* addRegistered(VyrBase* group, T* object, Setup setup, Ready ready)
{
    registerNewObject(object);
    setup(*object);
    object->local_netPostReplicate();
    object->local_netPostReplicateLate();
    ready(*object);
    if (group) {
        group->local_addChild(object);
    }
    return object;
}

// The same with nothing to follow the hooks.
template <class T, class Setup>
T* addRegistered(VyrBase* group, T* object, Setup setup)
{
    return addRegistered(group, object, setup, [](T&) {});
}

// The same for a new object of class T.
template <class T, class Setup>
T* createRegistered(VyrBase* group, Setup setup)
{
    return addRegistered(group, new T, setup);
}
