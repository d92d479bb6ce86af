/*
 * Carries the hull of a flying boss: its front and back layers, engine sound, damage effects and a
 * set of numbered attacks. local_attack first works out where the cannons and the mouth are in the
 * world at that moment, then calls the method for the requested attack. Headings start from
 * firingDirection, which follows angleOffset; the face signs choose the edges of the view that
 * feathers and chicks use, and aimOffsets tie the warning beams to the volley. Bullets go into the
 * world's enemy bullet group, while feathers and minions become children of the boss.
 */
#include "enemies/BossHenterprise.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/DebrisEmitter.h"
#include "effects/EnergyPullEffect.h"
#include "effects/ExplosionBurst.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "effects/SparkBurstEffect.h"
#include "enemies/BossHenterpriseBack.h"
#include "enemies/BulletBolt4.h"
#include "enemies/BulletElectricityArcBeam1.h"
#include "enemies/BulletEnergyBall.h"
#include "enemies/BulletTaperPink.h"
#include "enemies/ChickMinion.h"
#include "enemies/ChickenMetalMinion.h"
#include "enemies/Egg5.h"
#include "enemies/EnemyLook.h"
#include "enemies/FeatherVariant.h"
#include "enemies/WarningBeams.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezierWobble.h"
#include "objects/NavRemoveOwner.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossHenterprise, EnemyGroupDamageStage);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseOnDamageTaken, BossHenterprise, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseOnDeath, BossHenterprise, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseAttack, BossHenterprise, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseConstruct, BossHenterprise, RPCEnemyConstruct);

namespace {

constexpr int32_t kDebugDrawFlag = 0x100;
constexpr int32_t kDebugDrawAlpha = 64;
constexpr int32_t kResistantKinds = 8;

// Cannon i of the right side, in the hull picture; the left side mirrors them.
constexpr float kCannonX[BossHenterprise::kCannonsPerSide] = {165, 214, 263, 312};
constexpr float kCannonY[BossHenterprise::kCannonsPerSide] = {-210, -193, -176, -160};
constexpr float kUpperMouthY = -225;
constexpr float kLowerMouthY = -190;
// The ellipse minions and bolts leave the mouth from.
constexpr float kMouthCentreY = -90;
constexpr float kMouthHalfWidth = 200;
constexpr float kMouthHalfHeight = 100;

// The fan minions and bolts leave the mouth in: ±0.16π around the firing direction.
constexpr float kMouthFan = 0.32f * kPi;

constexpr uint32_t kHitBurstColour = 0xFFC00000;
constexpr uint32_t kDarkSmoke = 0x80000080;
constexpr uint32_t kSmoke = 0xFF0000FF;
constexpr uint32_t kFire = 0x8000FFFF;
constexpr uint32_t kStageSparks = 0xFF0080FF;
constexpr int32_t kStageBlasts = 6;

constexpr uint32_t kChargeInner = 0xC0F34E42;
constexpr uint32_t kChargeOuter = 0xC0FEA85D;
constexpr uint32_t kMouthFlare = 0xFFFEA85D;
constexpr uint32_t kCannonFlare = 0xFFFF99FF;
constexpr uint32_t kWarningColour = 0xFFFF99FF;
constexpr uint32_t kBoltTint = 0xFF0080FF;

constexpr int32_t kFeathers = 20;
constexpr int32_t kSwarm = 4;
constexpr int32_t kBolts = 8;
constexpr float kMinionSpeed = 300;
constexpr float kMinionWobble = 20;
constexpr double kMinionWobbleRate = kPi;
constexpr float kMinionTurn = 0.25f;
constexpr float kMinionTangent = 400;
constexpr int32_t kChickenBodyFrames = 48;

// The lightning holds for 4 s and flashes in and out over its first and last twentieth.
constexpr double kLightningRate = 0.25;
constexpr double kLightningFade = 0.05;
// A tapered beam opens to π/16, lives 1 s and eases over its first and last quarter.
constexpr float kTaperSpread = kPi / 16;
constexpr double kTaperRate = 1.0;
constexpr double kTaperFade = 0.25;
// The energy ball turns at most π/8 from the firing direction towards its target.
constexpr float kBallMaxTurn = kPi / 8;
constexpr float kBallSpeed = 256;
constexpr float kBallScale = 4;
constexpr uint32_t kBallColour = 0xFFFFFFFF;

// A zoom of 0 counts as 1, because scaling the hull or an effect by 0 would make it vanish.
float zoomFactor()
{
    const float zoom = BossHenterprise::world().zoomFactor;
    return zoom != 0 ? zoom : 1.0f;
}

// A minion's path: wobbling from the mouth to a point beyond the view, where it is removed.
void sendAlong(Enemy& minion, const V3& from, const V3& fromTangent, const V3& to, const V3& toTangent)
{
    const float phase = THEROLE->random.getF(kTwoPi);
    auto* path = createRegistered<NavGotoBezierWobble>(nullptr, [&](NavGotoBezierWobble& command) {
        command.setParameters(kMinionSpeed, false, kMinionWobble, kMinionWobbleRate, phase, kMinionTurn);
        command.addPoint(from, fromTangent);
        command.addPoint(to, toTangent);
    });
    minion.navigator->appendCommand(path);
    // Queued behind the path, so the minion is removed once it has arrived; without it minions
    // would pile up out of view.
    minion.navigator->appendCommand(createRegistered<NavRemoveOwner>(nullptr, [](NavRemoveOwner&) {}));
}

}  // namespace

