/*
 * Flies a cob along its navigator's commands and bursts it at the end of the flight or on death.
 * The server steps it from launched to armed after a delay, and only an armed cob is checked for a
 * finished flight. Both ways out meet in `explode`, a replicated call whose local half removes the
 * cob and scatters the popcorn. The class of pick-up comes from `createPopcorn`, which subclasses
 * override.
 */
#include "enemies/CornFirework.h"

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/GlintEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/CornCob.h"
#include "enemies/CornFireworkCalls.h"
#include "enemies/ScriptState.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectiblePopcorn.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(CornFirework, Enemy);
GAME_REGISTER_OWN_CALL(RPCCornFireworkOnDeath, CornFirework, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCCornFireworkOnStateChange, CornFirework, RPCGameObjectStateChange);

namespace {
constexpr int32_t kCornFireworkPoints = 6000;
constexpr int32_t kCornFireworkHealth = 3000;
constexpr double kCornFireworkArming = 1.0;
const V3 kCornFireworkTail(20, 5, 0);
}  // namespace

CornFirework::CornFirework()
{
    setSkin(findFrame(u"corn:0"));
    points = kCornFireworkPoints;
}

void CornFirework::construct(float cobScale, const V3& newTargetPoint, float newBurstSize)
{
    RPCCornFireworkConstruct(this, cobScale, newTargetPoint, newBurstSize).invoke();
}

void CornFirework::local_constructFirework(float cobScale, const V3& newTargetPoint, float newBurstSize)
{
    Enemy::local_construct();
    const RegistrationLabel label(u"CornFirework::local_construct");
    setScaleXY(cobScale);
    targetPoint = newTargetPoint;
    burstSize = newBurstSize;
    setHealth(kCornFireworkHealth, -1);
    addCornCircles(*this);
}

void CornFirework::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Sent before the firework's own fields; reading and writing share this code, so the order
    // here is the wire format.
    carryScriptState(packet, *this);
    packet.doFloat16(burstSize);
    packet.doFloat16(targetPoint.x);
    packet.doFloat16(targetPoint.y);
    if (!packet.bWriting && !packet.failed()) {
        targetPoint.z = 0;
    }
}

void CornFirework::tick(double time, double dt)
{
    moveByNavigator(time, dt, true);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // The stateGoto test keeps a change already under way from being asked for again on
            // each tick, which would restart its one-second wait.
            if (state == FIREWORK_LAUNCHED && stateGoto != FIREWORK_ARMED) {
                local_gotoState(FIREWORK_ARMED, kCornFireworkArming);
            } else if (state == FIREWORK_ARMED && !bPendingDelete && !(navigator && navigator->firstChild)) {
                explode();
            }
        }
    }
    whereShown([&] {
        glintTimer += dt;
        if (glintTimer >= glintInterval) {
            // The timer restarts from zero instead of keeping the remainder, so a long frame
            // yields one glint and not a burst of them. At 0.05 seconds that is at most 20 a
            // second.
            glintTimer = 0;
            const V3 tail = local2world(kCornFireworkTail);
            showEffect(&SessionScene::effectGroup,
                       [&] { return new GlintEmitter(1, tail.x, tail.y, tail.z, 5, 20, 0, kTwoPi, 0xFFFFFFFF, 2.0); });
        }
    });
    Enemy::tick(time, dt);
}

void CornFirework::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    explode();
}

void CornFirework::explode() { RPCCornFireworkExplode(this).invoke(); }

void CornFirework::local_explode()
{
    const RegistrationLabel label(VYR_SITE);
    server_remove();
    // The burst still reads the cob's pose after its removal was asked for. The factory is wrapped
    // in a lambda so that the virtual call picks the subclass's popcorn. A burstSize of 50 gives a
    // ring of 200.
    burstIntoPopcorn(
        *this, [this] { return createPopcorn(); }, position, 4 * burstSize);
}

CollectiblePopcorn* CornFirework::createPopcorn() { return new CollectiblePopcorn; }
