/*
 * Turns the chicken into a tougher one by changing the base values in the constructor and
 * replacing the egg with an aimed bolt. The server alone picks the target and creates the bolt,
 * while the sound plays wherever the attack call runs.
 */
#include "enemies/ChickenMetal.h"

#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "enemies/BulletBolt4.h"
#include "enemies/EnemyLook.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(ChickenMetal, Chicken);
GAME_REGISTER_OWN_CALL(RPCChickenMetalAttack, ChickenMetal, RPCEnemyAttack);

namespace {
constexpr float kChickenMetalMaxTurn = 3.14159265f / 8;
constexpr float kChickenMetalBoltOffset = 10;
constexpr float kChickenMetalBoltSpeed = 128.0f;
constexpr float kChickenMetalBoltValue = 0.75f;
constexpr uint32_t kChickenMetalBoltColour = 0xFFFF00FF;
}

ChickenMetal::ChickenMetal()
{
    animationRate = 2.0f;
    hitSoundGroup = u"ricochets";
    voicePitch = -0.4f;
    autofire.attackIntervalMin = 5.0;
    autofire.attackIntervalMax = 50.0;
    // Both parts are 150, so planet 2 gives 150 * 2 + 150 = 450 health.
    healthBase = healthPerPlanet = 150;
    pointsBase = 2000;
    pointsPerPlanet = 200;
}

void ChickenMetal::local_attack(const V3& from, int32_t)
{
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_fireBolt(from);
        }
    }
    playNamedSoundAt(u"zap3", from, 0, 0);
}

void ChickenMetal::server_fireBolt(const V3& from)
{
    const SessionRoot* root = SessionRoot::current();
    const PlayerInfo* target = root ? root->findRandomPlayerInfo_local() : nullptr;
    const PlayerShip* ship = target ? target->getShip() : nullptr;
    // Without a ship no bolt is made, though local_attack still plays its sound.
    if (!ship) {
        return;
    }
    const float heading = dropHeading();
    // The bolt bends towards the ship by at most pi/8: a ship 60 degrees off the drop heading gets
    // a bolt turned by 22.5 degrees. The starting point below is moved straight towards the ship,
    // without that limit.
    const float turn = limitedTurnTowards(heading, from, ship->position, kChickenMetalMaxTurn);
    const V3 at = from + unitTowards(from, ship->position) * kChickenMetalBoltOffset;
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletBolt4, [&](BulletBolt4& bolt) {
        bolt.launch(at, heading + turn, kChickenMetalBoltSpeed, kChickenMetalBoltValue, kChickenMetalBoltColour);
    });
}