SessionWorld& BossHenterprise::world()
{
    SessionWorld* w = SessionWorld::current();
    VYR_CHECK(w != NULL);
    return *w;
}

// Picks one of two effect groups by the lowest bit of a local random number. The caller runs only
// where the boss is shown, so drawing from THEROLE->random here would advance that generator on
// some peers and not on others.
SessionScene::Group SessionScene::*BossHenterprise::pickBlastGroup()
{
    return (localRandom() & 1) == 0 ? kEffects : kLowerEffects;
}

BossHenterprise::BossHenterprise()
{
    countsForStatistics = true;
    isPrimary = true;
    // Feathers and minions are children of the boss; drawing them first puts them behind the hull,
    // so minions seem to come out from under it.
    drawChildrenFirst = true;
    // Minions come and go while the boss fights on, so a group without members must not be
    // removed.
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = 1;
    resistantMask = kResistantKinds;
    frontSprite = findFrame(u"bossHenterpriseFront:0");
    setSkin(frontSprite);
    if (vyr->hasEngineFlag(kDebugDrawFlag)) {
        color = withAlpha(color, kDebugDrawAlpha);
    }
}

BossHenterprise::~BossHenterprise()
{
    {
        ServerOnlyScope scope;
        // The back layer is a child of the world's particle group, not of the boss, so it has to
        // be marked for deletion here. The server does that; dropping the link and stopping the
        // sound lie outside the scope and are not limited to it.
        if (!scope.skip && backLayer.get()) {
            backLayer.get()->bPendingDelete = true;
        }
    }
    backLayer.set(nullptr);
    engineSound.stop(0.25);
}

// With angleOffset 0 this is straight down; an offset of π/2 gives 0, which points right.
float BossHenterprise::firingDirection() const { return angleOffset - kHalfPi; }

void BossHenterprise::local_construct()
{
    Enemy::local_construct();
    auto* back = new BossHenterpriseBack;
    registerNewObject(back);
    world().particleGroup->local_addChild(back);
    backLayer.set(back);
    setScaleXY(zoomFactor());
    navigator->setOrientation(Navigator::ORIENT_NONE);
    // rimPoint uses the same centre and radius, so the damage blasts sit on the edge of this
    // circle.
    addCollisionCircle(V3(0, kHullCentreY, 0), kHullRadius);
}

void BossHenterprise::netReplicate(Packet& packet)
{
    EnemyGroupDamageStage::netReplicate(packet);
    BossHenterpriseBack* back = static_cast<BossHenterpriseBack*>(backLayer.get());
    ReplicatedArguments::carryReference(packet, back);
    wire::Raw::carry(packet, angleOffset);
    packet.doPackedInt(cannonCounter);
    // A face sign has to stay within -1..1, the range it is packed for; 0 is valid and takes that
    // axis out of the edge choice in pointBeyondEdge.
    wire::PackedIn<-1, 1>::carry(packet, faceSignX);
    wire::PackedIn<-1, 1>::carry(packet, faceSignY);
    for (int32_t i = 0; i < 4; ++i) {
        ReplicatedArguments::carryHalf(packet, aimOffsets[size_t(i)]);
    }
    if (!packet.bWriting && !packet.failed()) {
        backLayer.set(back);
    }
}

