/*
 * Simulates a pick-up pulled against the starfield's direction. Each peer integrates velocity and
 * position in tick, so the motion between bounces needs no messages; only the server tests terrain
 * and edges. After a bounce it calls setMotion, and local_setMotion overwrites a peer's own
 * position and velocity with the result. floorSide turns the pull's angle into the floor, and the
 * side two further round is the open one, where nothing bounces. Derived pick-ups start through
 * launch and can clear bBounces to fall out of view instead.
 */
#include "objects/CollectibleGravityBounce.h"

#include <cmath>
#include <numbers>

#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleGravityBounceCalls.h"
#include "base/LevelDirectory.h"
#include "scene/ContextBlender.h"

VYR_REGISTER(CollectibleGravityBounce, Collectible);

int32_t CollectibleGravityBounce::floorSide(float a)
{
    // Each side owns a quarter turn centred on its axis, and the right side's quarter spans the
    // wrap at 0. A pull at 3 pi / 2 fails the first three tests and gives the bottom.
    if (a <= kPi / 4 || a > 7 * kPi / 4) {
        return SIDE_RIGHT;
    }
    if (a <= 3 * kPi / 4) {
        return SIDE_TOP;
    }
    if (a <= 5 * kPi / 4) {
        return SIDE_LEFT;
    }
    return SIDE_BOTTOM;
}

float CollectibleGravityBounce::floorY()
{
    // k: the scene camera's distance in half screen widths, as the heads-up band uses it.
    const int32_t half = vyr->pVyrGraphics ? vyr->pVyrGraphics->virtualWidth / 2 : 0;
    const SessionWorld* world = SessionWorld::current();
    // Without graphics half is 0, and the test keeps it out of the division. With a width of 1280,
    // a camera z of -640 and a view scale of 1, k is 1 and the floor lies 25 above the bottom;
    // with k at 0 it lies 12.5 above.
    const float k = half != 0 ? world->scene->camera->position.z / static_cast<float>(-half) : 0.0f;
    return world->playRect.bottom + 12.5f * (1.0f + k / world->viewScale);
}

void CollectibleGravityBounce::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    float a = std::fmod(SessionWorld::current()->starfieldDirection.value + kPi, 2 * kPi);
    // fmod keeps the sign of its input but floorSide expects [0, 2 pi): a starfield direction of
    // -3 pi / 2 gives -pi / 2 here and becomes 3 pi / 2.
    if (a < 0) {
        a += 2 * kPi;
    }
    const int32_t floor = floorSide(a);
    const auto step = static_cast<float>(dt);
    const bool underWater = SessionWorld::current()->backgroundLayer() == SessionWorld::kWaterLayer;
    // The velocity changes first and then moves the position in the same step. At gravity 256 a
    // step of 0.1 seconds adds 25.6 units per second, or 12.8 under water.
    velocity += V3(std::cos(a), std::sin(a), 0) * ((underWater ? 0.5f : 1.0f) * gravity * step);
    position += velocity * step;
    onXformChanged();

    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    if (!bBounces) {
        refreshVisibility();
        // Being out of view is not enough for removal; isLeaving must agree as well.
        if (!bVisible && isLeaving(velocity, SessionWorld::current()->playRect.bottom, (floor + 2) % 4)) {
            remove();
        }
        return;
    }
    const bool offTerrain = checkTerrainBounces(position, velocity);
    if (offTerrain) {
        velocity = velocity * kTerrainBounceKeeps;
    }
    // Tests the edges with the velocity the terrain left, so both can act in one step.
    const bool offEdges = bounceOffEdges(floor);
    // One message covers both bounces, and none is sent for a pick-up that bounceOffEdges has just
    // removed.
    if ((offTerrain || offEdges) && !bPendingDelete) {
        setMotion(position, velocity);
    }
}

bool CollectibleGravityBounce::checkTerrainBounces(const V3& at, V3& velocity)
{
    VYR_CHECK(THEROLE->isServer());
    const LevelDirectory* level = LevelDirectory::current();
    return level && level->bounceOffTerrain(at, velocity);
}

bool CollectibleGravityBounce::bounceOffEdges(int32_t floor)
{
    const auto& area = SessionWorld::current()->playRect;
    const float bottom = floorY();
    // Each edge: its side, whether the pick-up is past it moving outward now, and the component it reflects.
    struct Edge {
        int32_t side;
        bool (*outside)(const V3& p, const V3& v, float limit);
        float limit;
        float V3::*component;
    };
    const Edge edges[] = {
        {SIDE_LEFT, [](const V3& p, const V3& v, float l) { return p.x < l && v.x < 0; }, area.left, &V3::x},
        {SIDE_RIGHT, [](const V3& p, const V3& v, float l) { return p.x > l && v.x > 0; }, area.right, &V3::x},
        {SIDE_TOP, [](const V3& p, const V3& v, float l) { return p.y > l && v.y > 0; }, area.top, &V3::y},
        {SIDE_BOTTOM, [](const V3& p, const V3& v, float l) { return p.y < l && v.y < 0; }, bottom, &V3::y},
    };
    const int32_t open = (floor + 2) % 4;
    bool bounced = false;
    for (const Edge& edge : edges) {
        // The outward test matters after a bounce: a pick-up still past the edge but already
        // heading back is not flipped outwards again.
        if (edge.side == open || !edge.outside(position, velocity, edge.limit)) {
            continue;
        }
        float& component = velocity.*edge.component;
        component = -component;
        bounced = true;
        if (edge.side == floor) {
            velocity = velocity * 0.5f;
            // component refers into velocity, so it already holds the halved value: hitting the
            // floor at 120 leaves 60 and stays, hitting at 90 leaves 45 and is removed.
            if (std::fabs(component) < 50.0f) {
                remove();
            }
        }
    }
    return bounced;
}

void CollectibleGravityBounce::setMotion(const V3& newPosition, const V3& newVelocity)
{
    RPCCollectibleSetMotion(this, newPosition, newVelocity).invoke();
}

void CollectibleGravityBounce::local_setup(const V3& values) { velocity = values; }

void CollectibleGravityBounce::local_setMotion(const V3& newPosition, const V3& newVelocity)
{
    position = newPosition;
    onXformChanged();
    velocity = newVelocity;
}

void CollectibleGravityBounce::launch(const V3& at)
{
    NetRandom& random = THEROLE->random;
    // Direction is drawn before speed from the shared generator; peers must draw in the same order
    // to agree.
    const float direction = random.getF(2 * kPi);
    const float speed = random.getF(200) + 100;
    velocity = V3(std::cos(direction), std::sin(direction), 0) * speed;
    position = at;
    onXformChanged();
}

void CollectibleGravityBounce::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, velocity, ReplicatedArguments::Rounding::toWire);
}
