/*
 * Runs the tentacle's states and turns one number, the extension, into its place, the bend of its
 * mesh and its death bursts. A tick works out the extension, lets the server change state, bends
 * the mesh, places the root and lets the server remove the tentacle, in that order. On entering a
 * state the server sends the start and target of the extension's run, which later ticks follow
 * from the time in the state or by easing. Binding to the level object supplies the settings,
 * picture and path that the circles and the mesh are built from.
 */
#include "enemies/Tentacle.h"

#include <algorithm>
#include <cmath>

#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "base/VisibilityRefresh.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/TravelWithBraking.h"
#include "effects/AirBubbleEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/MeshSkin.h"
#include "effects/ShowEffect.h"
#include "effects/TentacleMesh.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "enemies/TentacleCalls.h"
#include "enemies/TentacleSite.h"
#include "media/Quad.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezier.h"

VYR_REGISTER(Tentacle, Enemy);
GAME_REGISTER_OWN_CALL(RPCTentacleOnDamageTaken, Tentacle, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCTentacleOnDeath, Tentacle, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCTentacleOnStateChange, Tentacle, RPCGameObjectStateChange);

namespace {
// The mesh is bent with no limit on how far beyond the path's ends it reaches.
constexpr float kUnlimited = 999999;
// A level's odd sizes must not make the chain of circles or of death bursts endless.
constexpr int32_t kMostPieces = 128;
// Bursts along the body when it dies, this far apart.
constexpr float kBurstSpacing = 75;
}  // namespace

Tentacle::Tentacle()
{
    points = 50000;
    // The tentacle owns the mesh it builds, not the shared debug marker an enemy starts with while debug drawing
    // is on: destroying that with the first tentacle left every enemy made after it drawing a freed picture.
    setSkin(nullptr);
    bOwnsSkin = true;
}

void Tentacle::construct(int32_t editorUID) { RPCTentacleConstruct(this, editorUID).invoke(); }

// The settings and the path must be in place before the circles, which are laid out from the
// picture's width, the path's length and the scaling. copyPathTo appends, so the path has to be
// empty here. Pain is counted from full health, so the first flinch weighs the damage taken since
// construction.
void Tentacle::local_constructTentacle(int32_t editorUID)
{
    Enemy::local_construct();
    editorObject.bind(editorUID);
    readDefinition();
    if (const TentacleSite* site = editorObject.as<TentacleSite>()) {
        site->copyPathTo(path);
    }
    healthAtLastPain = kHealth;
    setHealth(kHealth, -1);
    addBodyCircles();
    local_gotoState(TENTACLE_WAIT, 0);
}

// Without a tentacle site the defaults stay and refQuad stays null, and then neither circles nor a
// mesh are made. Only a pointer to the picture is kept, not a copy.
void Tentacle::readDefinition()
{
    if (const TentacleSite* site = editorObject.as<TentacleSite>()) {
        definition = site->tentacleDefinition();
        refQuad = site->referenceQuad();
        appearDistance = site->appearDistance();
        disappearDistance = site->disappearDistance();
    }
}

// A peer can send a path without segments; it has no points, so the tentacle stays at its root.
V3 Tentacle::pathPoint(float distance) const
{
    if (path.isEmpty()) {
        return V3();
    }
    return path.evaluate(distance, nullptr, true, true);
}

// Circles along the tentacle's own x axis from near its tip (+W/2) to exactly its root (-W/2), growing towards
// the middle; they are fixed in the tentacle's frame and do not follow the bend.
void Tentacle::addBodyCircles()
{
    const float w = refQuad ? refQuad->width : 0;
    const float length = path.totalLength;
    const float s = definition.overallScaling;
    if (w <= 0 || length <= 0 || s <= 0) {
        return;
    }
    // k turns path units into units along the picture, while the radii stay in path units. With w
    // 512, length 1024 and scaling 1, k is 0.5 and x starts at 246; the first half step gives
    // 243.5, r goes from 5 to 9 and is shaped to about 9.6, and the second half step puts the
    // circle at about 238.7.
    const float k = w / length;
    float x = w / 2 - 20 * k;
    float r = 5.0f;
    bool last = false;
    for (int32_t made = 0; !last && made < kMostPieces; ++made) {
        // Stepping by the old radius here and by the new one below makes neighbouring circles just
        // touch along the path.
        x -= k * r;
        r = std::min(r + 4 * s, 30 * s);
        const float u = std::clamp((x + w / 2) / w, 0.0f, 1.0f);
        // The factor is 1 at the tip, 1.875 in the middle and 0.75 at the root, so a radius of 30
        // becomes 56.25 halfway. The shaped radius is carried into the next round, where the cap
        // applies again.
        r *= std::sin(kPi * u) + 0.25f * u + 0.75f;
        x -= k * r;
        // The circle that oversteps the root, or the last one allowed, is moved onto the root and
        // ends the loop, so the root is covered even when the chain is cut short.
        if (x < -w / 2 || made + 1 == kMostPieces) {
            x = -w / 2;
            last = true;
        }
        addCollisionCircle(V3(x, 0, 0), r);
    }
}