void BossHenterprise::netPostReplicate()
{
    EnemyGroupDamageStage::netPostReplicate();
    // The sound is given a position, so it starts after the base call has finished with the
    // replicated data.
    engineSound.play(FIND_RESOURCE(Sound, u"engineHenterprise"), position.x, position.y, position.z, 1.0f, 1.0f, 1.0);
}

void BossHenterprise::tick(double time, double dt)
{
    EnemyGroupDamageStage::tick(time, dt);
    if (auto* back = static_cast<Renderable*>(backLayer.get())) {
        // Copied after the base tick, so the back layer does not trail a move made there by a
        // frame. The fields are written directly, which is why onXformChanged follows.
        back->position = position;
        back->rotation = rotation;
        back->onXformChanged();
    }
    ClientOnlyScope scope;
    if (!scope.skip) {
        revEngine();
    }
}

void BossHenterprise::revEngine()
{
    if (!engineSound.channel || !navigator) {
        return;
    }
    // The engine runs at full pitch while a navigator command is active and at 0.75 when there is
    // none. engineRevved remembers the last choice, so the pitch is set on a change and not on
    // each tick.
    const bool moving = navigator->activeCommand() != nullptr;
    if (moving != engineRevved) {
        engineSound.setPitch(moving ? 1.0f : 0.75f, 1.0);
        engineRevved = moving;
    }
}

void BossHenterprise::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyGroupDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    if (graphicsDetail() > 0) {
        showEffect(kEffects, [&] {
            return new ExplosionBurst(1, hitPosition.x, hitPosition.y, hitPosition.z, 0, 20.0f, 0, kTwoPi, 0.5f, 1.0f,
                                      kHitBurstColour, 1.0, 2.0);
        });
    }
    if (!killed) {
        playNamedSoundAt(u"explosionSmall", hitPosition, -0.4f, 0);
    }
}

// Half the arc that blows up: 0.2 × 90 = 18 degrees when the hull faces sideways, otherwise 0.35 ×
// 90 = 31.5 degrees.
float BossHenterprise::rimHalfArc() const { return (faceSignX != 0 ? 0.2f : 0.35f) * kHalfPi; }

// The angle is in the hull's own frame, so 3π/2 is its underside however the boss is turned.
V3 BossHenterprise::rimPoint(float angle)
{
    return local2world(V3(kHullRadius * std::cos(angle), kHullRadius * std::sin(angle) + kHullCentreY, 0));
}

void BossHenterprise::onDamageStageChanged()
{
    whereShown([this] {
        const float h = rimHalfArc();
        for (int32_t i = 0; i < kStageBlasts; ++i) {
            // The blasts spread evenly over the arc, both ends included: with h = 31.5 degrees
            // they lie at 238.5, 251.1 and so on up to 301.5. The division needs kStageBlasts to
            // be above 1.
            const float a = 3 * kHalfPi - h + float(i) / float(kStageBlasts - 1) * 2 * h;
            VyrBase* group = world().*pickBlastGroup();
            // One draw sizes the whole blast, so its smoke, sparks and particle count grow
            // together: r = 0.5 gives a count of 7, with 350 for the smoke and 600 for the sparks.
            const float r = randomFraction();
            const V3 p = rimPoint(a);
            const float d = angleOffset + a;
            const int32_t count = int32_t(5 * r + 5);
            group->addChild(ExplosionEmitter::createSmokeAndExplosion(count, p.x, p.y, p.z, 10.0f, 300 * r + 200, d,
                                                                      kPi / 4, 1.0f, 4 * r + 4, kDarkSmoke, kSmoke,
                                                                      kFire, nullptr, nullptr, nullptr, 0.75, 1.5));
            group->addChild(
                new SparkBurstEffect(count, p.x, p.y, p.z, 100.0f, 400 * r + 400, d, kPi, kStageSparks, 4.0f, 2.0));
            group->addChild(
                new DebrisEmitter(kMetalDebris, 4, p.x, p.y, p.z, d, kHalfPi, 300, 600, 1.0f, 2.0f, false, 0.5, 0));
        }
        playNamedSoundAt(u"explosionBoss", position, -0.5f, -0.5f);
        playStream(FIND_RESOURCE(SoundStream, u"soundSuspense"));
    });
    world().setBackgroundTransition(0.05f, 1.0f);
}

void BossHenterprise::local_onDeath(GameObject* attacker)
{
    EnemyGroupDamageStage::local_onDeath(attacker);
    logBossBeaten();
    // Eggs, bolts, beams and the energy ball live in this group; feathers and minions do not,
    // being children of the boss.
    world().enemyBulletGroup->local_deleteChildren();
}

