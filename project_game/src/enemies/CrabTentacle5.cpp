/*
 * Builds a tentacle as an ordered list of segments and poses it as a whole. Members run from root
 * to tip, and that order carries both the transforms and the meaning of the pose angles. The
 * tentacle's transform goes to the first member, and each segment passes its own to the next. A
 * pose is turned into one delayed bend per segment, starting at the tip.
 */
#include "enemies/CrabTentacle5.h"

#include <algorithm>
#include <vector>

#include "base/ObjectRegistration.h"
#include "core/ChildIterator.h"
#include "enemies/CrabSegment5Metal.h"
#include "enemies/CrabTentacle5Calls.h"
#include "objects/Navigator.h"

VYR_REGISTER(CrabTentacle5, EnemyGroup);

namespace {

// `x` is measured in the frame of the segment before, so the third entry's 75 is added to the
// second's and is not a distance from the root.
struct CrabSegmentPlace {
    float x, segmentScale, size;
};
// The metal segments of each kind, root first.
const std::vector<CrabSegmentPlace> kCrabChains[] = {
    {},
    {{0, 0.75f, 1.0f}},
    {{0, 1.0f, 1.0f}, {75, 0.75f, 1.0f}},
    {{0, 1.0f, 1.0f}, {75, 0.75f, 1.0f}, {75, 0.75f, 0.75f}},
};
constexpr float kCrabPoseLag = 0.125f;
constexpr float kCrabPoseSpeedUp = 0.75f;

}  // namespace

void CrabTentacle5::construct(const V3& at, float angle, int32_t kind)
{
    RPCCrabTentacle5Construct(this, at, angle, kind).invoke();
}

void CrabTentacle5::appendSegment(CrabSegment5* segment, const V3& at, float segmentScale, float size, bool isFlipped)
{
    addRegistered(nullptr, segment,
                  [&](CrabSegment5& made) { made.construct(at, segmentScale, size, isFlipped); });
    addMember(segment);
}

void CrabTentacle5::local_constructTentacle(const V3& at, float angle, int32_t kind)
{
    Enemy::local_construct();
    navigator->jumpTo(at, angle, nullptr);
    // The side comes from the sign of the mounting position; exactly zero counts as unflipped.
    const bool isFlipped = at.x < 0;
    // Keeps the table index in range. Another kind still gets its place and angle but no segments.
    if (kind < 1 || kind > 3) {
        return;
    }
    for (const CrabSegmentPlace& place : kCrabChains[kind]) {
        appendSegment(new CrabSegment5Metal, V3(place.x, 0, 0), place.segmentScale, place.size, isFlipped);
    }
}

void CrabTentacle5::tick(double time, double dt)
{
    // Done before the group's tick so that the root starts from this tentacle's current transform;
    // an empty tentacle skips it.
    if (auto* root = dynamic_cast<Renderable*>(static_cast<VyrBase*>(firstChild))) {
        root->setParentMatrix(xform);
    }
    EnemyGroup::tick(time, dt);
}

void CrabTentacle5::setPose(float a1, float a2, float a3, float a4, float rate)
{
    RPCCrabTentacle5SetPose(this, a1, a2, a3, a4, rate).invoke();
}

void CrabTentacle5::local_setPose(float a1, float a2, float a3, float a4, float rate)
{
    std::vector<CrabSegment5*> chain;
    for (ChildIterator it(this); !it.bDone; it.next()) {
        if (auto* segment = dynamic_cast<CrabSegment5*>(static_cast<VyrBase*>(it.current))) {
            chain.push_back(segment);
        }
    }
    const float angles[] = {a1, a2, a3, a4};
    float delay = 0;
    float speed = rate;
    // `rate` is a divisor and must not be zero.
    float duration = 1.0f / rate;
    // Runs from tip to root, each joint starting later and moving faster. With three segments and
    // a rate of 2, the tip starts at once and takes 0.5 s, the middle waits 0.0625 s and takes
    // 0.375 s, and the root waits about 0.109 s and takes about 0.281 s. An empty chain ends the
    // loop before the first pass.
    for (size_t k = chain.size(); k-- > 0;) {
        // Angles are indexed from the root although the loop runs backwards; a fifth or later
        // segment would share the fourth angle.
        chain[k]->setTargetAngle(angles[std::min<size_t>(k, 3)], delay, speed);
        delay += kCrabPoseLag * duration;
        duration *= kCrabPoseSpeedUp;
        speed = 1.0f / duration;
    }
}
