/*
 * Keeps a circle on its host and answers point, circle, beam and cone tests against it. The tests
 * read the cached centre, radius and previousCentre and never look at the host, so update() has to
 * run after the host moved and before anything is tested. Setters and damage go out as replicated
 * calls, whose bodies then change the fields or reach the host on each peer.
 */
#include "base/CollisionCircle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "appdata/Global.h"
#include "base/CollisionCircleCalls.h"
#include "base/EffectSupport.h"
#include "base/GameObject.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/Skin.h"

VYR_REGISTER(CollisionCircle, VyrBase);

namespace {

// Plane vectors: circles live in x and y; z never takes part in a test.
struct Planar {
    float x;
    float y;
    explicit Planar(const V3& v) : x(v.x), y(v.y) {}
    Planar(float x_, float y_) : x(x_), y(y_) {}
    float dot(const Planar& o) const { return x * o.x + y * o.y; }
    float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
};

// Only x and y of the left point are read, so points at different depths still give their distance
// in the plane.
Planar operator-(const V3& a, const Planar& b) { return {a.x - b.x, a.y - b.y}; }

Planar unit(float angle) { return {std::cos(angle), std::sin(angle)}; }

// arcsin(k / 255) for k = 0..255, interpolated between entries. Arguments above 1 (a beam that meets the circle
// only with its width) are taken as 1, so the entry point is the nearest point of the circle's centre line.
float tableArcsine(float s)
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (size_t k = 0; k < t.size(); ++k) {
            t[k] = std::asin(float(k) / 255.0f);
        }
        return t;
    }();
    const float scaled = 255.0f * std::clamp(s, 0.0f, 1.0f);
    // The index stops at 254 so that i + 1 stays inside the table: s = 1 gives scaled 255, i = 254
    // and a weight of 1, which yields the last entry.
    const int i = std::min(int(scaled), 254);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * (scaled - float(i));
}

// Whether the circle's centre has crossed the line through the origin along `angle` since the frame began.
bool crossedLine(const Planar& previous, float perp, float angle, float& pw)
{
    // pw is the previous centre's signed distance from the line, as perp is the present one's.
    // Opposite signs mean a crossing; a centre exactly on the line gives 0 and does not count.
    pw = unit(angle + kHalfPi).dot(previous);
    return pw * perp < 0;
}

}  // namespace

void CollisionCircle::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    // The host and the damage factor are read into locals and stored only once the packet has
    // proved good; the other fields are carried in place.
    GameObject* newHost = host;
    ReplicatedArguments::carryReference(packet, newHost);
    packet.doBool(enabled);
    packet.doBool(collectsPickups);
    packet.doBool(isObstacle);
    packet.doFloat16(offset.x);
    packet.doFloat16(offset.y);
    packet.doFloat16(baseRadius);
    float factor = damageFactor;
    wire::Raw::carry(packet, factor);
    packet.doFloat16(centre.x);
    packet.doFloat16(centre.y);
    if (packet.bWriting || packet.failed()) {
        return;
    }
    host = newHost;
    damageFactor = factor;
    // Only x and y travel, so z is cleared. The previous centre starts at the new one, or the
    // first sweep would run from wherever the circle stood before.
    offset.z = 0;
    centre.z = 0;
    previousCentre = centre;
    // The radius is not sent: it follows from the host's scale, which the host took before its circles arrived.
    if (host) {
        radius = std::fabs(host->scale.x) * baseRadius;
    }
}

void CollisionCircle::attach(GameObject* newHost, const V3& newOffset, float newBaseRadius)
{
    RPCCircleAttach(this, newHost, newOffset, newBaseRadius).invoke();
}

void CollisionCircle::local_attach(GameObject* newHost, const V3& newOffset, float newBaseRadius)
{
    host = newHost;
    offset = newOffset;
    baseRadius = newBaseRadius;
    // With a null host update() returns early and this unscaled radius stands; with a host it is
    // replaced by the scaled one.
    radius = newBaseRadius;
    update();
}

