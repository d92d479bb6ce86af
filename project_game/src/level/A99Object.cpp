#include "level/A99Object.h"

#include "base/ObjectLinkNode.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"

VYR_REGISTER(A99Object, EditorObject);

namespace {

ObjectLinkNode* entryAt(const VyrBase& list, int32_t index)
{
    BasicLink* entry = list.firstChild;
    for (; entry && index > 0; --index) {
        entry = entry->next;
    }
    return static_cast<ObjectLinkNode*>(entry);
}

}  // namespace

A99Object::A99Object() { setEditorIcon(0); }

void A99Object::setEditorIcon(int32_t frame) { setEditorSkin(formatString(u"editor_icons:%d", frame)); }

void A99Object::setEditorSkin(const std::u16string& resourceName)
{
    if (vyr && vyr->pResourceManager) {
        editorSkin = dynamic_cast<Skin*>(vyr->pResourceManager->find(false, resourceName));
    }
}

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
    VYR_CHECK(spawnSequence >= 0);
    int32_t count = spawnedCount();
    if (spawnSequence >= count) {
        for (; count < spawnSequence; ++count) {
            spawnedObjects.addChild(new ObjectLinkNode);
        }
        spawnedObjects.addChild(new ObjectLinkNode(object));
        return;
    }
    ObjectLinkNode* existing = entryAt(spawnedObjects, spawnSequence);
    VYR_CHECK(existing != NULL);
    spawnedObjects.insertChildBefore(new ObjectLinkNode(object), existing);
    spawnedObjects.removeChild(existing);
    delete existing;
}

VyrBase* A99Object::runtime_getSpawnedObject(int32_t spawnSequence)
{
    const int32_t count = spawnedCount();
    if (spawnSequence < 0 || spawnSequence >= count) {
        VYR_FATAL(u"Spawnsequence %d requested, only %d present.", spawnSequence, count);
    }
    VyrBase* result = entryAt(spawnedObjects, spawnSequence)->link.get();
    VYR_CHECK(result != NULL);
    return result;
}
