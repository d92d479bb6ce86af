/*
 * Flies a missile by distance along a path: each tick adds to travelled, derives a head and a tail
 * distance from it and looks both up on the curve. Clients then draw the trail and glow, and the
 * server tests for a hit and removes the missile. The launch has to come before the waypoints,
 * which are placed from its start and heading. A hit goes out as two calls, one that stops the
 * head and one that handles the collision.
 */
#include "player/BulletSwarm.h"

#include <algorithm>
#include <cmath>

#include "base/BulletCalls.h"
#include "base/CollisionCircle.h"
#include "base/DamageKind.h"
#include "base/EffectSupport.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "effects/FlareEffect.h"
#include "effects/TrailSkin.h"
#include "media/Quad.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "player/BulletSwarmCalls.h"

VYR_REGISTER_ABSTRACT(BulletSwarm, Bullet);
// The missile's hit travels through a call class of its own, with the layout of the bullets' hit call.
GAME_OWN_CALL(RPCBulletSwarmOnCollideAt, BulletSwarm, RPCBulletOnCollideAt);
VYR_REGISTER_HASHED(RPCBulletSwarmOnCollideAt, RPC);

namespace {

constexpr float kNoHit = 99999.0f;

}  // namespace

BulletSwarm::BulletSwarm()
{
    damageKind = DamageKind::PLASMA;
    // The missile has to outlive its hit so that the trail can drain; server_fly deletes it later.
    removeOnHit = false;
    bSkipVisibility = true;
    glow.bSkipVisibility = true;
}

void BulletSwarm::setLooks(const char16_t* trailFrame, const char16_t* glowFrame)
{
    const bool detailed = graphicsDetail() >= 1;
    auto* skin = new TrailSkin(detailed ? 8 : 4);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(trailFrame)));
    // The width is copied here, so a subclass has to set trailWidth before it calls setLooks.
    skin->widthScale = trailWidth;
    // The skin points at this missile's own path and must not be used after the missile is gone.
    skin->path = &path;
    setSkin(skin);
    bOwnsSkin = true;
    glow.setSkin(findFrame(glowFrame));
}

// The cast holds only while the skin is the one made by setLooks.
TrailSkin* BulletSwarm::trail() const { return static_cast<TrailSkin*>(pSkin); }

float BulletSwarm::trailLength() const { return trail() ? trail()->refQuad->width : 0.0f; }

void BulletSwarm::launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    RPCBulletSwarmLaunch(this, owner, at, angle, launchSpeed).invoke();
}

void BulletSwarm::addPathPoint(const V3& point, const V3& handle)
{
    RPCBulletSwarmAddPathPoint(this, point, handle).invoke();
}

void BulletSwarm::setImpact(float distance) { RPCBulletSwarmSetImpact(this, distance).invoke(); }

void BulletSwarm::local_launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    setPlayerOwner(owner);
    // Decides the side: an owned missile hunts enemy circles, one without an owner hunts player
    // circles.
    hasOwner = owner != nullptr;
    start = at;
    setHeading(angle);
    speed = launchSpeed;
}

void BulletSwarm::local_addPathPoint(const V3& point, const V3& handle)
{
    // A peer that keeps adding waypoints gets no more than a received path may hold.
    if (path.isFull()) {
        return;
    }
    // With start (100, 0) and a heading of pi, the point (50, 0) lands at (50, 0). The handle is
    // turned but not shifted, as it is relative.
    path.addPoint(start + point.rotateZ(heading), handle.rotateZ(heading));
}

void BulletSwarm::local_setImpact(float distance)
{
    impactDistance = distance;
    hit = 1;
    glow.bHidden = true;
}

void BulletSwarm::tick(double, double dt)
{
    // A missile is always launched with its waypoints; one a peer sent without any has nowhere to fly.
    if (path.isEmpty()) {
        return;
    }
    travelled += speed * static_cast<float>(dt);
    const float length = trailLength();
    // travelled keeps growing after a hit while the head stays at the impact. With a 40-unit trail
    // and an impact at 300, travelled 320 gives head 300 and tail 280; at 350 both are 300. The
    // outer min also keeps the tail from passing the head.
    const float head = std::min(travelled, impactDistance);
    const float tail = std::min(std::max(0.0f, travelled - length), head);
    const V3 headPoint = path.evaluate(head, nullptr, false, true);
    const V3 tailPoint = path.evaluate(tail, nullptr, false, true);
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            showFlight(head, tail);
        }
    }
    // The missile's position is its tail, so hit tests use the head point instead.
    position = tailPoint;
    onXformChanged();
    ServerOnlyScope scope;
    if (!scope.skip && SessionWorld::current()) {
        server_fly(head, headPoint, tailPoint, VYR_SITE);
    }
}

