/*
 * Carries a ball through two states, held and kicked. The construct call stores the holder and the
 * offset, enters the held state and schedules the kick; the state change then queues a straight
 * flight on the navigator, whose position tick copies until the last command removes the ball.
 * While the ball is held, the server watches the holder and makes the ball vanish if it goes.
 * Death and vanishing share the same pop effect.
 */
#include "enemies/FootballFree.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "enemies/FootballFreeCalls.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoLine.h"
#include "objects/NavRemoveOwner.h"
#include "objects/NavStatic.h"
#include "objects/Navigator.h"

VYR_REGISTER(FootballFree, Enemy);
GAME_REGISTER_OWN_CALL(RPCFootballFreeOnDeath, FootballFree, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCFootballFreeOnStateChange, FootballFree, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCFootballFreeVanish, FootballFree, RPCEnemyVanish);

namespace {
constexpr int32_t kFootballFreeHealth = 3000;
constexpr float kFootballFreeCircleRadius = 15;
constexpr float kFootballFreeKickSpeed = 200;
constexpr double kFootballFreeStartHold = 0.001;
constexpr float kFootballFreeSpin = 8;
}

FootballFree::FootballFree()
{
    // A ball holds its row's group open, not the wave: the wave ends with its last chicken.
    isPrimary = false;
    countsForStatistics = false;
    points = 3000;
    setSkin(findFrame(u"football:0"));
}

void FootballFree::construct(VyrBase* newHolder, double kickDelay, const V3& offset)
{
    RPCFootballFreeConstruct(this, newHolder, kickDelay, offset).invoke();
}

void FootballFree::local_constructFootball(VyrBase* newHolder, double kickDelay, const V3& offset)
{
    Enemy::local_construct();
    const RegistrationLabel label(u"FootballFree::local_construct");
    holder.set(newHolder);
    holdingOffset = offset;
    setHealth(kFootballFreeHealth, -1);
    addCollisionCircle(V3(), kFootballFreeCircleRadius);
    local_gotoState(BALL_HELD, 0);
    // The held state is entered first with no delay; this then schedules the change that makes
    // local_onStateChange kick the ball.
    local_gotoState(BALL_KICKED, kickDelay);
}

void FootballFree::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    packet.doPackedInt(state);
    // The pending state and the time left travel with the current state, so a copy made while the
    // ball is held still gets its kick.
    packet.doPackedInt(stateGoto);
    ReplicatedArguments::carryHalfDouble(packet, stateLeft);
    VyrBase* held = holder.get();
    packet.doPointer2(held, &VyrBase::classRecord);
    ReplicatedArguments::carryPlanar(packet, holdingOffset);
    // When reading, the link is set only once the fields have come through; a failed packet leaves
    // the old holder in place.
    if (!packet.bWriting && !packet.failed()) {
        holder.set(held);
    }
}

void FootballFree::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->position;
    }
    rotation.z += spinRate * static_cast<float>(dt);
    onXformChanged();
    {
        ServerOnlyScope scope;
        // Only a held ball depends on its holder; once kicked, it flies on when the holder goes.
        if (!scope.skip && state == BALL_HELD && !holder.get()) {
            vanish();
            bPendingDelete = true;
        }
    }
    if (!bPendingDelete) {
        Enemy::tick(time, dt);
    }
}

void FootballFree::local_onStateChange()
{
    if (state == BALL_KICKED) {
        kick();
    }
}

void FootballFree::kick()
{
    const SessionWorld* world = SessionWorld::current();
    if (!world || !navigator) {
        return;
    }
    const WorldRect r = world->getVisibleRect();
    auto* ballHolder = dynamic_cast<Renderable*>(holder.get());
    // The start is the holding point in world coordinates, or the ball's own position if the
    // holder is gone by now.
    const V3 from = ballHolder ? ballHolder->local2world(holdingOffset) : position;
    const float w = r.right - r.left;
    // With a view from -400 to 400 and a bottom of -300, w is 800, so x falls between -400 and 400
    // and y is -330, just past the lower edge. This relies on a view centred on x = 0.
    const V3 to(THEROLE->random.getF(w) - w / 2, 1.1f * r.bottom, 0);
    // The order of the appended commands is the course of the flight: a stay of 0.001 s at the
    // start point, the line to the target, then the removal.
    auto* hold = createRegistered<NavStatic>(nullptr, [&](NavStatic& command) {
        command.setParameters(from, 0);
        command.setDuration(kFootballFreeStartHold);
    });
    navigator->local_appendCommand(hold);
    auto* line = createRegistered<NavGotoLine>(nullptr, [&](NavGotoLine& command) {
        command.setParameters(kFootballFreeKickSpeed, false, to);
    });
    navigator->local_appendCommand(line);
    navigator->local_appendCommand(createRegistered<NavRemoveOwner>(nullptr, [](NavRemoveOwner&) {}));
    ClientOnlyScope scope;
    if (!scope.skip) {
        // A flight 300 to the right and 400 down has a cosine of 0.6 and spins at -4.8; one
        // straight down does not spin.
        spinRate = -kFootballFreeSpin * std::cos(std::atan2(to.y - from.y, to.x - from.x));
    }
    playNamedSoundAt(u"footballKick", position, 0.0f, 0.25f);
}

void FootballFree::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    pop();
}

// This does not go through Enemy::local_onDeath, which is what separates a vanished ball from one
// shot down.
void FootballFree::local_vanish() { pop(); }

void FootballFree::pop()
{
    const V3 at = position;
    const float r = boundsRadius;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(5, at.x, at.y, at.z, 0.5f * r, 1.5f * r, 0, kTwoPi, 0.25f,
                                                         0.5f, 0, 0xFF808080, 0xFFFFFFFF, nullptr, nullptr, nullptr,
                                                         2.0, 4.0);
    });
    whereShown([] { playSound(FIND_RESOURCE(Sound, u"pop"), 1.0f); });
}
