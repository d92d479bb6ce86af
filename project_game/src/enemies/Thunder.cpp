/*
 * Plays a lightning strike as two timed states. A construct call schedules the warning, entering
 * the warning shows the beam and schedules the strike, and entering the strike deals the damage on
 * the server and shows the bolt. The beam, the damage, the bolt and the flare all follow the same
 * path, so it must be complete before the warning begins.
 */
#include "enemies/Thunder.h"

#include <algorithm>
#include <cmath>

#include "base/Bullet.h"
#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/ChildIterator.h"
#include "core/ResourceManager.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "effects/ThunderBoltEffect.h"
#include "effects/ThunderWarningBeam.h"
#include "enemies/ScriptState.h"
#include "enemies/ThunderCalls.h"
#include "media/Sound.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(Thunder, Enemy);
GAME_REGISTER_OWN_CALL(RPCThunderOnStateChange, Thunder, RPCGameObjectStateChange);

namespace {
constexpr uint32_t kThunderGlow = 0xFF00FFFF;
constexpr float kThunderGlowScale = 8;
constexpr double kThunderGlowRate = 0.75;
}  // namespace

Thunder::Thunder() { countsForStatistics = false; }

void Thunder::construct(int32_t editorObjectId) { RPCThunderConstruct(this, editorObjectId).invoke(); }

// The path is not touched here; it has to be filled already. The strike falls 1.1 seconds after
// this call, 0.1 of set-up and 1 of warning.
void Thunder::local_constructThunder(int32_t) { local_gotoState(STATE_WARNING, kSetUpDelay); }

void Thunder::constructStrike(const V3& from, const V3& fromTangent, const V3& to, const V3& toTangent)
{
    RPCThunderConstructStrike(this, from, fromTangent, to, toTangent).invoke();
}

void Thunder::local_constructStrike(const V3& from, const V3& fromTangent, const V3& to, const V3& toTangent)
{
    path.addPoint(from, fromTangent);
    path.addPoint(to, toTangent);
    local_gotoState(STATE_WARNING, kSetUpDelay);
}

void Thunder::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carryScriptState(packet, *this);
    // The construct call of a level's thunder carries no points, so its path travels with the
    // object's state.
    path.netReplicate(packet);
}

void Thunder::local_onStateChange()
{
    if (state == STATE_WARNING) {
        if (!path.isEmpty()) {
            showEffect(&SessionScene::topEffectGroup, [&] { return new ThunderWarningBeam(path); });
        }
        // The strike is scheduled even when there is no path and so no beam to show.
        local_gotoState(STATE_STRIKE, kWarningSeconds);
    } else if (state == STATE_STRIKE) {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_strike();
            // This only marks the thunder, so showStrike below can still read the path.
            bPendingDelete = true;
        }
        showStrike();
    }
}

void Thunder::server_strike()
{
    SessionWorld* world = SessionWorld::current();
    // The negated comparison also turns away a length that is not a number, which would otherwise
    // reach the conversion to an integer.
    if (!world || !(path.totalLength > 0) || !std::isfinite(path.totalLength)) {
        return;
    }
    // Counted, not summed: a path of a level file may be long enough that adding a step to a float no longer moves
    // it, and it is sampled no further than any level reaches.
    const auto samples = static_cast<int32_t>(std::min(std::ceil(path.totalLength / kSampleStep), kMostSamples));
    // A path of 100 gives three samples, at 0, 36 and 72. The first sample that reaches a circle
    // deals 1 damage and ends that circle's search, so one strike hurts a circle no more than
    // once.
    for (ChildIterator it(&world->playerCircles); !it.bDone; it.next()) {
        CollisionCircle* circle = Bullet::hittable(it.current);
        if (!circle) {
            continue;
        }
        for (int32_t i = 0; i < samples; ++i) {
            if (circle->containsPoint(path.evaluate(static_cast<float>(i) * kSampleStep, nullptr), kStrikeMargin)) {
                circle->damageHost(this, 1, 0, false, circle->centre);
                break;
            }
        }
    }
}

void Thunder::showStrike()
{
    // A level's thunder without a path has no bolt to show.
    if (!path.isEmpty()) {
        const SessionWorld* world = SessionWorld::current();
        const float zoom = world ? world->zoomFactor : 1.0f;
        const V3 end = path.evaluate(path.totalLength, nullptr);
        showEffect(&SessionScene::topEffectGroup, [&] { return new ThunderBoltEffect(path); });
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new FlareEffect(findFrame(u"flareSmall:0"), end.x, end.y, end.z, kThunderGlow,
                                   kThunderGlowScale * zoom, kThunderGlowRate);
        });
    }
    // Outside the path check, so a thunder without a path still lights the background and sounds.
    whereShown([] {
        if (SessionWorld* world = SessionWorld::current()) {
            world->local_setBackgroundTransition(0.025f, 1.0f);
        }
        playSound(FIND_RESOURCE(Sound, u"thunder2"), 1.0f);
    });
}
