/*
 * Runs an enemy drawn from five sprites that it holds as members: a body, two bending arms and two
 * limbs. The constructor sets the fixed traits and builds the arm strips, and local_construct adds
 * health, a starting phase and the collision circles. Each tick takes the place from the
 * navigator, adds a pulse derived from phase and the current knockback, and passes the new
 * transform on to the sprites. A hit feeds knockback and wobble, which later ticks apply, while a
 * new damage stage sets off its own debris and sound.
 */
#include "enemies/Astronaut.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FeatherParticle.h"
#include "effects/ShowEffect.h"
#include "effects/SpriteQuad.h"
#include "enemies/BulletBolt3.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(Astronaut, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCAstronautOnDamageTaken, Astronaut, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCAstronautOnDeath, Astronaut, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCAstronautAttack, Astronaut, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCAstronautConstruct, Astronaut, RPCEnemyConstruct);

namespace {
constexpr int32_t kAstronautStages = 5;
constexpr int32_t kAstronautPoints = 20000;
constexpr int32_t kAstronautResistantKinds = 128;
constexpr int32_t kAstronautDamageCap = 1000;
constexpr int32_t kAstronautHealthPerPlanet = 250;
constexpr int32_t kAstronautPlanetOffset = 8;
constexpr float kAstronautKnockBack = 6;
constexpr float kAstronautBoltSpeed = 256;
constexpr uint32_t kAstronautBoltColour = 0xFF00FF00;
constexpr int32_t kAstronautArmSegments = 8;
constexpr int32_t kAstronautPlainArmSegments = 4;
constexpr int32_t kAstronautArmAnchor = 4;
// Drop table entries beyond the power-up and the gift: three foods of their own kinds, a drawn food and the
// plain food every astronaut leaves five of.
constexpr int32_t kAstronautFood9Entry = 8;
constexpr int32_t kAstronautFood8Entry = 9;
constexpr int32_t kAstronautFood7Entry = 10;
constexpr int32_t kAstronautDrawnFoodEntry = 15;
constexpr int32_t kAstronautPlainFoodEntry = 16;
constexpr int32_t kAstronautGlassDebris = 8;
constexpr int32_t kAstronautMetalDebris = 7;
constexpr int32_t kAstronautFeatherKind = 3;

// The debris and the sound of each new stage (1 to 4).
struct StageBreak {
    // Given in the astronaut's local coordinates; local2world converts it when the debris is made.
    V3 point;
    int32_t kind;
    int32_t count;
    float dir;
    float spread;
    float scaleA;
    float scaleB;
    const char16_t* sound;
    // Chooses between playGroupSoundAt and playNamedSoundAt for the sound.
    bool soundGroup;
    float pitchA;
    float pitchB;
};
// Indexed by damageStage - 1, so the order of entries is the order of stages, and their number
// must match the range check in onDamageStageChanged.
const StageBreak kAstronautBreaks[] = {
    {V3(0, 20, 0), kAstronautGlassDebris, 8, kHalfPi, kPi, 0.5f, 1.0f, u"glassShatterLight", false, -0.1f, 0.1f},
    {V3(-20, -40, 0), kAstronautMetalDebris, 5, 5 * kPi / 4, kPi, 0.35f, 0.75f, u"explosionMetals", true, -0.1f, 0.1f},
    {V3(20, -40, 0), kAstronautMetalDebris, 5, -kPi / 4, kPi, 0.35f, 0.75f, u"explosionMetals", true, -0.1f, 0.1f},
    {V3(), kAstronautMetalDebris, 10, 0, kTwoPi, 0.5f, 1.0f, u"explosionMetals", true, -0.1f, -0.1f},
};
}  // namespace

