/*
 * Keeps a bubble around another object and runs its blinking. A replicated call takes construct's
 * arguments to local_constructBubble, which fills the links, times, collision circle and scale and
 * asks for the first change of state. After that local_onStateChange asks for each following phase
 * itself, so tick holds no blink timer. Each tick moves the bubble, applies its wobble and, on the
 * server, checks that what it depends on still exists.
 */
#include "enemies/BubbleShield.h"

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "core/Packet.h"
#include "enemies/BubbleShieldCalls.h"
#include "enemies/EnemyLook.h"
#include "media/Skin.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(BubbleShield, Enemy);
GAME_REGISTER_OWN_CALL(RPCBubbleShieldOnZeroDamageTaken, BubbleShield, RPCEnemyOnZeroDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBubbleShieldOnDeath, BubbleShield, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBubbleShieldOnStateChange, BubbleShield, RPCGameObjectStateChange);

BubbleShield::BubbleShield()
{
    countsForStatistics = false;
    setSkin(findFrame(u"bubble:0"));
}

void BubbleShield::construct(VyrBase* newProtected, VyrBase* newSecond, float radius, double firstDelay,
                             double newSolidTime, double newPoppedTime)
{
    RPCBubbleShieldConstruct(this, newProtected, newSecond, radius, firstDelay, newSolidTime, newPoppedTime).invoke();
}

void BubbleShield::local_constructBubble(VyrBase* newProtected, VyrBase* newSecond, float radius, double firstDelay,
                                         double newSolidTime, double newPoppedTime)
{
    Enemy::local_construct();
    const RegistrationLabel label(u"BubbleShield::local_construct");
    protectedObject.set(newProtected);
    secondObject.set(newSecond);
    // A null secondObject could mean that none was given or that it has since gone; this flag
    // tells the two apart.
    needsSecond = newSecond != nullptr;
    solidTime = newSolidTime;
    poppedTime = newPoppedTime;
    setHealth(1, 0);
    const float width = pSkin ? pSkin->width : 0.0f;
    addCollisionCircle(V3(), 0.45f * width)->setDamageFactor(0);
    // The frame is scaled until its width spans the diameter: radius 60 on a frame 240 wide gives
    // 0.5. Without a skin the scale is 0, which avoids dividing by zero.
    baseScale = width > 0 ? 2 * radius / width : 0.0f;
    local_gotoState(BUBBLE_POPPED, firstDelay);
}

void BubbleShield::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    packet.doPackedInt(state);
    packet.doPackedInt(stateGoto);
    ReplicatedArguments::carryHalfDouble(packet, stateLeft);
    // The links pass through local copies, stored only by a reader whose packet has not failed, so
    // a broken packet leaves the old links in place.
    VyrBase* objects[2] = {protectedObject.get(), secondObject.get()};
    packet.doPointer2(objects[0], &VyrBase::classRecord);
    packet.doPointer2(objects[1], &VyrBase::classRecord);
    packet.doBool(needsSecond);
    ReplicatedArguments::carryHalfDouble(packet, solidTime);
    ReplicatedArguments::carryHalfDouble(packet, poppedTime);
    packet.doFloat16(baseScale);
    if (!packet.bWriting && !packet.failed()) {
        protectedObject.set(objects[0]);
        secondObject.set(objects[1]);
    }
}

void BubbleShield::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Derived from the state that has just arrived, since netReplicate does not carry it.
    bHidden = state == BUBBLE_POPPED;
}

void BubbleShield::local_onStateChange()
{
    bHidden = state == BUBBLE_POPPED;
    if (auto* circle = static_cast<CollisionCircle*>(collisionCircles.firstChild)) {
        circle->setEnabled(state == BUBBLE_SOLID);
    }
    // A phase without a length (a bubble given no times) ends nowhere: flipping at once would flip for ever.
    if (state == BUBBLE_SOLID && solidTime > 0) {
        local_gotoState(BUBBLE_POPPED, solidTime);
    } else if (state == BUBBLE_POPPED) {
        playNamedSoundAt(u"bubblePop", position, 0.0f, 0.5f);
        if (poppedTime > 0) {
            local_gotoState(BUBBLE_SOLID, poppedTime);
        }
    }
}

void BubbleShield::tick(double time, double dt)
{
    moveByNavigator(time, dt, false);
    wobble.tick(time, dt);
    // Computed afresh from baseScale, so wobbles never add up from tick to tick.
    scale = wobbledScale(baseScale, wobble.value);
    onXformChanged();
    server_follow();
    Enemy::tick(time, dt);
}

void BubbleShield::server_follow()
{
    ServerOnlyScope scope;
    if (scope.skip || bPendingDelete) {
        return;
    }
    auto* held = dynamic_cast<GameObject*>(protectedObject.get());
    // A bubble that was given a second object needs both to exist; otherwise the protected one is
    // enough.
    if (held && (!needsSecond || secondObject.get())) {
        if (held->intangible != intangible) {
            setIntangible(held->intangible);
        }
        return;
    }
    onDeath(randomPlayersShip());
}

void BubbleShield::local_onZeroDamageTaken(GameObject*, const V3& hitPosition) { wobbleBubble(wobble, hitPosition); }

void BubbleShield::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    // A popped bubble already made this sound when it changed state, so only a solid one makes it
    // here.
    if (state == BUBBLE_SOLID) {
        playNamedSoundAt(u"bubblePop", position, 0.0f, 0.5f);
    }
}
