/*
 * Builds a crab boss from stacked sprite layers and breaks it up as its damage stage rises. The
 * layers are handled apart from the child objects: tick hands them the body's matrix and render
 * draws them after the base class has drawn. Which layers look cracked follows from the stage
 * number alone, while the reward and the bursting glass belong to the moment the stage changes.
 * Rewards are made under a server-only scope, whereas the glass and the blast run only where the
 * game is shown.
 */
#include "enemies/BossCrab5.h"

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionBurst.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "effects/VentParticleEmitter.h"
#include "enemies/EnemyLook.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectiblePowerup.h"
#include "objects/EnemyCalls.h"
#include "objects/GiftWeapon.h"

VYR_REGISTER(BossCrab5, EnemyGroupDamageStage);
GAME_REGISTER_OWN_CALL(RPCBossCrab5OnDamageTaken, BossCrab5, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossCrab5OnDeath, BossCrab5, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossCrab5Construct, BossCrab5, RPCEnemyConstruct);

namespace {

constexpr int32_t kCrabStages = 5;
constexpr int32_t kCrabPoints = 275000;
constexpr int32_t kCrabWeakKinds = 8;
constexpr int32_t kCrabResistantKinds = 128;
constexpr int32_t kCrabCoins = 40;
constexpr float kCrabScale = 1.25f;
constexpr int32_t kCrabDebugAlpha = 0x40;
constexpr float kCrabCircleY = 20;
constexpr float kCrabCircleRadius = 100;

// Layers 1 to 4: the stage from which each shows its cracked frame, and its two frames.
struct CrabLayer {
    int32_t fromStage;
    const char16_t* whole;
    const char16_t* cracked;
};
// Entry i describes bodyLayers[i + 1], so the rows must stay in layer order. The stages are not in
// that order: stage 1 cracks layer 3, stage 2 layer 2, stage 3 layer 1 and stage 4 layer 4. Layer
// 0 has no cracked frame here.
constexpr CrabLayer kCrabLayers[] = {{3, u"bossCrab5Body:1", u"bossCrab5Body:5"},
                                     {2, u"bossCrab5Body:2", u"bossCrab5Body:6"},
                                     {1, u"bossCrab5Body:3", u"bossCrab5Body:7"},
                                     {4, u"bossCrab5Body:4", u"bossCrab5Body:8"}};
// Where the glass of each new stage (1 to 4) breaks, from the body's position.
constexpr float kCrabGlassOffsets[4][2] = {{-90, 65}, {70, 80}, {-70, 80}, {90, 65}};

}  // namespace

BossCrab5::BossCrab5()
{
    countsForStatistics = true;
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = kCrabStages;
    points = kCrabPoints;
    weakMask = kCrabWeakKinds;
    resistantMask = kCrabResistantKinds;
    dropChance[CARRIED_POWERUP] = 1.0f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_DRAWN_COIN] = 1.0f;
    dropCount[CARRIED_DRAWN_COIN] = kCrabCoins;
    setScale(V3(kCrabScale, kCrabScale, 1));
    onXformChanged();
    bodyLayers[0].setSkin(findFrame(u"bossCrab5Body:0"));
    // With this flag set, layer 0 alone becomes see-through: an alpha of 0x40 is 64 of 255, about
    // a quarter.
    if (vyr->hasEngineFlag(0x100)) {
        bodyLayers[0].color = withAlpha(bodyLayers[0].color, kCrabDebugAlpha);
    }
}

void BossCrab5::local_construct()
{
    Enemy::local_construct();
    addCollisionCircle(V3(0, kCrabCircleY, 0), kCrabCircleRadius);
}

void BossCrab5::netPostReplicate()
{
    EnemyGroupDamageStage::netPostReplicate();
    engineSound.play(FIND_RESOURCE(Sound, u"engineCrab"), position.x, position.y, position.z, 1.0f, 1.0f, 1.0);
}

void BossCrab5::updateStageLook()
{
    for (size_t i = 0; i < std::size(kCrabLayers); ++i) {
        const CrabLayer& layer = kCrabLayers[i];
        // Comparing with >= keeps earlier cracks: at stage 2 layers 2 and 3 are cracked while 1
        // and 4 are whole. The result needs no memory of past stages, so it is also right when a
        // stage was skipped.
        Skin* wanted = findFrame(damageStage >= layer.fromStage ? layer.cracked : layer.whole);
        // A layer that already shows the wanted frame is left alone, so repeated calls set no skin
        // again.
        if (bodyLayers[i + 1].pSkin != wanted) {
            bodyLayers[i + 1].setSkin(wanted);
        }
    }
}

