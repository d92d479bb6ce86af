/*
 * Stretches an electric beam between two linked objects and switches it on and off on a timetable.
 * Each state change schedules the opposite one, and the off state also counts down to a warning
 * beam. Each tick first places the beam from the current ends, then updates the arc, warning,
 * posts and hum where the game is shown, and lastly lets the server hit ships while the beam is
 * on. Position, rotation and beamLength, set in stretch, are what beamEnd and the death sound read
 * later. When either end is gone, the server kills the fence.
 */
#include "enemies/Fence.h"

#include <cmath>

#include "base/Bullet.h"
#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/GameSounds.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/BeamSkin.h"
#include "effects/ElectricityArcSkin.h"
#include "effects/LoopedSoundHolder.h"
#include "enemies/EnemyLook.h"
#include "enemies/FenceCalls.h"
#include "enemies/ScriptState.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Fence, Enemy);
GAME_REGISTER_OWN_CALL(RPCFenceOnDeath, Fence, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCFenceOnStateChange, Fence, RPCGameObjectStateChange);

namespace {
constexpr int32_t kFenceDetailedKnots = 16;
constexpr int32_t kFencePlainKnots = 8;
constexpr float kFenceArcTaper = 0.25f;
constexpr uint32_t kFenceWarningColour = 0xFFFF00FF;
// The strip starts at the object's origin: the left middle of the skin.
constexpr int32_t kFenceLeftMiddleAnchor = 4;
constexpr float kFenceHumFadeIn = 0.25f;

const Quad* fenceFrame(const std::u16string& name) { return static_cast<const Quad*>(findFrame(name)); }
}  // namespace

Fence::Fence() : warningBeam(fenceFrame(u"warningBeam:0"), 1.0f)
{
    countsForStatistics = false;
    auto* skin = new ElectricityArcSkin(ElectricityArcSkin::ARC_WAVE,
                                        graphicsDetail() != 0 ? kFenceDetailedKnots : kFencePlainKnots);
    skin->setFromQuad(fenceFrame(u"electroBeam1:4"));
    skin->taper = kFenceArcTaper;
    setSkin(skin);
    // The skin is made for this fence alone, so the fence has to own it; the posts use looked-up
    // frames instead.
    bOwnsSkin = true;
    bSkipVisibility = true;
    for (Renderable* end : {&endSpriteA, &endSpriteB}) {
        end->setSkin(findFrame(u"fenceEndpoint:0"));
        end->bSkipVisibility = true;
    }
    warningBeam.color = kFenceWarningColour;
    warningBeam.bSkipVisibility = true;
}

// The hum is held by a plain pointer, so a fence removed while switched on must delete it here.
Fence::~Fence() { stopHum(); }

// The unchecked cast relies on the skin still being the one set in the constructor; giving the
// fence another kind of skin would break it.
ElectricityArcSkin* Fence::arc() const { return static_cast<ElectricityArcSkin*>(pSkin); }

// Valid once stretch has run, since the position, angle and length all come from there.
V3 Fence::beamEnd() const { return position + V3(std::cos(rotation.z), std::sin(rotation.z), 0) * beamLength; }

void Fence::construct(VyrBase* newEndA, VyrBase* newEndB, float newMargin, float fenceScale, double newOnTime,
                      double newOffTime, double startDelay)
{
    // The scale, fourth in this method, goes last in the call, to match local_constructFence.
    RPCFenceConstruct(this, newEndA, newEndB, newMargin, newOnTime, newOffTime, startDelay, fenceScale).invoke();
}

