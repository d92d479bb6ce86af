/*
 * Adds a separately drawn kernel to the fast bullet. The kernel has no motion of its own: each
 * tick copies the bullet's position to it after the base has moved. A hit hides it for good and
 * leaves a tumbling copy of its skin in its place.
 */
#include "player/BulletCorn.h"

#include "core/MathConstants.h"
#include "base/EffectSupport.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/TumblingPiece.h"
#include "net/ClientOnlyScope.h"
#include "base/DamageKind.h"

VYR_REGISTER(BulletCorn, BulletFast);

BulletCorn::BulletCorn()
{
    damageKind = DamageKind::CORN;
    pushFactor = 3.0f;
    kernel.bSkipVisibility = true;
    kernel.rotation.z = kTwoPi * randomFraction();
    kernel.setSkin(findFrame(u"bulletCorn:1"));
}

void BulletCorn::tick(double time, double dt)
{
    BulletFast::tick(time, dt);
    kernel.position = position;
    kernel.onXformChanged();
}

void BulletCorn::render()
{
    BulletFast::render();
    if (!kernelGone) {
        kernel.render();
    }
}

void BulletCorn::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletFast::local_onCollideAt(circle, at);
    // Set ahead of the client scope, so the flag changes wherever this body runs.
    kernelGone = 1;
    ClientOnlyScope scope;
    if (scope.skip) {
        return;
    }
    const float away = awayFrom(circle, at);
    showHitEffect([&] {
        return new ExplosionPartEmitter(findFrame(u"sparkB:0"), 2, at.x, at.y, at.z, away, kPi,
                                        10, 50, 0.25f, 0.5f, 8.0);
    });
    // Added directly and not through showHitEffect, so the kernel's fall does not depend on
    // whether the sparks are shown.
    addTopEffect(new TumblingPiece(kernel.pSkin, at.x, at.y, at.z, away, 5 + 95 * randomFraction(), 1.0f, 2.0, 0));
}