// The order of these steps is the packet's layout, so both ends must agree on it. The current
// value is carried in its own right because moveExtension writes it directly, past the
// interpolation's own ticking.
void Tentacle::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carryScriptState(packet, *this);
    editorObject.carry(packet);
    path.netReplicate(packet);
    retraction.netReplicate(packet);
    packet.doFloat16(retraction.value);
}

// The settings and the picture are not in the packet; they are read again from the level object
// first, because the mesh needs them.
void Tentacle::netPostReplicate()
{
    Enemy::netPostReplicate();
    readDefinition();
    buildMesh();
}

void Tentacle::buildMesh()
{
    if (!refQuad) {
        return;
    }
    // A rebuild replaces the owned mesh, so the old one is destroyed here and its pointer cleared
    // before the new one is set.
    if (pSkin) {
        pSkin->destroy();
        pSkin = nullptr;
    }
    auto* skin = new MeshSkin;
    TentacleMesh::buildTentacleSkin(*skin, *refQuad, path.totalLength, definition.overallScaling,
                                    definition.bTexFlipHorizontal, definition.bTexFlipVertical,
                                    definition.bTexRotate90);
    if (!path.isEmpty()) {
        skin->bendAlongPath(path, 0, path.totalLength, -kUnlimited, kUnlimited);
    }
    setSkin(skin);
    onXformChanged();
    bend();
}

// Does nothing without a mesh or a path. The vertex buffer is updated after the bending, since it
// has to take up the moved vertices.
void Tentacle::bend()
{
    auto* skin = dynamic_cast<MeshSkin*>(pSkin);
    if (!skin || path.isEmpty()) {
        return;
    }
    const float e = extension();
    // With a path of 1000 and an extension of 300, the mesh covers the distances -700 to 300; the
    // part below 0 lies on the straight line before the path's start.
    skin->bendAlongPath(path, e - path.totalLength, e, -kUnlimited, kUnlimited);
    skin->updateVertexBuffer();
    onXformChanged();
}

void Tentacle::tick(double time, double dt)
{
    // Only a flinch uses the eased value. While sliding out or recovering, moveExtension computes
    // the value from the time in the state, and in the other states it stands still.
    if (state == TENTACLE_FLINCH) {
        retraction.tick(time, dt);
    }
    server_advance(moveExtension());
    if (state != TENTACLE_WAIT && state != TENTACLE_OUT) {
        bend();
    }
    if (const Renderable* placed = editorObject.get()) {
        // The root sits at the level object's place on screen, shifted back by what has not come
        // out yet. At full extension the two path points coincide and the shift is zero; at
        // extension 0 it is a whole path length.
        position = placed->position - NavGotoBezier::levelCameraPosition() +
                   (pathPoint(extension() - path.totalLength) - pathPoint(0));
        onXformChanged();
    }
    server_leave();
    Enemy::tick(time, dt);
}

// Sliding out and recovering: the extension follows a braked run from the state's start. Whether the run is
// over.
bool Tentacle::moveExtension()
{
    // In other states the value is left alone and the result is false, so a finished run can only
    // mean sliding out or recovering.
    const auto t = float(timeInState);
    bool done = false;
    if (state == TENTACLE_EXTEND) {
        retraction.value =
            travelWithBraking(path.totalLength, definition.movementSpeed, definition.movementAcceleration, t, done);
    } else if (state == TENTACLE_RECOVER) {
        const float f = definition.recoverSpeedFraction;
        // Recovery starts where the flinch left off: from 300 to 1000 it travels 700, and with the
        // default settings both speed and acceleration are 512 * 0.125 = 64.
        retraction.value =
            retraction.start + travelWithBraking(retraction.target - retraction.start, definition.movementSpeed * f,
                                                 definition.movementAcceleration * f, t, done);
    }
    return done;
}

// Only the server decides when a state ends. It relies on the tick having already advanced the
// flinch and the extension this frame, so that progress and runOver are current.
void Tentacle::server_advance(bool runOver)
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    const SessionWorld* world = SessionWorld::current();
    if (state == TENTACLE_WAIT && world && world->railDistance > appearDistance) {
        local_gotoState(TENTACLE_EXTEND, 0);
    } else if (state == TENTACLE_FLINCH && retraction.progress >= 1) {
        local_gotoState(TENTACLE_PAUSE, 0);
    } else if (runOver) {
        local_gotoState(TENTACLE_OUT, 0);
    }
}

