/*
 * Keeps a crystal on the level object it was bound to by its editor identity. Turn, size and
 * colour are copied in netPostReplicate, the place in each tick. After that the server decides
 * whether the crystal has to go.
 */
#include "enemies/CrystalPlaced.h"

#include "base/SessionWorld.h"
#include "enemies/CrystalPlacedCalls.h"
#include "enemies/CrystalSite.h"
#include "net/ServerOnlyScope.h"
#include "objects/NavGotoBezier.h"

VYR_REGISTER(CrystalPlaced, CrystalBase);

CrystalPlaced::CrystalPlaced()
{
    stagePoints = 2500;
    points = 25000;
    // Whether the crystal has been seen is told by its picture.
    crystalSprite.bSkipVisibility = false;
}

void CrystalPlaced::construct(int32_t editorUID) { RPCCrystalPlacedConstruct(this, editorUID).invoke(); }

void CrystalPlaced::local_constructPlaced(int32_t editorUID)
{
    CrystalBase::local_construct();
    editorCrystal.bind(editorUID);
}

CrystalSite* CrystalPlaced::site() const { return editorCrystal.as<CrystalSite>(); }

void CrystalPlaced::netReplicate(Packet& packet)
{
    EnemyDamageStage::netReplicate(packet);
    editorCrystal.carry(packet);
}

void CrystalPlaced::netPostReplicate()
{
    CrystalBase::netPostReplicate();
    // Without a resolved level object the crystal keeps its present look.
    if (const Renderable* placed = editorCrystal.get()) {
        rotation = placed->rotation;
        scale = placed->scale;
        crystalSprite.color = placed->color;
        onXformChanged();
    }
}

void CrystalPlaced::tick(double time, double dt)
{
    if (const Renderable* placed = editorCrystal.get()) {
        // Turns the level position into one relative to the camera: an object at x 5000 with the
        // camera at 4800 gives 200.
        position = placed->position - NavGotoBezier::levelCameraPosition();
        onXformChanged();
    }
    CrystalBase::tick(time, dt);
    // Runs after the base tick, which has given the sprite its new matrix, so that the visibility
    // test sees the current place.
    server_leave();
}

void CrystalPlaced::server_leave()
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    const CrystalSite* placed = site();
    // A crystal whose level object is gone (its level was left) has nothing to stay on.
    if (!placed) {
        bPendingDelete = true;
        return;
    }
    crystalSprite.updateVisibility();
    if (crystalSprite.bVisible) {
        // Remembered so that a crystal still ahead of the view is not taken for one that has left
        // it.
        wasVisible = true;
    } else if (wasVisible) {
        bPendingDelete = true;
    }
    const SessionWorld* world = SessionWorld::current();
    // A distance of 0 turns this test off. At a distance of 300 the crystal stays at rail distance
    // 300 and goes beyond it.
    if (placed->disappearDistance() > 0 && world && world->railDistance > placed->disappearDistance()) {
        bPendingDelete = true;
    }
}
