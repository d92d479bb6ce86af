/*
 * Simulates a rock from its construct call to its break-up. Construction draws the shape, the
 * angle and the spin at random and sets the collision circles; netPostReplicate adds the points
 * and the picture. Tick integrates the motion, and on the server checks the rock against the
 * terrain and the view. A rock breaks in two ways: death splits it along its flight, while a hard
 * strike goes through the bounce call and scatters pieces around the surface normal. Both create
 * their pieces, one size smaller, through makePiece.
 */
#include "enemies/IceRock.h"

#include <array>
#include <cmath>
#include <span>

#include "base/EffectSupport.h"
#include "base/LevelDirectory.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "base/VisibilityRefresh.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ShowEffect.h"
#include "effects/SparkBurstEffect.h"
#include "enemies/EnemyLook.h"
#include "enemies/IceRockCalls.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleFloatingCoin.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(IceRock, Enemy);
GAME_REGISTER_OWN_CALL(RPCIceRockOnDeath, IceRock, RPCEnemyOnDeath);

namespace {
constexpr int32_t kIceRockHealth = 10;
constexpr int32_t kIceRockCoinKind = 2;
constexpr float kIceRockCoinSpeedShare = 0.25f;
constexpr int32_t kPointsPerWaveOfPlanet = 10;

struct RockCircle {
    V3 offset;
    float radius;
};
struct SizeLook {
    float scale;
    int32_t points;
    // The spread of the pieces of a split (either side of the flight) and of a shatter (about the normal).
    float splitTurn;
    float shatterSpread;
    // The pitch of the sound of a break.
    float breakPitch;
};
// Indexed by Size. The small row has no spreads because a small rock makes no pieces.
constexpr std::array<SizeLook, 3> kSizes = {{
    {0.25f, 500, 0, 0, 0},
    {0.5f, 1000, kPi / 16, kPi / 8, -0.25f},
    {1.0f, 2000, kPi / 8, kPi / 4, -0.5f},
}};

constexpr RockCircle kChunk0[] = {{V3(0, 0, 0), 62}};
constexpr RockCircle kChunk1[] = {{V3(-4, -12, 0), 58}, {V3(28, 46, 0), 30}};
constexpr RockCircle kChunk2[] = {{V3(4, 6, 0), 50}};
constexpr RockCircle kChunk3[] = {{V3(28, 40, 0), 36}, {V3(-10, 8, 0), 50}, {V3(-20, -48, 0), 25}};
constexpr RockCircle kChunk4[] = {{V3(-30, 50, 0), 28}, {V3(-10, 8, 0), 50}, {V3(38, -48, 0), 30}};
constexpr std::array<std::span<const RockCircle>, IceRock::kChunks> kChunkCircles = {kChunk0, kChunk1, kChunk2, kChunk3,
                                                                                     kChunk4};

// The size indexes the table directly, so it must lie between SIZE_SMALL and SIZE_LARGE; the
// construct call and netReplicate both carry it within those bounds.
const SizeLook& lookOf(int32_t size) { return kSizes[static_cast<size_t>(size)]; }
}  // namespace

IceRock::IceRock()
{
    rockSheet = findSheet(u"iceRocks");
    dropChance[CARRIED_POWERUP] = 1.0f / 60.0f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = 1.0f / 60.0f;
    dropCount[CARRIED_GIFT] = 1;
}

IceRock* IceRock::createPiece() const { return new IceRock; }

void IceRock::construct(int32_t size, const V3& at, float speed, float angle)
{
    RPCIceRockConstruct(this, size, at, speed, angle).invoke();
}

void IceRock::local_constructRock(int32_t size, const V3& at, float speed, float angle)
{
    Enemy::local_construct();
    NetRandom& random = THEROLE->random;
    // The sheet decides how many shapes can be drawn, while circles exist for kChunks of them;
    // with more frames than that, a chunk could be drawn that addChunkCircles treats as fatal.
    chunk = static_cast<int32_t>(random.getI(static_cast<uint32_t>(rockSheet->skins.size())));
    rockSize = size;
    velocity = V3::fromAngle(angle) * speed;
    position = at;
    onXformChanged();
    rotation.z = random.getF(kTwoPi);
    onXformChanged();
    // The quarter turn drawn is shifted down by half, so the spin lies between -45 and 45 degrees
    // per second.
    spin = random.getF(kHalfPi) - kPi / 4;
    SessionWorld* world = SessionWorld::current();
    // rockSize has to be set by now: a medium rock at a zoom factor of 1.2 gets 0.5 * 1.2 = 0.6.
    setScaleXY(lookOf(rockSize).scale * (world ? world->zoomFactor : 1.0f));
    setHealth(kIceRockHealth, -1);
    addChunkCircles();
}

void IceRock::addChunkCircles()
{
    if (chunk < 0 || chunk >= kChunks) {
        VYR_FATAL(u"Unknown chunk");
    }
    for (const RockCircle& circle : kChunkCircles[static_cast<size_t>(chunk)]) {
        addCollisionCircle(circle.offset, circle.radius);
    }
}

void IceRock::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, velocity);
    packet.doPackedIntIn(rockSize, SIZE_SMALL, SIZE_LARGE);
    packet.doPackedIntIn(chunk, 0, kChunks - 1);
    packet.doFloat16(spin);
}

