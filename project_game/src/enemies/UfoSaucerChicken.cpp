/*
 * Runs the chicken's saucer, which borrows its damage kinds, attack timer and drops from the
 * chick's saucer and adds a crest sprite drawn over the rest. Each tick the crest copies the
 * saucer's place and turn on clients. An attack plays its sound from the shared path, but the egg,
 * with its random target and offset, is made on the server alone, so peers do not each roll their
 * own. Death frees a live chicken, again on the server.
 */
#include "enemies/UfoSaucerChicken.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/RandomSeed.h"
#include "enemies/Chicken.h"
#include "enemies/Egg5.h"
#include "enemies/EnemyLook.h"
#include "enemies/UfoSaucerChick.h"
#include "net/ClientOnlyScope.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(UfoSaucerChicken, UfoSaucer);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerChickenOnDeath, UfoSaucerChicken, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerChickenAttack, UfoSaucerChicken, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerChickenConstruct, UfoSaucerChicken, RPCEnemyConstruct);

namespace {
constexpr int32_t kChickenSaucerPoints = 5000;
constexpr float kChickenSaucerEggSpeed = 150;
// How far to either side of the line of fire an egg may start.
constexpr float kChickenSaucerEggSpread = 30;
constexpr uint32_t kChickenSaucerBodyFrames = 48;
}  // namespace

UfoSaucerChicken::UfoSaucerChicken()
{
    setPilotSkins(4);
    points = kChickenSaucerPoints;
    UfoSaucerChick::setPilotTraits(*this);
    topSprite.setSkin(findFrame(u"ufoPilot:6"));
    topSprite.bSkipVisibility = true;
}

void UfoSaucerChicken::local_construct()
{
    UfoSaucer::local_construct();
    // Planet 0 gives 1000 health and planet 3 gives 1600.
    setStageHealth(200 * (campaignPlace().planet + 5));
}

void UfoSaucerChicken::tick(double time, double dt)
{
    // The base tick comes first so that the crest copies the place and turn the saucer has after
    // it, not those of the tick before.
    UfoSaucer::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        topSprite.position = position;
        topSprite.rotation = rotation;
        topSprite.onXformChanged();
    }
}

void UfoSaucerChicken::render()
{
    UfoSaucer::render();
    // Drawn after the saucer so that the crest lies on top of it.
    topSprite.render();
}

void UfoSaucerChicken::local_attack(const V3& from, int32_t)
{
    {
        // The inner braces end this scope before the sound, which is therefore played whether or
        // not the egg is skipped, and even when no target was found.
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_dropEgg(from);
        }
    }
    playNamedSoundAt(u"eggDrop", from, -0.25f, 0.25f);
}

void UfoSaucerChicken::server_dropEgg(const V3& from)
{
    const SessionRoot* root = SessionRoot::current();
    const PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    const PlayerShip* ship = player ? player->getShip() : nullptr;
    // No session, no player or a player without a ship means no egg for this attack.
    if (!ship) {
        return;
    }
    const float aim = std::atan2(ship->position.y - from.y, ship->position.x - from.x);
    // Maps a random fraction to an offset of up to 30 either way: 0.75 gives 30 * (1.5 - 1) = 15.
    const float offset = kChickenSaucerEggSpread * (2.0f * randomFraction() - 1.0f);
    // The offset runs at right angles to the aim. With the ship straight below, aim is -kHalfPi
    // and the start moves only along x. The heading is not corrected for it, so the egg flies
    // parallel to the line to the ship and passes up to 30 beside its centre.
    const V3 start = from + V3(std::cos(aim + kHalfPi), std::sin(aim + kHalfPi), 0) * offset;
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new Egg5,
                  [&](Egg5& egg) { egg.launch(start, aim, kChickenSaucerEggSpeed, 1.0f, false); });
}

void UfoSaucerChicken::local_onDeath(GameObject* attacker)
{
    UfoSaucer::local_onDeath(attacker);
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    auto* chicken = addRegistered(nullptr, new Chicken, [](Chicken& pilot) { pilot.construct(); });
    server_bailOut(*chicken, [&] {
        // Picks one of the body frames 0 to 47 at random. This runs as the `dress` step because
        // the looks are sent only after the chicken is handed over.
        chicken->setBodySkin(Chicken::BODY_PLAIN, static_cast<int32_t>(localRandom() % kChickenSaucerBodyFrames));
        chicken->setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}