// Turns a point of the hull picture, measured from the skin's origin, into world space, so muzzles
// follow the boss's transform. Without a skin no origin is added.
V3 BossHenterprise::hullPoint(float x, float y)
{
    const V3 origin = pSkin ? pSkin->origin : V3();
    return local2world(origin + V3(x, y, 0));
}

// The angle is measured from the firing direction. At 0 the point is (0, -190), the lower mouth;
// at 0.16π, the end of the fan, it is about (96, -178).
V3 BossHenterprise::mouthLaunchPoint(float a)
{
    return hullPoint(kMouthHalfWidth * std::cos(a - kHalfPi), kMouthHalfHeight * std::sin(a - kHalfPi) + kMouthCentreY);
}

BossHenterprise::Muzzles BossHenterprise::muzzles()
{
    Muzzles m;
    for (int32_t i = 0; i < kCannonsPerSide; ++i) {
        // Slots 0..3 hold the left side and 4..7 the right, innermost cannon first; warningBeams
        // and taperVolley count on this layout.
        m.cannonPoints[size_t(i)] = hullPoint(-kCannonX[i], kCannonY[i]);
        m.cannonPoints[size_t(kCannonsPerSide + i)] = hullPoint(kCannonX[i], kCannonY[i]);
    }
    m.upperMouth = hullPoint(0, kUpperMouthY);
    m.lowerMouth = hullPoint(0, kLowerMouthY);
    return m;
}

// Gives a point past the edge the face signs name. In a centred view of 1000 by 800 with factors
// 0.55 and 0.575, signs (0, 1) give (along, 460), 60 above the top edge, and signs (1, 0) give
// (550, across). So the first value spreads points along x and the second along y.
V3 BossHenterprise::pointBeyondEdge(float along, float across, float edgeFactorX, float edgeFactorY) const
{
    const WorldRect r = world().getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    return V3(edgeFactorX * w * float(faceSignX) + float(faceSignY) * along,
              edgeFactorY * h * float(faceSignY) + float(faceSignX) * across, 0);
}

// The attacks that take the passed position use it as the place of their sound; launch points come
// from the hull's own transform. An unknown attack number does nothing.
void BossHenterprise::local_attack(const V3& from, int32_t parameter)
{
    const Muzzles m = muzzles();
    switch (parameter) {
    case ATTACK_CHARGE_WARNING:
        chargeWarning(m);
        break;
    case ATTACK_LIGHTNING:
        lightning(m);
        break;
    case ATTACK_FEATHER_STORM:
        featherStorm();
        break;
    case ATTACK_EGG_PAIR:
        eggPair(m, from);
        break;
    case ATTACK_BOLT_FAN:
        boltFan(from);
        break;
    case ATTACK_CHICK_SWARM:
        chickSwarm(from);
        break;
    case ATTACK_CHICKEN_SWARM:
        chickenSwarm(from);
        break;
    case ATTACK_STAGGERED_WARNING:
        warningBeams(m, 1.0, 0.25);
        break;
    case ATTACK_TAPER_PAIR:
        taperPair(m);
        break;
    case ATTACK_FULL_WARNING:
        warningBeams(m, 2.0, 0);
        break;
    case ATTACK_TAPER_VOLLEY:
        taperVolley(m);
        break;
    case ATTACK_ENERGY_BALL:
        cannonShot(m);
        break;
    default:
        break;
    }
}

void BossHenterprise::chargeWarning(const Muzzles& m)
{
    showEffect(kEffects, [&] {
        return new EnergyPullEffect(m.upperMouth.x, m.upperMouth.y, m.upperMouth.z, 4.0f, UColor(kChargeInner),
                                    UColor(kChargeOuter), 6.0, 1.0, 3.0);
    });
    playNamedSoundAt(u"chargeWarning2", position, 0, 0);
}

void BossHenterprise::lightning(const Muzzles& m)
{
    addRegistered(world().enemyBulletGroup, new BulletElectricityArcBeam1, [&](BulletElectricityArcBeam1& arc) {
        arc.launch(this, m.lowerMouth, firingDirection(), kLightningRate, kLightningFade);
    });
    const float size = 6 * zoomFactor();
    showEffect(kEffects, [&] {
        return new FlareEffect(findFrame(u"flareBig:0"), m.upperMouth.x, m.upperMouth.y, m.upperMouth.z, kMouthFlare,
                               size, 0.25);
    });
    world().setBackgroundTransition(0.02f, 5.0f);
}