Astronaut::Astronaut()
{
    classprop_numDamageStages = kAstronautStages;
    points = kAstronautPoints;
    resistantMask = kAstronautResistantKinds;
    damageCap = kAstronautDamageCap;
    keyEligible = true;
    keyGlowSize = 300.0f;
    autofire.attackIntervalMin = 1.0;
    autofire.attackIntervalMax = 5.0;
    autofire.shotsPerBurst = 3;
    autofire.burstSpacing = 0.25;
    const std::pair<int32_t, float> drops[] = {{CARRIED_POWERUP, 0.1f},        {CARRIED_GIFT, 0.1f},
                                               {kAstronautFood9Entry, 0.025f}, {kAstronautFood8Entry, 1.0f / 30},
                                               {kAstronautFood7Entry, 0.05f},  {kAstronautDrawnFoodEntry, 0.1f}};
    for (const auto& [entry, chance] : drops) {
        dropChance[size_t(entry)] = chance;
        dropCount[size_t(entry)] = 1;
    }
    dropChance[kAstronautPlainFoodEntry] = 1.0f;
    dropCount[kAstronautPlainFoodEntry] = 5;
    const auto* arm = static_cast<const Quad*>(findFrame(u"astronaut5:8"));
    for (Renderable& sprite : armSprites) {
        // Each arm needs a strip of its own because waveArms bends it. The segment count is set
        // before allocateStrip, which is not passed one.
        auto* strip = new SpriteQuad;
        strip->segments = graphicsDetail() != 0 ? kAstronautArmSegments : kAstronautPlainArmSegments;
        strip->copyTextureFrom(*arm);
        strip->allocateStrip();
        strip->setAnchor(kAstronautArmAnchor);
        sprite.setSkin(strip);
        sprite.bOwnsSkin = true;
    }
    // The negative x scale mirrors this arm, so both can use the same frame and the same bend
    // value and still move symmetrically.
    armSprites[0].scale = V3(-1, 1, 1);
    for (Renderable* sprite : {&bodySprite, &armSprites[0], &armSprites[1], &limbSprites[0], &limbSprites[1]}) {
        sprite->bSkipVisibility = true;
        sprite->onXformChanged();
    }
    // Gives the body and limbs their first frames, as only the arms have a skin up to here.
    updateStageLook();
}

void Astronaut::local_construct()
{
    Enemy::local_construct();
    // Planet 0 gives 250 * 8 = 2000 health and planet 4 gives 3000.
    maxHealth = kAstronautHealthPerPlanet * (campaignPlace().planet + kAstronautPlanetOffset);
    setHealth(maxHealth, -1);
    // phase moves the position as well as the look. It is drawn from the role's generator, as the
    // attack heading is, whereas the feathers in local_onDeath use randomFraction.
    phase = THEROLE->random.getF(1.0f);
    // The two circles overlap slightly: this one covers y from -35 to 15, the next from 12 to 44.
    addCollisionCircle(V3(0, -10, 0), 25);
    addCollisionCircle(V3(0, 28, 0), 16);
}

void Astronaut::onXformChanged()
{
    EnemyDamageStage::onXformChanged();
    for (Renderable* sprite : {&bodySprite, &armSprites[0], &armSprites[1], &limbSprites[0], &limbSprites[1]}) {
        // The sprites are plain members, so they follow the astronaut only through this matrix.
        // The base call comes first so that xform is up to date.
        sprite->setParentMatrix(xform);
    }
}

void Astronaut::tick(double time, double dt)
{
    if (navigator) {
        // Ticked first, because the angle and position below are read from it.
        navigator->tick(time, dt);
    }
    phase = wrapPhase(phase + static_cast<float>(dt));
    const float pulse = std::cos(kTwoPi * phase);
    const float s = 1 + pulse / 32;
    // The y scale is the inverse of x, so the drawn area stays the same while s swings between
    // 31/32 and 33/32.
    scale = V3(s, 1 / s, 1);
    if (navigator) {
        rotation.z = drawnAngle(*navigator);
        const float facing = rotation.z + kHalfPi;
        // The position is rebuilt from the navigator each time, so neither the knockback nor the
        // bob of up to 4 units along the facing adds up over ticks.
        position = navigator->position + knockback.value + V3(std::cos(facing), std::sin(facing), 0) * (-4 * pulse);
    }
    // Has to follow the changes to scale, rotation and position, or the sprites would be drawn
    // with the old transform.
    onXformChanged();
    whereShown([&] { waveArms(time, dt, pulse); });
    knockback.tick(time, dt);
    Enemy::tick(time, dt);
}

void Astronaut::waveArms(double time, double dt, float pulse)
{
    // Maps pulse from -1..1 to a bend of about -0.79..0.98.
    const float base = (0.5f * pulse + 0.5f) * 1.7671459f - 0.7853982f;
    // After a hit the fast cosine adds up to 0.25 either way, shrinking as wobble runs out.
    const float bend = base + static_cast<float>(std::cos(64 * time)) * 0.25f * wobble;
    for (Renderable& arm : armSprites) {
        static_cast<SpriteQuad*>(arm.pSkin)->setBend(bend);
    }
    // The limbs turn by an eighth of the bend in opposite directions, to mirror each other.
    limbSprites[0].rotation.z = -0.125f * bend;
    limbSprites[1].rotation.z = 0.125f * bend;
    for (Renderable& limb : limbSprites) {
        limb.onXformChanged();
    }
    // A wobble of 1 is used up in half a second.
    wobble = std::max(0.0f, wobble - 2 * static_cast<float>(dt));
}