void CollisionCircle::update()
{
    const int32_t frameNumber = vyr ? vyr->frameCounter : 0;
    // Only the first update of a frame shifts the previous centre. Further updates in that frame
    // move the centre but keep the sweep's start, so a sweep spans the whole motion. This comes
    // before the host test, so a circle without a host stops sweeping too.
    if (frameNumber != frame) {
        previousCentre = centre;
        frame = frameNumber;
    }
    if (!host) {
        return;
    }
    centre = host->local2world(offset);
    // The absolute value keeps the radius positive for a mirrored host: scale -2 and base radius
    // 10 give 20.
    radius = std::fabs(host->scale.x) * baseRadius;
    if (SessionWorld* world = SessionWorld::current()) {
        inPlayArea = world->playRect.overlapsSquare(centre, radius);
    }
}

bool CollisionCircle::containsPoint(const V3& p, float margin) const
{
    // Squares are compared to spare the root; a point exactly at the reach is outside.
    const float reach = radius + margin;
    return reach * reach > (p - Planar(centre)).lengthSquared();
}

bool CollisionCircle::sweepReaches(const V3& p, float reach) const
{
    const Planar d = previousCentre - Planar(centre);
    const float diameter = 2 * radius;
    auto reaches = [&](float x, float y) { return reach * reach > (p - Planar(x, y)).lengthSquared(); };
    // A move shorter than the diameter leaves no gap between the old and new circle, so the
    // present centre alone is tested: radius 5 and a move of 8 give 100 > 64.
    if (diameter * diameter > d.lengthSquared()) {
        return reaches(centre.x, centre.y);
    }
    // A circle of radius 0 always gets here, as 0 exceeds no squared length; returning keeps the
    // division below from dividing by zero.
    if (radius == 0) {
        return false;
    }
    // The count keeps samples less than a diameter apart: radius 5 and a move of 25 give int(3.5)
    // = 3 samples, at t = 0, 1/3 and 2/3. The previous centre itself, t = 1, is not sampled.
    const int samples = int(d.length() / diameter + 1);
    for (int i = 0; i < samples; ++i) {
        const float t = float(i) / float(samples);
        if (reaches(centre.x + d.x * t, centre.y + d.y * t)) {
            return true;
        }
    }
    return false;
}

// The margin widens the reach but not the sample spacing, which follows the radius alone.
bool CollisionCircle::sweptContainsPoint(const V3& p, float margin) const { return sweepReaches(p, radius + margin); }

bool CollisionCircle::sweptHitsCircle(const CollisionCircle& other) const
{
    // Only this circle's motion is swept; the other one is taken where it stands now.
    return sweepReaches(other.centre, other.radius + radius);
}

bool CollisionCircle::hitsBeam(const V3& origin, float angle, float length, float halfWidth, bool sweep,
                               float* outDistance, float* outAngle) const
{
    const Planar dir = unit(angle);
    const Planar v = centre - Planar(origin);
    const float along = dir.dot(v);
    const float r = radius;
    if (along < -r || along > r + length) {
        return false;
    }
    // The origin lies inside the circle: the entry is at distance 0, and its angle is v reversed,
    // from the centre towards the origin.
    if (along < r && v.lengthSquared() < r * r) {
        if (outDistance) {
            *outDistance = 0;
        }
        if (outAngle) {
            *outAngle = std::atan2(v.y, v.x) + std::numbers::pi_v<float>;
        }
        return true;
    }
    if (along < 0) {
        return false;
    }
    const float perp = unit(angle + kHalfPi).dot(v);
    const float d = std::fabs(perp);
    if (r + halfWidth > d) {
        if (!outDistance) {
            return true;
        }
        // The entry lies r * cos(arcsin(d / r)) before the point of the beam nearest the centre: r
        // = 5 and d = 3 give 4, so along = 20 enters at about 16. With d above r the sine is taken
        // as 1 and the entry falls at along.
        const float s = r > 0 ? d / r : 1.0f;
        *outDistance = along - r * std::cos(tableArcsine(s));
        // The range test above admits centres up to r past the end, so the entry decides again.
        // outDistance is already written by then, so it means something only when the result is
        // true.
        if (*outDistance > length) {
            return false;
        }
        if (outAngle) {
            const float ex = origin.x + dir.x * *outDistance - centre.x;
            const float ey = origin.y + dir.y * *outDistance - centre.y;
            *outAngle = std::atan2(ey, ex);
        }
        return true;
    }
    const Planar w = previousCentre - Planar(origin);
    float pw = 0;
    if (!sweep || !crossedLine(w, perp, angle, pw)) {
        return false;
    }
    // The distances of both centres from the origin are blended by where the path crosses the
    // beam: |pw| = 3 and d = 1 take three quarters of the way from the old to the new. The divisor
    // cannot be 0, as a crossing needs both sides nonzero.
    if (outDistance) {
        *outDistance = w.length() + (v.length() - w.length()) * std::fabs(pw) / (d + std::fabs(pw));
    }
    if (outAngle) {
        *outAngle = angle + std::numbers::pi_v<float>;
    }
    return true;
}

