/*
 * Builds a pan shield on every peer and plays its frames back and forth on clients. The public
 * construct and setAngle only invoke calls, whose local_ bodies do the work, while the movement
 * itself is left to OrbitingAddon.
 */
#include "objects/AddonPanShield.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/InterpolatedValue.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/AddonCalls.h"

VYR_REGISTER(AddonPanShield, Addon);
GAME_REGISTER_OWN_CALL(RPCAddonPanShieldSetPlayerOwner, AddonPanShield, RPCSetPlayerOwner);
GAME_REGISTER_OWN_CALL(RPCAddonPanShieldOnCrash, AddonPanShield, RPCOnCrash);

namespace {
const V3 kCircleOffset(-14, 0, 0);
}

AddonPanShield::AddonPanShield()
    : animation(findSheet(u"fryingPan")), animPhase(static_cast<float>(localRandom()) / 65536.0f)
{
    facing = -kHalfPi;
    setSkin(sheetFrameAt(animation, 0));
}

void AddonPanShield::construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    RPCAddonPanShieldConstruct(this, owner, radius, speed, offset).invoke();
}

void AddonPanShield::local_construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    // The pan joins the orbit first and then gets its collision circle, whose centre lies 14 units
    // off the pan's origin along negative x.
    joinOrbit(owner, radius, speed, offset);
    addCollisionCircle(kCircleOffset, kCircleRadius);
}

void AddonPanShield::setAngle(float angle) { RPCAddonPanShieldSetAngle(this, angle).invoke(); }

void AddonPanShield::tick(double time, double dt)
{
    OrbitingAddon::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        animate(dt);
    }
}

void AddonPanShield::animate(double dt)
{
    // The phase wraps at 1, so a full swing there and back takes one unit of time.
    animPhase = std::fmod(animPhase + static_cast<float>(dt), 1.0f);
    // Folds the phase into a triangle from 0 up to 0.5 and down again. With 5 frames, phase 0.25
    // gives 4 * 2 * 0.25 = frame 2, phase 0.5 gives frame 4 and phase 0.75 gives frame 2 again.
    const float p = animPhase < 0.5f ? animPhase : 1.0f - animPhase;
    const int32_t frame = static_cast<int32_t>(static_cast<float>(sheetFrameCount(animation) - 1) * 2 * p);
    Skin* shown = animation->skins[static_cast<size_t>(frame)];
    // The skin and the transform are touched only when the frame really changes.
    if (shown != pSkin) {
        setSkin(shown);
        onXformChanged();
    }
}