void BossCrab5::tick(double time, double dt)
{
    // Children get the matrix before the base tick and the layers after it, so a change the base
    // tick makes to xform reaches the layers in the same tick. Children that are not Renderable
    // are passed over.
    for (ChildIterator it(this); !it.bDone; it.next()) {
        if (auto* member = dynamic_cast<Renderable*>(static_cast<VyrBase*>(it.current))) {
            member->setParentMatrix(xform);
        }
    }
    EnemyGroupDamageStage::tick(time, dt);
    whereShown([this] {
        for (Renderable& layer : bodyLayers) {
            layer.setParentMatrix(xform);
        }
        engineSound.updatePan(position.x, position.y, position.z);
    });
}

void BossCrab5::render()
{
    EnemyGroupDamageStage::render();
    // Drawn in index order, so a higher layer covers a lower one where they overlap.
    for (Renderable& layer : bodyLayers) {
        layer.render();
    }
}

void BossCrab5::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyGroupDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    // The killing hit makes no ricochet, as death plays its own sound.
    if (!killed) {
        playGroupSoundAt(u"ricochets", hitPosition, -0.25f, 0.25f);
    }
}

void BossCrab5::onDamageStageChanged()
{
    {
        // The scope covers only the reward and closes with its block; the glass and the background
        // change below do not depend on it.
        ServerOnlyScope scope;
        if (!scope.skip) {
            dropStageReward();
        }
    }
    whereShown([this] { shatterGlass(); });
    SessionWorld::current()->setBackgroundTransition(0.025f, 1.0f);
}

void BossCrab5::dropStageReward()
{
    VyrBase* collectibles = SessionWorld::current()->collectibleGroup;
    // Stages 2 and 4 leave a gift, stages 1 and 3 a power-up, each at the boss's own position.
    if (damageStage % 2 == 0) {
        createRegistered<CollectibleGift>(
            collectibles, [&](CollectibleGift& gift) { gift.setup(pickGiftWeaponType(false), position); });
    } else {
        createRegistered<CollectiblePowerup>(collectibles,
                                             [&](CollectiblePowerup& powerup) { powerup.setup(position, nullptr); });
    }
}

void BossCrab5::shatterGlass()
{
    // At the lowest detail the breaking sound is left out along with the particles.
    if (graphicsDetail() < 1) {
        return;
    }
    // The offset table has four rows, so this must hold before the lookup: stage 4 reads row 3,
    // and a stage of 0 is raised to 1 and reads row 0.
    VYR_CHECK(damageStage <= 4);
    const float* offset = kCrabGlassOffsets[std::max(damageStage, 1) - 1];
    const V3 p = position + V3(offset[0], offset[1], 0);
    VyrBase* effects = SessionWorld::current()->topEffectGroup;
    effects->addChild(new VentParticleEmitter(20, p.x, p.y, p.z, 50, 100, kHalfPi, kPi, 0xFFFF0000, 1.0));
    effects->addChild(new DebrisEmitter(8, 20, p.x, p.y, p.z, kHalfPi, kPi, 100, 300, 0.5f, 1.0f, false, 1.0, 0.0));
    playNamedSoundAt(u"glassShatterHeavy", position, -0.25f, 0.25f);
}

void BossCrab5::local_onDeath(GameObject* attacker)
{
    EnemyGroupDamageStage::local_onDeath(attacker);
    logBossBeaten();
    SessionWorld* world = SessionWorld::current();
    // Stands outside the block for shown games, so bullets are also removed on a peer that draws
    // nothing.
    world->enemyBulletGroup->local_deleteChildren();
    const V3 p = position;
    whereShown([&] {
        VyrBase* effects = world->topEffectGroup;
        // Only the panel debris depends on the detail setting; the sparks, the burst and the sound
        // remain at the lowest one.
        if (graphicsDetail() >= 1) {
            effects->addChild(new ExplosionEmitter(findSheet(u"debrisPanel"), 7, p.x, p.y, p.z, kHalfPi, 3 * kHalfPi,
                                                   300, 600, 0.75f, 1.5f, 0x80800000, 0x00000000, 0xFFFF0000,
                                                   0xFF800000, 0x8080FF00, 0x80004000, 0.5, 0.25));
            effects->addChild(
                new DebrisEmitter(7, 20, p.x, p.y, p.z, kHalfPi, 3 * kHalfPi, 200, 400, 1.0f, 1.25f, false, 0.5, 0.0));
        }
        effects->addChild(
            new ExplosionPartEmitter(findFrame(u"sparkB:0"), 20, p.x, p.y, p.z, 0, kTwoPi, 400, 800, 1.0f, 1.0f, 1.0));
        effects->addChild(new ExplosionBurst(10, p.x, p.y, p.z, 20, 200, 0, kTwoPi, 3.0f, 4.0f, 0xFFFFFFFF, 0.3, 0.6));
        playNamedSoundAt(u"explosionGlass", p, -0.1f, 0.1f);
    });
    world->setBackgroundTransition(0.12f, 2.5f);
}
