#include "level/HelperCollisionCircle.h"

#include "base/CollisionCircle.h"
#include "base/SessionWorld.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorLevel.h"
#include "level/HelperCollisionCircleCalls.h"
#include "level/LevelSpace.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(HelperCollisionCircle, GameObject);

EditorCollisionCircle* HelperCollisionCircle::findEntry(int32_t editorObjectUID)
{
    const SessionWorld* world = SessionWorld::current();
    const auto* level = dynamic_cast<const EditorLevel*>(world ? world->currentLevel : nullptr);
    return level ? dynamic_cast<EditorCollisionCircle*>(
                       EditorLevel::findEditorObjectByUID(level->collisionList, editorObjectUID))
                 : nullptr;
}

const EditorCollisionCircle* HelperCollisionCircle::definition() const { return entry.get(); }

void HelperCollisionCircle::construct(int32_t editorObjectUID)
{
    RPCHelperCollisionCircleConstruct(this, editorObjectUID).invoke();
}

void HelperCollisionCircle::local_construct(int32_t editorObjectUID)
{
    entry = findEntry(editorObjectUID);
    if (!entry) {
        // The identity came from a peer and names no circle of this peer's level: the helper stays empty, logged as
        // the lookup's check reports it.
        VYR_LOG(u"Cannot find editor UID %d", editorObjectUID);
        return;
    }
    followEntry();
    CollisionCircle* circle = addCollisionCircle(V3(), entry->circleRadius);
    circle->setIsObstacle(true);
}

void HelperCollisionCircle::followEntry()
{
    position = LevelSpace::toPlay(entry->position);
    onXformChanged();
}

void HelperCollisionCircle::tick(double time, double dt)
{
    if (entry) {
        followEntry();
        const SessionWorld* world = SessionWorld::current();
        if (world && !world->playRect.overlapsSquare(position, entry->circleRadius)) {
            server_remove();
        }
    } else {
        // No entry (the level has gone, or a peer's identity named none): nothing to follow, so the server
        // takes the helper away and a client leaves it be.
        server_remove();
    }
    GameObject::tick(time, dt);
}

void HelperCollisionCircle::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    int32_t uid = entry ? entry->editorObjectUID : EditorObject::kNoUID;
    packet.doPackedInt(uid);
    if (!packet.bWriting) {
        entry = findEntry(uid);
    }
}

void HelperCollisionCircle::netPostReplicate()
{
    if (SessionWorld* world = SessionWorld::current()) {
        listCollisionCircles(world->enemyCircles);
        listCollisionCircles(world->playerCircles);
    }
}