bool CollisionCircle::isInCone(const V3& origin, float angle, float coneAngle, bool sweep) const
{
    const Planar dir = unit(angle);
    const Planar v = centre - Planar(origin);
    const float along = dir.dot(v);
    if (along < 0) {
        return false;
    }
    const float perp = unit(angle + kHalfPi).dot(v);
    // The gap runs from the cone's axis to the circle's nearest edge and is negative when the
    // circle covers the axis. A coneAngle of 60 degrees admits gaps below half of along; no length
    // limits the cone.
    const float gap = std::fabs(perp) - radius;
    if (std::sin(coneAngle * 0.5f) * along > gap) {
        return true;
    }
    const Planar w = previousCentre - Planar(origin);
    float pw = 0;
    // A crossing counts only if the previous centre was in front of the origin as well.
    return sweep && dir.dot(w) >= 0 && crossedLine(w, perp, angle, pw);
}

void CollisionCircle::damageHost(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap,
                                 const V3& hitPosition)
{
    RPCCircleDamageHost(this, attacker, damage, damageKinds, cap, hitPosition).invoke();
}

void CollisionCircle::local_damageHost(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap,
                                       const V3& hitPosition)
{
    // A circle without a host lets the hit pass with no effect.
    if (host) {
        host->takeDamage(attacker, damage, damageKinds, cap, hitPosition, this);
    }
}

void CollisionCircle::setEnabled(bool flag) { RPCCircleSetEnabled(this, flag).invoke(); }
void CollisionCircle::setIsObstacle(bool flag) { RPCCircleSetIsObstacle(this, flag).invoke(); }
void CollisionCircle::setCollectsPickups(bool flag) { RPCCircleSetCollectsPickups(this, flag).invoke(); }
void CollisionCircle::setDamageFactor(float factor) { RPCCircleSetDamageFactor(this, factor).invoke(); }

UColor CollisionCircle::debugColour(int32_t engineFrame) const
{
    UColor colour = collectsPickups ? 0xffffff00 : 0xff40ff00;
    if (damageFactor == 0) {
        colour = engineFrame % 2 != 0 ? 0xffffff00 : 0xffff0000;
    }
    if (!enabled) {
        colour = 0xff800000;
    }
    if (host && host->intangible) {
        colour = 0xff000000;
    }
    return colour;
}

void CollisionCircle::renderDebug() const
{
    Renderable marker;
    marker.setSkin(findFrame(u"debugCircle:0"));
    marker.position = centre;
    // Half the skin's width is scaled to the radius: radius 16 on a skin 64 wide gives 0.5.
    const float size = radius / (marker.pSkin->width * 0.5f);
    marker.scale = V3(size, size, 1.0f);
    marker.color = debugColour(vyr->frameCounter);
    marker.onXformChanged();
    marker.render();
    if (damageFactor != 1.0f && global && global->fontTiny) {
        global->fontTiny->drawText(centre, 0xffffffff, 4, formatString(u"%.2lf", double(damageFactor)));
    }
}