void Fence::local_constructFence(VyrBase* newEndA, VyrBase* newEndB, float newMargin, double newOnTime,
                                 double newOffTime, double startDelay, float fenceScale)
{
    Enemy::local_construct();
    endA.set(newEndA);
    endB.set(newEndB);
    margin = newMargin;
    onTime = newOnTime;
    offTime = newOffTime;
    scale.x = fenceScale;
    scale.y = fenceScale;
    local_gotoState(FENCE_ON, startDelay);
    // The countdown ends warningTime before the first switch-on: with a delay of 3 and a warning
    // of 1, the warning beam appears after 2 seconds. A delay shorter than the warning starts at
    // or below zero, so it shows at once.
    warningCountdown = startDelay - warningTime;
}

void Fence::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carryScriptState(packet, *this);
    // Local copies serve both directions: they hold the current ends when writing and receive the
    // new ones when reading.
    VyrBase* ends[2] = {endA.get(), endB.get()};
    packet.doPointer2(ends[0], &VyrBase::classRecord);
    packet.doPointer2(ends[1], &VyrBase::classRecord);
    packet.doFloat16(margin);
    ReplicatedArguments::carryHalfDouble(packet, onTime);
    ReplicatedArguments::carryHalfDouble(packet, offTime);
    // The links change only after a successful read, so a broken packet leaves the old ends in
    // place.
    if (!packet.bWriting && !packet.failed()) {
        endA.set(ends[0]);
        endB.set(ends[1]);
    }
}

void Fence::local_onStateChange()
{
    if (state == FENCE_OFF) {
        stopHum();
        // Each off period restarts the warning: 4 seconds off with a warning of 1 count down from
        // 3.
        warningCountdown = offTime - warningTime;
        switchLater(FENCE_ON, offTime);
        return;
    }
    if (state == FENCE_ON) {
        whereShown([&] {
            // Entering the on state again would otherwise lose the pointer to a hum that is still
            // playing.
            stopHum();
            humSound = new LoopedSoundHolder;
            humSound->play(FIND_RESOURCE(Sound, u"plasmaMiss"), position.x, position.y, position.z, 1.0f, 1.0f,
                           kFenceHumFadeIn);
        });
        switchLater(FENCE_OFF, onTime);
    }
}

void Fence::switchLater(int32_t next, double after)
{
    // A fence that was never given its timetable (or got a nonsensical one over the network) stays as it is: with
    // no time between the switches each would enter the other at once, without end.
    if (after > 0) {
        local_gotoState(next, after);
    }
}

void Fence::stopHum()
{
    delete humSound;
    // The null lets this be called again at any time, as the destructor does after a switch-off.
    humSound = nullptr;
}

void Fence::tick(double time, double dt)
{
    // A link without an object and an end that is not a Renderable both give null here, and both
    // count as a lost end.
    auto* a = dynamic_cast<Renderable*>(endA.get());
    auto* b = dynamic_cast<Renderable*>(endB.get());
    if (a && b) {
        stretch(a->position, b->position, time, dt);
    } else {
        server_dieWithoutEnds();
    }
    Enemy::tick(time, dt);
}

