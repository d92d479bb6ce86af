/*
 * Builds an eight-segment strip as the shield's skin and bends it along the orbit that its player
 * gives it. construct() and setAngle() only send calls; local_construct() does the work, and
 * netPostReplicate() repeats the bend after replication.
 */
#include "objects/SpinShield.h"

#include "core/InterpolatedValue.h"
#include "core/MathConstants.h"
#include "base/EffectSupport.h"
#include "objects/SpinShieldCalls.h"
#include "effects/SpriteQuad.h"
#include "net/ServerOnlyScope.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(SpinShield, Addon);

SpinShield::SpinShield()
{
    facing = kHalfPi;
    auto* quad = new SpriteQuad;
    quad->segments = 8;
    quad->copyTextureFrom(*static_cast<const Quad*>(findFrame(u"energyPull2:0")));
    quad->allocateStrip();
    setSkin(quad);
    bOwnsSkin = true;
}

SpriteQuad* SpinShield::strip() const { return static_cast<SpriteQuad*>(pSkin); }

void SpinShield::construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    RPCSpinShieldConstruct(this, owner, radius, speed, offset).invoke();
}

void SpinShield::local_construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    joinOrbit(owner, radius, speed, offset);
    bendToOrbit();
    addCollisionCircle(strip()->rectToSkin(V3(0, 0, 0)), kCircleRadius);
    ServerOnlyScope scope;
    if (!scope.skip) {
        bSkipVisibility = true;
    }
}

void SpinShield::bendToOrbit()
{
    // Arc length over radius gives the angle in radians: a strip 64 wide on an orbit of radius 128
    // bends by 0.5. The orbit must therefore be joined before the strip is bent.
    strip()->setBend(strip()->width / orbitRadius);
    strip()->setAnchor(4);
}

void SpinShield::setAngle(float angle) { RPCSpinShieldSetAngle(this, angle).invoke(); }

void SpinShield::netPostReplicate()
{
    OrbitingAddon::netPostReplicate();
    bendToOrbit();
}