void BossHenterprise::featherStorm()
{
    const WorldRect r = world().getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    for (int32_t i = 0; i < kFeathers; ++i) {
        NetRandom& random = THEROLE->random;
        // Each draw has its own statement because C++ leaves the order in which call arguments are
        // evaluated open; inside one call the numbers could be handed out differently from build
        // to build.
        const float v = random.getF(0.65f) + 0.35f;
        const float across = random.getF(0.9f * w) - 0.45f * w;
        const float along = random.getF(0.9f * h) - 0.45f * h;
        const float speed = random.getF(150) + 100;
        // The edge factors exceed 0.5, half the view, so the feathers start outside it.
        const V3 start = pointBeyondEdge(across, along, 0.55f, 0.575f);
        addRegistered(this, new FeatherVariant, [&](FeatherVariant& feather) {
            feather.construct(start, speed, firingDirection(), zoomFactor() * v, 0);
        });
    }
}

void BossHenterprise::eggPair(const Muzzles& m, const V3& soundAt)
{
    // In C++ -1 % 4 is -1, so 4 is added before the second remainder to keep the result in 0..3.
    // The counter moves on after it is read, which is why taperPair subtracts 1 to get the same
    // number: 5 gives 1 here, and 6 - 1 gives 1 there.
    const int32_t c = ((cannonCounter % 4) + 4) % 4;
    ++cannonCounter;
    const float heading = firingDirection();
    for (int32_t k = 0; k < 2; ++k) {
        const V3 p = m.cannonPoints[size_t(c + k)];
        addRegistered(world().enemyBulletGroup, new Egg5,
                      [&](Egg5& egg) { egg.launch(p, heading, 200.0f, 5.0f, false); });
        showEffect(kLowerEffects, [&] {
            return new SparkBurstEffect(3, p.x, p.y, p.z, 100.0f, 200.0f, heading, kPi / 4, 0xFFFFFFFF, 0.4f, 2.0);
        });
        playNamedSoundAt(u"tubePop", soundAt, 0.25f, 0.25f);
    }
}

void BossHenterprise::boltFan(const V3& soundAt)
{
    for (int32_t k = 0; k < kBolts; ++k) {
        // Dividing by nine leaves a gap at either end of the fan: the bolts lie 6.4 degrees apart,
        // from -22.4 to 22.4 off the firing direction.
        const float a = float(k + 1) / float(kBolts + 1) * kMouthFan - kMouthFan / 2;
        const V3 from = mouthLaunchPoint(a);
        addRegistered(world().enemyBulletGroup, new BulletBolt4, [&](BulletBolt4& bolt) {
            bolt.launch(from, angleOffset + a - kHalfPi, 256.0f, 2.0f, kBoltTint);
        });
        playNamedSoundAt(u"zap9", soundAt, 0, 0);
    }
}

void BossHenterprise::chickSwarm(const V3& soundAt)
{
    const WorldRect r = world().getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    for (int32_t i = 0; i < kSwarm; ++i) {
        NetRandom& random = THEROLE->random;
        const float across = random.getF(w) - w / 2;
        const float along = random.getF(h) - h / 2;
        const float a = random.getF(1.0f) * kMouthFan - kMouthFan / 2;
        const float turn = rotation.z + a - kHalfPi;
        // The factor of -1 mirrors the edge point through the centre, so the chicks head for the
        // side opposite the one the face signs name: for signs (0, 1) the target lies below the
        // view.
        const V3 target = pointBeyondEdge(across, along, 0.55f, 0.575f) * -1.0f;
        const V3 from = mouthLaunchPoint(a);
        const V3 tangent(kMinionTangent * std::cos(turn), kMinionTangent * std::sin(turn), 0);
        auto* chick = addRegistered(this, new ChickMinion, [](ChickMinion& minion) { minion.construct(); });
        sendAlong(*chick, from, tangent, target, tangent);
    }
    playNamedSoundAt(u"zap5", soundAt, 0, 0);
}