void IceRock::netPostReplicate()
{
    Enemy::netPostReplicate();
    const SessionWorld* world = SessionWorld::current();
    // A large rock with a waveInPlanet of 7 is worth 2000 + 10 * 7 = 2070 points.
    points = lookOf(rockSize).points + kPointsPerWaveOfPlanet * (world ? world->waveInPlanet : 0);
    // The cast turns a negative chunk into a huge index, so this one test covers both ends of the
    // range.
    if (static_cast<size_t>(chunk) < rockSheet->skins.size()) {
        setSkin(rockSheet->skins[static_cast<size_t>(chunk)]);
        onXformChanged();
    }
}

void IceRock::tick(double time, double dt)
{
    const auto step = static_cast<float>(dt);
    // The velocity changes before the position uses it: in a single step of 0.5 s a rock at rest
    // first reaches a speed of 32 and then falls 16 units.
    velocity.y -= kGravity * step;
    position += velocity * step;
    rotation = V3(0, 0, rotation.z + spin * step);
    onXformChanged();
    {
        ServerOnlyScope scope;
        const SessionWorld* world = SessionWorld::current();
        if (!scope.skip) {
            server_meetTerrain();
        }
        if (!scope.skip && world && isLeavingView(*this, velocity, world->visibleRect)) {
            bPendingDelete = true;
        }
    }
    Enemy::tick(time, dt);
}

void IceRock::server_meetTerrain()
{
    const LevelDirectory* level = LevelDirectory::current();
    V3 normal;
    // A rock that touches the terrain while moving away from it is left alone.
    if (!level || !level->findTerrainNormal(position, normal) || velocity.dot(normal) >= 0) {
        return;
    }
    // With an upward normal, a velocity of (30, -40) has a speed of exactly 50 and the rock just
    // goes; (60, -80) has 100 and shatters it.
    if (velocity.length() > kShatterSpeed) {
        bounce(position, velocity, std::atan2(normal.y, normal.x));
    }
    bPendingDelete = true;
}

void IceRock::makePiece(const V3& at, float speed, float angle) const
{
    // Callers must make sure the rock is above SIZE_SMALL, or the size would be -1, outside what
    // the construct call carries.
    const int32_t size = rockSize - 1;
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyGroup), createPiece(),
                  [&](IceRock& piece) { piece.construct(size, at, speed, angle); });
}

void IceRock::bounce(const V3& at, const V3& strikeVelocity, float normalAngle)
{
    RPCIceRockBounce(this, at, strikeVelocity, normalAngle).invoke();
}

void IceRock::local_bounce(const V3& at, const V3& strikeVelocity, float normalAngle)
{
    if (rockSize > SIZE_SMALL) {
        NetRandom& random = THEROLE->random;
        // getI(2) gives 0 or 1, so there are two or three pieces. A large rock striking at 100
        // throws them at 50, each within 45 degrees of the normal.
        const auto pieces = 2 + static_cast<int32_t>(random.getI(2));
        const float speed = 0.5f * strikeVelocity.length();
        const float spread = lookOf(rockSize).shatterSpread;
        for (int32_t i = 0; i < pieces; ++i) {
            makePiece(at, speed, normalAngle + (random.getF(2) - 1) * spread);
        }
    }
    if (rockSize == SIZE_LARGE) {
        playNamedSoundAt(u"impactRockLarge", at, -0.25f, 0);
        whereShown([] {
            if (SessionWorld* world = SessionWorld::current()) {
                world->local_setBackgroundTransition(0.05f, 1.0f);
            }
        });
    } else if (rockSize == SIZE_MEDIUM) {
        playNamedSoundAt(u"impactRockMedium", at, 0, 0);
    } else {
        playGroupSoundAt(u"rocks", at, 0, 0);
    }
}

void IceRock::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_dropCoin();
            server_split();
        }
    }
    const V3 at = position;
    const float s = scale.x;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new SparkBurstEffect(10, at.x, at.y, at.z, 50 * s, 200 * s, 0, kTwoPi, 0, 1.5f * s, 1.0);
    });
    const float q = lookOf(rockSize).breakPitch;
    playGroupSoundAt(u"rocks", at, q, q + 0.1f);
}

void IceRock::server_split()
{
    if (rockSize <= SIZE_SMALL) {
        return;
    }
    // Unlike a shatter, a split keeps the speed, cut to a whole number: a large rock flying
    // straight up at 130.7 leaves pieces at 130, heading 67.5 and 112.5 degrees.
    const float flight = std::atan2(velocity.y, velocity.x);
    const float speed = std::trunc(velocity.length());
    const float turn = lookOf(rockSize).splitTurn;
    makePiece(position, speed, flight - turn);
    makePiece(position, speed, flight + turn);
}

void IceRock::server_dropCoin()
{
    if (dropsCoin && rockSize == SIZE_LARGE) {
        // A rock killed at a speed of 120 passes 30 for the coin.
        CollectibleFloatingCoin::releaseAgainstTravel(kIceRockCoinKind, position,
                                                      kIceRockCoinSpeedShare * velocity.length());
    }
}