// Out or recovering, a tentacle off screen or past its disappear distance goes.
void Tentacle::server_leave()
{
    ServerOnlyScope scope;
    if (scope.skip || (state != TENTACLE_OUT && state != TENTACLE_RECOVER)) {
        return;
    }
    const SessionWorld* world = SessionWorld::current();
    // A disappear distance of 0 switches that test off, leaving only visibility. The tentacle is
    // marked for deletion without passing through local_onDeath, so there are no bursts.
    if (!isVisibleThisFrame(*this) || (disappearDistance > 0 && world && world->railDistance > disappearDistance)) {
        bPendingDelete = true;
    }
}

void Tentacle::setExtensionRange(float from, float to) { RPCTentacleSetExtensionRange(this, from, to).invoke(); }

// The value is put at the start before the target is given, so the run goes from one to the other.
// Recovery reads both ends back from the interpolation.
void Tentacle::local_setExtensionRange(float from, float to)
{
    retraction.setValue(from);
    retraction.setTarget(to, 0);
}

void Tentacle::local_onStateChange()
{
    // The server's range is sent first, before the effects and before a pause schedules the
    // recovery that follows it.
    server_enterState();
    if (state == TENTACLE_EXTEND) {
        playNamedSoundAt(u"tentacleRoar", position, 0, 0);
        shakeBackground(0.05f, 2.0f);
    } else if (state == TENTACLE_FLINCH) {
        playNamedSoundAt(u"tentaclePain", position, 0, 0);
    } else if (state == TENTACLE_PAUSE) {
        local_gotoState(TENTACLE_RECOVER, definition.painPause);
    }
}

// The server sends the extension's run for the state begun.
void Tentacle::server_enterState()
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    switch (state) {
    case TENTACLE_EXTEND:
        setExtensionRange(0, path.totalLength);
        break;
    case TENTACLE_OUT:
    case TENTACLE_PAUSE:
        // Start and target are the same, which pins the extension at the end of the run before:
        // the full length when out, the flinch's depth when pausing.
        setExtensionRange(retraction.target, retraction.target);
        break;
    case TENTACLE_FLINCH:
        server_flinch();
        break;
    case TENTACLE_RECOVER:
        // Starts from the extension actually reached, so the tentacle does not jump when it begins
        // to slide out again.
        setExtensionRange(extension(), path.totalLength);
        break;
    default:
        break;
    }
}

void Tentacle::server_flinch()
{
    const int32_t taken = healthAtLastPain - health;
    // With the default retraction of 50, a loss of 5000 health since the last flinch takes an
    // extension of 800 back to 300, while a loss of exactly 4000 takes it only to 750. The minimum
    // extension stops a deep flinch from going further.
    const float depth = taken > kDeepPain ? 10.0f : 1.0f;
    const float e = extension();
    setExtensionRange(e, std::max(e - depth * definition.painRetraction, definition.minimumExtension));
    healthAtLastPain = health;
}

void Tentacle::local_onDamageTaken(GameObject*, const V3&, bool killed)
{
    if (killed) {
        return;
    }
    ServerOnlyScope scope;
    // A waiting or already flinching tentacle does not start a flinch. Hits during a flinch still
    // lower the health, so they count towards the depth of the next one.
    if (!scope.skip &&
        (state == TENTACLE_EXTEND || state == TENTACLE_OUT || state == TENTACLE_PAUSE || state == TENTACLE_RECOVER)) {
        local_gotoState(TENTACLE_FLINCH, 0);
    }
}

void Tentacle::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    // The tentacle's position is that of its root, so subtracting the root's path point turns
    // points of the path into places in the world.
    const V3 root = pathPoint(extension() - path.totalLength);
    float d = extension();
    // Goes from the tip back to the path's start, leaving out the part that has not come out: an
    // extension of 200 gives bursts at 200, 125 and 50.
    for (int32_t made = 0; d > 0 && made < kMostPieces; ++made, d -= kBurstSpacing) {
        const V3 at = position + pathPoint(d) - root;
        showEffect(&SessionScene::effectGroup, [&] {
            return ExplosionEmitter::createSmokeAndExplosion(5, at.x, at.y, at.z, 25, 100, 0, kTwoPi, 1.0f, 2.0f,
                                                             0xFF000000, 0xFF242046, 0xFFFF0000, nullptr, nullptr,
                                                             nullptr, 0.25, 1.0);
        });
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new AirBubbleEmitter(5, at.x, at.y, at.z, 10, 100, 0, kTwoPi, 4, 6, 0xFFFFFFFF, 0.5, 2.0);
        });
    }
    playNamedSoundAt(u"tentaclePain", position, -0.5f, -0.5f);
    playNamedSoundAt(u"tentacleRoar", position, -0.5f, -0.5f);
    shakeBackground(0.05f, 2.0f);
}
