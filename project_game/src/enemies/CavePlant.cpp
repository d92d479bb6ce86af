/*
 * Grows a shootable plant on a level's scenery stem, which is looked up by its editor identity.
 * Construction draws the fruit count and sets the health; netPostReplicate then takes colour, tip
 * and heading from the stem and hangs the fruits on clients. Damage stages move the growth target,
 * which tick eases into the scale while the plant follows the scrolling level. On death the server
 * turns the fruit count into pick-ups.
 */
#include "enemies/CavePlant.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "base/VisibilityRefresh.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/BurstEffect.h"
#include "effects/CavePlantFruit.h"
#include "effects/ShowEffect.h"
#include "effects/SmokeBurst.h"
#include "enemies/CavePlantCalls.h"
#include "enemies/CavePlantSite.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectiblePlant.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezier.h"

VYR_REGISTER(CavePlant, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCCavePlantOnDamageTaken, CavePlant, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCCavePlantOnDeath, CavePlant, RPCEnemyOnDeath);

namespace {
constexpr float kPlantCircleRadius = 45;
constexpr int32_t kLeastFruits = 2;
}  // namespace

CavePlant::CavePlant()
{
    setSkin(findFrame(u"cavePlant:4"));
    points = 1000;
    classprop_numDamageStages = kStages;
    stagePoints = 50;
}

void CavePlant::construct(int32_t editorUID) { RPCCavePlantConstruct(this, editorUID).invoke(); }

void CavePlant::local_constructPlant(int32_t editorUID)
{
    Enemy::local_construct();
    editorPlant.bind(editorUID);
    if (!site()) {
        // The server builds plants from its own level only; a client missing one keeps a plant that stays put.
        ServerOnlyScope scope;
        if (!scope.skip) {
            VYR_FATAL(u"Cannot find editor UID %d", editorUID);
        }
    }
    // The added 1 makes the upper end reachable: 10 - 2 + 1 = 9 possible draws, 0 to 8, give 2 to
    // 10 fruits.
    fruitCount = kLeastFruits + int32_t(THEROLE->random.getI(kMostFruits - kLeastFruits + 1));
    maxHealth = kHealth;
    setHealth(kHealth, -1);
    addCollisionCircle(V3(10, 0, 0), kPlantCircleRadius);
}

CavePlantSite* CavePlant::site() const { return editorPlant.as<CavePlantSite>(); }

void CavePlant::netReplicate(Packet& packet)
{
    EnemyDamageStage::netReplicate(packet);
    editorPlant.carry(packet);
    growth.netReplicate(packet);
    // The range starts at 0 and not at kLeastFruits so that the count of a plant not yet
    // constructed fits too. Its upper end has to cover the largest count that construction can
    // draw.
    packet.doPackedIntIn(fruitCount, 0, kMostFruits);
}

void CavePlant::netPostReplicate()
{
    EnemyDamageStage::netPostReplicate();
    CavePlantSite* plant = site();
    if (!plant) {
        return;
    }
    color = plant->fruitColour();
    tipPosition = plant->tipPosition();
    rotation.z = plant->tipHeading();
    // The rotation was written directly, so the matrix has to be brought up to date.
    onXformChanged();
    ClientOnlyScope scope;
    if (!scope.skip) {
        // Clearing first keeps a second replication from doubling the fruits.
        fruitContainer.deleteChildren();
        for (int32_t i = 0; i < fruitCount; ++i) {
            fruitContainer.addChild(new CavePlantFruit(*this, color));
        }
    }
}

float CavePlant::stageFraction() const
{
    const int32_t last = classprop_numDamageStages - 1;
    // With 20 stages the last is 19, so stage 10 gives 10/19, about 0.53. The test avoids a
    // division by 0 when there is only one stage.
    return last > 0 ? std::clamp(float(damageStage) / float(last), 0.0f, 1.0f) : 0.0f;
}

void CavePlant::updateStageLook()
{
    if (const CavePlantSite* plant = site()) {
        // For a size factor of 2 the target goes from 0.5 * 2 = 1 at the first stage to 1.5 * 2 =
        // 3 at the last. Without a stem the target stays as it is.
        growth.setTarget((stageFraction() + 0.5f) * plant->sizeFactor(), 0);
    }
}

void CavePlant::tick(double time, double dt)
{
    // The tip is kept in level coordinates, and taking off the camera makes the plant scroll with
    // the level. This comes before the base tick so that the base works with this tick's place.
    position = tipPosition - NavGotoBezier::levelCameraPosition();
    onXformChanged();
    Enemy::tick(time, dt);
    growth.tick(time, dt);
    setScaleXY(growth.value);
    server_leave();
    ClientOnlyScope scope;
    if (!scope.skip) {
        fruitContainer.tick(time, dt);
    }
}

void CavePlant::server_leave()
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // A plant built ahead of the view stays until it has scrolled in; without the flag it would be
    // removed on its first tick off screen.
    if (isVisibleThisFrame(*this)) {
        wasVisible = true;
    } else if (wasVisible) {
        bPendingDelete = true;
    }
}

void CavePlant::render()
{
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            // Drawing the fruits first puts the plant's own sprite over them.
            fruitContainer.render();
        }
    }
    Enemy::render();
}

void CavePlant::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    // Both pitch arguments get the same fraction, 0 at the first stage and 1 at the last, so the
    // sound tells how far the plant has swollen.
    const float pitch = stageFraction();
    playNamedSoundAt(u"plantDamage", hitPosition, pitch, pitch);
}

void CavePlant::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    {
        ServerOnlyScope scope;
        // Only the server adds the pick-ups, so one death yields one set of them.
        if (!scope.skip) {
            server_dropFruits();
        }
    }
    calcBounds();
    const V3 at = boundsCenter;
    const uint32_t colour = color;
    showEffect(&SessionScene::topEffectGroup,
               [&] { return new SmokeBurst(5, at.x, at.y, at.z, 50, 100, 0, kTwoPi, 1.0f, 2.0f, colour, 1.0, 2.0); });
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 6, at.x, at.y, at.z, colour, 200, 0.5,
                               2.0);
    });
    playNamedSoundAt(u"plantDie", position, -0.25f, 0.25f);
    shakeBackground(0.025f, 1.0f);
}

void CavePlant::server_dropFruits()
{
    // The bounds are worked out here as well because local_onDeath does so only after this call.
    calcBounds();
    const V3 at = boundsCenter;
    const uint32_t colour = color;
    for (int32_t i = 0; i < fruitCount; ++i) {
        // Each pick-up leaves at an angle within half a turn, 0 to pi, and at a speed of 50 to
        // 200; a fraction of 0.5 gives 125.
        const float angle = kPi * randomFraction();
        const float speed = 50 + 150 * randomFraction();
        addRegistered(SessionWorld::currentGroup(&SessionScene::collectibleGroup), new CollectiblePlant,
                      [&](CollectiblePlant& pickUp) { pickUp.setup(at, angle, speed, colour); });
    }
}
