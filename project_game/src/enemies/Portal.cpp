/*
 * Runs a portal that grows, spins and follows its navigator, then leaves with sparks and a sound.
 * The tick derives both size and angle from clocks instead of adding up steps, so a skipped frame
 * leaves no error behind. No collision circle is added here.
 */
#include "enemies/Portal.h"

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "effects/ShowEffect.h"
#include "effects/SparkBurstEffect.h"
#include "media/Sound.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Portal, Enemy);
GAME_REGISTER_OWN_CALL(RPCPortalConstruct, Portal, RPCEnemyConstruct);
GAME_REGISTER_OWN_CALL(RPCPortalVanish, Portal, RPCEnemyVanish);

Portal::Portal()
{
    setSkin(findFrame(u"portal:0"));
    color = 0xFF408040;
    countsForStatistics = false;
}

void Portal::local_construct()
{
    Enemy::local_construct();
    setSecondary();
}

void Portal::tick(double time, double dt)
{
    moveByNavigator(time, dt, false);
    // The scale follows timeInState: 0.25 s gives a quarter of the size, and from 1 s on it stays
    // full.
    const float s = inverseLerpClamped(0, 1, static_cast<float>(timeInState));
    rotation = V3(0, 0, -kHalfPi * static_cast<float>(time));
    scale = V3(s, s, 1);
    // Rotation and scale are written directly, so this must follow them.
    onXformChanged();
    Enemy::tick(time, dt);
}

void Portal::local_vanish()
{
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup,
               [&] { return new SparkBurstEffect(20, at.x, at.y, at.z, 100, 400, 0, kTwoPi, 0xFF80FF80, 1.5f, 2.0); });
    whereShown([] { playSound(FIND_RESOURCE(Sound, u"vanish"), 1.0f); });
}