void Fence::stretch(const V3& from, const V3& to, double time, double dt)
{
    const V3 v = to - from;
    const float angle = std::atan2(v.y, v.x);
    const V3 along(std::cos(angle), std::sin(angle), 0);
    // Ends at (0, 0) and (300, 400) with a margin of 50 lie 500 apart, so the beam is 400 long,
    // starts at (30, 40) and stops at (270, 360). Depth plays no part.
    beamLength = std::sqrt(v.x * v.x + v.y * v.y) - 2 * margin;
    whereShown([&] {
        if (state == FENCE_ON) {
            // Only the fraction of 2 * time is kept, so the texture slides twice a second and the
            // value stays small however long the game runs. At time 3.3 it is -0.6.
            arc()->uScroll = -static_cast<float>(2 * time - std::floor(2 * time));
            // The fence is drawn scaled, so dividing by the scale cancels that: a 400 long beam at
            // scale 2 is built 200 long.
            arc()->rebuild(beamLength / scale.x, 1.0f, 0.0f);
            arc()->tick(time, dt);
            arc()->setAnchor(kFenceLeftMiddleAnchor);
        }
    });
    // Set before the warning beam, the posts and the ship hits, which all start from this
    // position.
    position = from + along * margin;
    rotation.z = angle;
    onXformChanged();
    whereShown([&] {
        if (state == FENCE_OFF) {
            warningCountdown -= dt;
            if (warningCountdown <= 0) {
                // This beam is not given the fence's scale, so it takes the length undivided.
                warningBeam.beamSkin()->setLength(beamLength);
                warningBeam.beamSkin()->setAnchor(kFenceLeftMiddleAnchor);
                warningBeam.beamSkin()->tick(time, dt);
                warningBeam.position = position;
                warningBeam.rotation = V3(0, 0, angle);
                warningBeam.onXformChanged();
            }
        }
        endSpriteA.position = position;
        endSpriteA.rotation = V3(0, 0, angle);
        endSpriteB.position = position + along * beamLength;
        // Half a turn makes the second post mirror the first.
        endSpriteB.rotation = V3(0, 0, angle + kPi);
        for (Renderable* end : {&endSpriteA, &endSpriteB}) {
            end->scale = scale;
            end->onXformChanged();
        }
        if (humSound) {
            const V3 middle = (from + to) * 0.5f;
            humSound->updatePan(middle.x, middle.y, middle.z);
        }
    });
    // The ships are tested on each tick of the on state, against the beam as just placed.
    ServerOnlyScope scope;
    if (!scope.skip && state == FENCE_ON) {
        server_hitShips(position, angle);
    }
}

void Fence::server_hitShips(const V3& from, float angle)
{
    VYR_CHECK(THEROLE->isServer());
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    const V3 along(std::cos(angle), std::sin(angle), 0);
    // Filled side by side: distances[i] belongs to touched[i]. Entries are circles, not ships, so
    // a ship touched by two circles gets two damage calls in the same tick.
    std::vector<CollisionCircle*> touched;
    std::vector<float> distances;
    for (BasicLink* entry = world->playerCircles.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = Bullet::hittable(entry);
        float d = 0;
        // A level's obstacle circles stand in the list too; the beam passes them.
        if (circle && !circle->isObstacle && circle->hitsBeam(from, angle, beamLength, 0, false, &d)) {
            touched.push_back(circle);
            distances.push_back(d);
        }
    }
    // The hits after the walk: a hit may take a circle out of the list.
    const V3 start = static_cast<Renderable*>(endA.get())->position;
    for (size_t i = 0; i < touched.size(); ++i) {
        touched[i]->damageHost(this, kBeamDamage, kBeamDamageKind, false, start + along * distances[i]);
    }
}

void Fence::server_dieWithoutEnds()
{
    ServerOnlyScope scope;
    // Clients reach this too and leave here. The pending test stops a fence that is already going
    // from dying again on its next tick.
    if (scope.skip || bPendingDelete) {
        return;
    }
    onDeath(randomPlayersShip());
}

void Fence::render()
{
    if (state == FENCE_ON) {
        Enemy::render();
    } else if (warningCountdown <= 0) {
        warningBeam.render();
    }
    endSpriteA.render();
    endSpriteB.render();
}

void Fence::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const SessionWorld* world = SessionWorld::current();
    // A fence that dies while off makes no spark sound, as there was no live beam to break.
    if (state != FENCE_ON || !world) {
        return;
    }
    const WorldRect& view = world->visibleRect;
    const auto inView = [&](const V3& p) {
        // Left and top edges count as inside, right and bottom ones do not. Both ends of the beam
        // have to pass, so a fence partly out of view dies without this sound.
        return view.left <= p.x && p.x < view.right && view.bottom < p.y && p.y <= view.top;
    };
    const V3 from = position;
    const V3 to = beamEnd();
    if (inView(from) && inView(to)) {
        playNamedSoundAt(u"electricSpark1", (from + to) * 0.5f, -0.1f, 0.1f);
    }
}
