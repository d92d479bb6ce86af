/*
 * Gives tests a game object that is set up through a remote call: the public set-up only invokes
 * the call, whose run does the work on the object. The side it sets also travels with the object's
 * replicated state, and it decides which of the controller's lists the circles enter. The crash
 * and damage handlers only record what they are given.
 */
#include "support/TestCraft.h"

#include "core/Packet.h"
#include "base/CollisionCircle.h"
#include "base/ReplicatedArguments.h"
#include "session/GameController.h"

VYR_REGISTER(TestCraft, GameObject);
VYR_REGISTER(RPCTestCraftConstruct, RPC);

void TestCraft::construct(bool enemy, float x, float y, int32_t circles, float radius)
{
    RPCTestCraftConstruct(this, enemy, x, y, circles, radius).invoke();
}

void TestCraft::local_construct(bool enemy, float x, float y, int32_t circles, float radius)
{
    enemySide = enemy;
    position = V3(x, y, 0);
    onXformChanged();
    for (int32_t i = 0; i < circles; ++i) {
        // Three circles lie at x = 0, 10 and 20 from the craft; a count of zero adds none.
        addCollisionCircle(V3(10.0f * float(i), 0, 0), radius);
    }
}

void TestCraft::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    packet.doBool(enemySide);
}

// Reads the side, so it must run after the side has been set or received.
void TestCraft::netPostReplicate()
{
    GameController* controller = GC;
    listCollisionCircles(enemySide ? controller->enemyCircles : controller->playerCircles);
}

void TestCraft::local_onCrash(CollisionCircle* own, CollisionCircle* other)
{
    crashes.push_back({own->objectUID, other->objectUID});
}

// Reports the full damage as taken and ignores the cap; the base class is not called.
int32_t TestCraft::takeDamage(GameObject*, int32_t damage, int32_t, bool, const V3& hitPosition, CollisionCircle*)
{
    damageTaken += damage;
    lastHitAt = hitPosition;
    return damage;
}

void RPCTestCraftConstruct::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doBool(enemySide);
    ReplicatedArguments::carryHalf(packet, x, ReplicatedArguments::Rounding::toWire);
    ReplicatedArguments::carryHalf(packet, y, ReplicatedArguments::Rounding::toWire);
    packet.doPackedIntIn(circles, 0, kMostCircles);
    ReplicatedArguments::carryHalf(packet, radius, ReplicatedArguments::Rounding::toWire);
}