void BulletSwarm::showFlight(float head, float tail)
{
    // The span goes in unclipped beside its limits: at travelled 10 with a 40-unit trail it is -30
    // to 10, limited to 0 to 10.
    trail()->build(travelled - trailLength(), travelled, 0, head);
    if (hit) {
        return;
    }
    // The glow sits 10 units behind the travelled distance, but never off the visible trail. The
    // clamp relies on tail not exceeding head, which tick ensures.
    glow.position = path.evaluate(std::clamp(travelled - 10.0f, tail, head), nullptr, false, true);
    const float flicker = 0.75f + 0.25f * randomFraction();
    glow.scale = V3(flicker, flicker, 1);
    glow.onXformChanged();
}

void BulletSwarm::server_fly(float head, const V3& headPoint, const V3& tailPoint, const CodeSite& tick)
{
    SessionWorld* world = SessionWorld::current();
    const float length = trailLength();
    const WorldRect& view = world->visibleRect;
    const bool outOfView =
        tailPoint.x < view.left || tailPoint.x >= view.right || tailPoint.y > view.top || tailPoint.y <= view.bottom;
    // Being out of view is not enough before the path's end, since the curve may lead back in.
    // After a hit the trail must drain first: an impact at 300 with a 40-unit trail ends past 340.
    if ((travelled > path.totalLength && outOfView) || (hit && travelled > length + impactDistance)) {
        bPendingDelete = true;
    }
    // Keeps a draining missile from hitting a second time.
    if (hit) {
        return;
    }
    VyrBase& targets = hasOwner ? world->enemyCircles : world->playerCircles;
    // With a 40-unit trail, a fraction of 0.5 and travelled 200, the stretch from 180 to 200 is
    // tested, as a straight chord. A tick's step longer than this stretch would leave gaps between
    // tests.
    const float back = std::min(std::max(0.0f, travelled - length * backFraction), head);
    const V3 backPoint = path.evaluate(back, nullptr, false, true);
    const V3 along = headPoint - backPoint;
    checkServerRole(tick);
    const float reach = along.length();
    float best = kNoHit;
    CollisionCircle* target = server_firstAlong(targets, backPoint, std::atan2(along.y, along.x), reach, 0, best);
    if (!target) {
        return;
    }
    // Converts the chord distance to a path distance: best 4 of reach 16 is a share of 0.25, so
    // between 180 and 200 the impact is 185. A zero reach would divide by zero.
    const float share = reach > 0 ? best / reach : 0.0f;
    const float impact = back + (head - back) * share;
    setImpact(impact);
    RPCBulletSwarmOnCollideAt(this, target, path.evaluate(impact, nullptr, false, true)).invoke();
}

void BulletSwarm::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    Bullet::local_onCollideAt(circle, at);
    ClientOnlyScope scope;
    if (!scope.skip && SessionWorld::current()) {
        // The flare takes over the glow's skin at the impact, where the glow itself is hidden.
        SessionWorld::current()->effectGroup->addChild(
            new FlareEffect(glow.pSkin, at.x, at.y, at.z, 0xFFFFFFFF, 1.0f, 4.0));
    }
}

void BulletSwarm::render()
{
    Bullet::render();
    if (graphicsDetail() >= 1 && !glow.bHidden) {
        glow.render();
    }
}

void BulletSwarm::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    path.netReplicate(packet);
    // doBool needs a real bool, so the flag is copied out and back, which also leaves hit at
    // exactly 0 or 1.
    bool wasHit = hit != 0;
    packet.doBool(wasHit);
    hit = wasHit ? 1 : 0;
    for (float* value : {&impactDistance, &travelled}) {
        ReplicatedArguments::carryHalf(packet, *value);
    }
    ReplicatedArguments::carryPlanar(packet, start);
    ReplicatedArguments::carryHalf(packet, speed);
}
