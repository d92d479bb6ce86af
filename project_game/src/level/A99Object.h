#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/ObjectRegistration.h"
#include "level/EditorObject.h"

// An editor object that, while its level is played, builds its in-game counterpart (an enemy, a group, a
// navigation command, a banner ...) and remembers what it built under a spawn sequence number: groups spawn
// their members with a running sequence, and commands attached to a formation find the formation's object
// built under the same number. Spawning runs inside replicated bodies on every peer, so every peer builds the
// same objects under the same ids.
class A99Object : public EditorObject {
    VYR_CLASS(A99Object)
public:
    ~A99Object() override;

    // Builds the counterpart for the spawn sequence and returns it (null: nothing to place). Fatal for an
    // object that spawns nothing.
    virtual VyrBase* spawnInGameObject(int32_t& spawnSequence);
    // Where whoever spawned this object's counterpart places it. Fatal for an object that spawns nothing.
    virtual VyrBase* getSpawnedObjectList();
    // Whether the object builds a counterpart (a group or a navigator may name it).
    virtual bool spawns() const { return false; }
    // Whether what it builds has a place of its own in the game, so that a trigger may name it: a navigation
    // command spawns only into an enemy's navigator.
    virtual bool spawnsPlaced() const { return spawns(); }
    // Whether every object the references name (empty ones do not count) serves as `usable` asks, e.g.
    // &A99Object::spawns: a level file whose link names an object of a kind it cannot use is refused when read.
    template <class References, class Usable>
    static bool allLinked(const References& references, Usable usable)
    {
        for (const auto& reference : references) {
            if (reference.get() && !std::invoke(usable, *reference.get())) {
                return false;
            }
        }
        return true;
    }

    // Records the object under the sequence number, padding the list with empty entries.
    void runtime_addSpawnedObject(int32_t spawnSequence, VyrBase* object);
    // The object recorded under the sequence number. A level may have a command follow an object that was never
    // spawned under that number or whose spawn is gone: then none, with a line in the log, and the caller goes
    // without it.
    VyrBase* runtime_getSpawnedObject(int32_t spawnSequence);
    int32_t spawnedCount() const { return spawnedObjects.countChildren(); }

protected:
    // The session's layer of level-spawned objects (its enemy group): where enemies and the level's other
    // in-game objects go. Fatal without a session.
    static VyrBase* objectLayer();
    // The spawn steps every spawner takes: registers the new object with the current role, runs `setup` (its
    // construct call and setters), its post-replication calls, and records it under the sequence.
    template <class T>
    T* spawnRecorded(T* object, int32_t spawnSequence, const std::function<void(T&)>& setup)
    {
        addRegistered(nullptr, object, setup);
        runtime_addSpawnedObject(spawnSequence, object);
        return object;
    }

private:
    // Entries (ObjectLinkNode) by sequence number; never stored.
    VyrBase spawnedObjects;
};
