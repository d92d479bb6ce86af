/*
 * Keeps the list in which a level object's spawned counterparts are found again. An entry's
 * position in the list is its spawn sequence number, so gaps are filled with empty nodes and a
 * replaced entry keeps its place. The two spawning methods here end in a fatal error, so a type
 * that spawns must override them.
 */
#include "level/A99Object.h"

#include "base/ObjectLinkNode.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"

VYR_REGISTER(A99Object, EditorObject);

namespace {

// Null when the list is too short. A negative index would return the first entry, so callers rule
// it out beforehand.
ObjectLinkNode* entryAt(const VyrBase& list, int32_t index)
{
    BasicLink* entry = list.firstChild;
    for (; entry && index > 0; --index) {
        entry = entry->next;
    }
    return static_cast<ObjectLinkNode*>(entry);
}

}  // namespace

A99Object::~A99Object() { spawnedObjects.deleteChildren(); }

VyrBase* A99Object::spawnInGameObject(int32_t&) { VYR_FATAL(u"Cannot spawn abstract object."); }

VyrBase* A99Object::getSpawnedObjectList() { VYR_FATAL(u"Undefined spawned object list."); }

VyrBase* A99Object::objectLayer()
{
    SessionWorld* world = SessionWorld::current();
    VYR_CHECK(world != NULL);
    return world->enemyGroup;
}

void A99Object::runtime_addSpawnedObject(int32_t spawnSequence, VyrBase* object)
{
    int32_t count = spawnedCount();
    if (spawnSequence >= count) {
        // With 2 entries, sequence 4 adds empty nodes at 2 and 3, then the object at 4.
        for (; count < spawnSequence; ++count) {
            spawnedObjects.addChild(new ObjectLinkNode);
        }
        spawnedObjects.addChild(new ObjectLinkNode(object));
        return;
    }
    // A sequence below 0 has no entry to replace.
    ObjectLinkNode* existing = spawnSequence >= 0 ? entryAt(spawnedObjects, spawnSequence) : nullptr;
    VYR_CHECK(existing != NULL);
    // The old node marks the position, so it is removed only after the insertion.
    spawnedObjects.insertChildBefore(new ObjectLinkNode(object), existing);
    spawnedObjects.removeChild(existing);
    delete existing;
}

VyrBase* A99Object::runtime_getSpawnedObject(int32_t spawnSequence)
{
    const int32_t count = spawnedCount();
    // A number in range can still give null, as padding nodes hold no object.
    VyrBase* result = spawnSequence >= 0 && spawnSequence < count
                          ? static_cast<VyrBase*>(entryAt(spawnedObjects, spawnSequence)->link.get())
                          : nullptr;
    if (!result) {
        VYR_LOG(u"%s holds no spawned object under spawn sequence %d (%d recorded); what follows it goes without it.",
                editorName(), spawnSequence, count);
    }
    return result;
}