void Astronaut::render()
{
    // The order sets the overlap: the body is drawn last of the five and so covers the inner ends
    // of the arms and limbs.
    for (Renderable* sprite : {&armSprites[0], &armSprites[1], &limbSprites[0], &limbSprites[1], &bodySprite}) {
        sprite->render();
    }
    Enemy::render();
}

void Astronaut::showSkin(Renderable& sprite, const std::u16string& frame)
{
    Skin* skin = findFrame(frame);
    // Skips the skin and transform update when the frame is already showing.
    if (skin != sprite.pSkin) {
        sprite.setSkin(skin);
        sprite.onXformChanged();
    }
}

void Astronaut::updateStageLook()
{
    // The tests are thresholds, so the look is right even if a stage is jumped over. Stage 3, for
    // example, shows body frame 1 with both limbs in their damaged frames 5 and 6.
    showSkin(bodySprite, damageStage >= 4 ? u"astronaut5:2" : damageStage >= 1 ? u"astronaut5:1" : u"astronaut5:0");
    showSkin(limbSprites[0], damageStage >= 2 ? u"astronaut5:5" : u"astronaut5:3");
    showSkin(limbSprites[1], damageStage >= 3 ? u"astronaut5:6" : u"astronaut5:4");
}

void Astronaut::onDamageStageChanged()
{
    // Stage 0 has no break entry, and a stage above 4 would read past the table.
    if (damageStage < 1 || damageStage > 4) {
        return;
    }
    const StageBreak& b = kAstronautBreaks[damageStage - 1];
    // Only the debris depends on the detail setting; the sound below plays either way.
    if (graphicsDetail() >= 1) {
        const V3 at = local2world(b.point);
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new DebrisEmitter(b.kind, b.count, at.x, at.y, at.z, b.dir, b.spread, 100, 300, b.scaleA, b.scaleB,
                                     true, 1.0, 0.0);
        });
    }
    if (b.soundGroup) {
        playGroupSoundAt(b.sound, position, b.pitchA, b.pitchB);
    } else {
        playNamedSoundAt(b.sound, position, b.pitchA, b.pitchB);
    }
}

void Astronaut::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    // A killing hit gives no knockback or pluck sound, but the wobble below is set in both cases.
    if (!killed) {
        kickBack(knockback, attacker, hitPosition, position, kAstronautKnockBack);
        playGroupSoundAt(u"chickenPlucks", hitPosition, -0.25f, -0.1f);
    }
    whereShown([&] { wobble = 1.0f; });
}

void Astronaut::local_attack(const V3& from, int32_t)
{
    // The bolt leaves in a random direction, without regard to any target.
    const float heading = THEROLE->random.getF(kTwoPi);
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletBolt3, [&](BulletBolt3& bolt) {
        bolt.launch(from, heading, kAstronautBoltSpeed, 1.0f, kAstronautBoltColour);
    });
    playNamedSoundAt(u"zap8", from, 0, 0);
}

void Astronaut::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(findSheet(u"debrisPanel"), 3, at.x, at.y, at.z, kHalfPi, 3 * kPi / 2, 100, 300,
                                    0.35f, 0.75f, 0, 0, 0xFF808080, 0xFF808080, 0x80FFFFFF, 0x00FFFFFF, 1.5, 0.25);
    });
    // The feathers are extra detail, while the explosion, sound and background shake happen at any
    // setting.
    if (graphicsDetail() >= 1) {
        for (int32_t i = 0; i < 5; ++i) {
            showEffect(&SessionScene::topEffectGroup, [&] {
                // Drawn inside the loop, so each of the five feathers gets its own angle.
                const float angle = kTwoPi * randomFraction();
                return new FeatherParticle(kAstronautFeatherKind, at.x, at.y, at.z, angle, 50 + 50 * randomFraction());
            });
        }
    }
    playNamedSoundAt(u"explosionMedium", at, 0, 0);
    rockBackground(0.05f, 1.0f);
}