void BossHenterprise::chickenSwarm(const V3& soundAt)
{
    const WorldRect r = world().getVisibleRect();
    constexpr float kMargin = 50;
    for (int32_t i = 0; i < kSwarm; ++i) {
        NetRandom& random = THEROLE->random;
        const float a = random.getF(1.0f) * kMouthFan - kMouthFan / 2;
        const float turn = angleOffset + a - kHalfPi;
        // A draw of 0 to 3π/2 less 3π/4 gives ±135 degrees around the firing direction, so no exit
        // heading falls in the quarter behind the boss.
        const float theta = firingDirection() + random.getF(3 * kHalfPi) - 3 * kPi / 4;
        // The rectangle is 50 units larger than the view on each side, so the path ends, and the
        // chicken is removed, beyond the edge.
        const V3 edge =
            pointOnRectEdge(0, 0, 0, theta, r.left - kMargin, r.top + kMargin, r.right + kMargin, r.bottom - kMargin);
        const V3 from = mouthLaunchPoint(a);
        auto* chicken =
            addRegistered(this, new ChickenMetalMinion, [](ChickenMetalMinion& minion) { minion.construct(); });
        chicken->setBodySkin(2, int32_t(random.getI(kChickenBodyFrames)));
        chicken->setFaceSkin(3);
        chicken->setTurnMode(2);
        sendAlong(*chicken, from, V3(std::cos(turn), std::sin(turn), 0) * kMinionTangent, edge,
                  V3(std::cos(theta), std::sin(theta), 0) * kMinionTangent);
    }
    playNamedSoundAt(u"zap5", soundAt, 0, 0);
}

void BossHenterprise::warningBeams(const Muzzles& m, double life, double stagger)
{
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t i = 0; i < kCannonsPerSide; ++i) {
            // Cannon i on side s is point 4s + i and uses offset 2i + s: s = 1, i = 2 gives point
            // 6 and offset 5. taperVolley pairs them the same way, so its beams follow these lines
            // while the offsets and the hull stay unchanged. The stagger works from the inner
            // cannons outwards: 0, 0.25, 0.5 and 0.75 s.
            showWarningBeam(this, m.cannonPoints[size_t(kCannonsPerSide * s + i)],
                            firingDirection() + aimOffsets[size_t(2 * i + s)], kWarningColour, life,
                            stagger * double(i), WarningSpan::SCREEN_WIDTH);
        }
    }
}

void BossHenterprise::taperPair(const Muzzles& m)
{
    const int32_t c = ((cannonCounter - 1) % 4 + 4) % 4;
    for (int32_t k = 0; k < 2; ++k) {
        taperBeam(m.cannonPoints[size_t(c + k)], firingDirection() + aimOffsets[size_t(2 * c + k)]);
    }
}

void BossHenterprise::taperVolley(const Muzzles& m)
{
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t i = 0; i < kCannonsPerSide; ++i) {
            taperBeam(m.cannonPoints[size_t(kCannonsPerSide * s + i)],
                      firingDirection() + aimOffsets[size_t(2 * i + s)]);
        }
    }
}

void BossHenterprise::taperBeam(const V3& cannon, float heading)
{
    addRegistered(world().enemyBulletGroup, new BulletTaperPink, [&](BulletTaperPink& beam) {
        beam.launch(this, cannon, heading, kTaperSpread, kTaperRate, kTaperFade);
    });
    const float size = 3 * zoomFactor();
    showEffect(kEffects, [&] {
        return new FlareEffect(findSheet(u"flareSmall")->skins.front(), cannon.x, cannon.y, cannon.z, kCannonFlare,
                               size, 1.0);
    });
}

void BossHenterprise::cannonShot(const Muzzles& m)
{
    {
        // The braces end the server-only scope before the sound and the background change, which
        // clients get too, even when no ball was fired.
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_fireEnergyBall(m.lowerMouth);
        }
    }
    playNamedSoundAt(u"henterpriseCannon", position, 0, 0);
    world().setBackgroundTransition(0.1f, 1.0f);
}

void BossHenterprise::server_fireEnergyBall(const V3& from)
{
    // The target is drawn from the server's own generator, so the ball is made here alone and reaches the clients
    // as a spawned object. Without a player's ship there is nothing to aim at and no ball.
    const GameObject* ship = randomPlayersShip();
    if (!ship) {
        return;
    }
    // limitedTurnTowards gives a turn and not a heading, hence the sum. A ship 10 degrees off is
    // aimed at exactly; one 40 degrees off gets the limit of 22.5.
    const float heading = firingDirection() + limitedTurnTowards(firingDirection(), from, ship->position, kBallMaxTurn);
    addRegistered(world().enemyBulletGroup, new BulletEnergyBall,
                  [&](BulletEnergyBall& ball) { ball.launch(from, heading, kBallSpeed, kBallScale, kBallColour); });
}
