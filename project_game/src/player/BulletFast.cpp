/*
 * Moves a stretched bullet and finds its single hit by testing a segment instead of a point. Each
 * tick advances the head, then the server tests the body behind it, and then clients crop the
 * sprite. Both sides work from the distance travelled since launch: a hit is stored as such a
 * distance, which later decides the front cut and the removal.
 */
#include "player/BulletFast.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "effects/CroppedQuad.h"
#include "base/EffectSupport.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/CollisionCircle.h"
#include "base/ObjectLinkNode.h"
#include "player/BulletFastCalls.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletFast, Bullet);

namespace {

constexpr float kNoHit = 99999.0f;

}  // namespace

// The bullet has to outlive its hit until the tail has passed the hit point; server_testHits
// removes it then.
BulletFast::BulletFast() { removeOnHit = false; }

void BulletFast::setSprite(const std::u16string& frame)
{
    quad = new CroppedQuad;
    quad->setFromQuad(static_cast<const Quad*>(findFrame(frame)));
    setSkin(quad);
    bOwnsSkin = true;
}

float BulletFast::spriteLength() const { return quad ? quad->reference->width : 0.0f; }

void BulletFast::launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    RPCBulletFastLaunch(this, owner, at, angle, launchSpeed).invoke();
}

void BulletFast::local_launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    hasOwner = owner != nullptr;
    launchAlong(owner, at, angle);
    speed = launchSpeed;
    velocity = direction * launchSpeed;
    // Reads size and thickness, so both must be set before the launch. Only the width across the
    // flight is thinned.
    scale = V3(size, thickness * size, size);
    onXformChanged();
}

void BulletFast::setHit(float distance) { RPCBulletFastSetHit(this, distance).invoke(); }

void BulletFast::local_setHit(float distance)
{
    hit = 1;
    hitDistance = distance;
}

void BulletFast::tick(double, double dt)
{
    const float step = static_cast<float>(dt);
    travelled += speed * step;
    position += velocity * step;
    onXformChanged();
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_testHits(VYR_SITE);
        }
    }
    ClientOnlyScope scope;
    if (!scope.skip) {
        cropToFlight();
    }
}

void BulletFast::server_testHits(const CodeSite& tick)
{
    const float length = spriteLength();
    server_removeWhenOutOfView();
    // With length 100, size 1 and a hit at 300, the bullet goes once it has travelled more than
    // 400.
    if (hit && travelled > length * size + hitDistance) {
        bPendingDelete = true;
    }
    SessionWorld* world = SessionWorld::current();
    if (hit || !world) {
        return;
    }
    VyrBase& targets = hasOwner ? world->enemyCircles : world->playerCircles;
    // The front of the body, never reaching back behind the muzzle.
    const float segment = std::min(length * hitLengthFraction * size, travelled);
    const V3 start = position - direction * segment;
    checkServerRole(tick);
    float bestDistance = kNoHit;
    CollisionCircle* best = server_firstAlong(targets, start, heading, segment, 0.5f * hitWidth * size, bestDistance);
    if (best) {
        // Turns a distance along the segment into one from the launch: 500 travelled, segment 80
        // and a hit 20 into it give 440.
        setHit(travelled - segment + bestDistance);
        onCollideAt(best, start + direction * bestDistance);
    }
}

void BulletFast::cropToFlight()
{
    if (!quad) {
        return;
    }
    const float length = spriteLength();
    // A negative cut leaves its end whole; cuts from both ends never cross (nothing is left then).
    const float back = std::clamp(growFromMuzzle ? length - travelled / size : 0.0f, 0.0f, length);
    // Before a hit the large initial hitDistance makes this negative, so nothing is cut. At 340
    // travelled with a hit at 300, 40 go from the front.
    const float front = std::clamp(cropAtHit ? (travelled - hitDistance) / size : 0.0f, 0.0f, length - back);
    if (back == backCut && front == frontCut) {
        return;
    }
    backCut = back;
    frontCut = front;
    quad->cropX(back, front);
}

void BulletFast::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    packet.doFloat16(velocity.x);
    packet.doFloat16(velocity.y);
    // Not sent, so it is zeroed to agree on both sides.
    velocity.z = 0;
    packet.doFloat16(hitDistance);
    packet.doFloat16(travelled);
    packet.doFloat16(speed);
    // doBool works on a bool in either direction, so the byte-sized flag passes through a local
    // and is written back.
    bool wasHit = hit != 0;
    packet.doBool(wasHit);
    hit = wasHit ? 1 : 0;
}
