/*
 * Runs a cone beam on top of the inherited life and easing. The launch sets heading, scale and
 * full opening before it starts the life; each tick then eases the opening, tests hits with it
 * and, on clients, rebuilds the strip from the same value, so picture and hit cone agree. The
 * strip itself is made in netPostReplicate, so tick has to cope with a beam that has none.
 */
#include "enemies/BulletTaper.h"

#include <cmath>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "effects/TaperSkin.h"
#include "enemies/BulletTaperCalls.h"
#include "net/ClientOnlyScope.h"

VYR_REGISTER_ABSTRACT(BulletTaper, Bullet);

BulletTaper::BulletTaper(const char16_t* sound, const char16_t* frame, float pitch, const Shape& shape)
    : BulletBeam(sound, frame, pitch),
      baseWidth(shape.baseWidth),
      scrollSpeed(shape.scrollSpeed),
      beamScale(shape.beamScale)
{}

void BulletTaper::launch(GameObject* anchorObject, const V3& at, float angle, float spread, double lifeRate,
                         double lifeFade)
{
    RPCBulletTaperLaunch(this, anchorObject, at, angle, spread, lifeRate, lifeFade).invoke();
}

void BulletTaper::local_launch(GameObject* anchorObject, const V3& at, float angle, float spread, double lifeRate,
                               double lifeFade)
{
    turnTo(angle);
    scale.x = scale.y = beamScale;
    maxSpread = spread;
    startLife(anchorObject, at, lifeRate, lifeFade);
}

TaperSkin* BulletTaper::strip() const { return static_cast<TaperSkin*>(pSkin); }

void BulletTaper::tick(double, double dt)
{
    const float previous = advanceLife(dt);
    const float spread = eased(maxSpread);
    // A true result ends the tick before the strip is touched.
    if (server_hitAndExpire(
            holding(), [&](const CollisionCircle& circle) { return circle.isInCone(position, heading, spread, true); },
            VYR_SITE)) {
        return;
    }
    ClientOnlyScope scope;
    if (!scope.skip && strip()) {
        // Wrapping at 256 keeps the offset small, so that short steps do not get lost in float
        // rounding. At a scroll speed of 1024, a tick of 1/64 second adds 16.
        strip()->texelOffset = std::fmod(strip()->texelOffset + static_cast<float>(scrollSpeed * dt), 256.0f);
        // Sizes are in world units and are divided by beamScale because the object's scale
        // multiplies them back. A base of 16, a length of 1000 and a spread of 0.1 give a far end
        // about 116 wide.
        strip()->build(length / beamScale, baseWidth / beamScale, (baseWidth + length * std::sin(spread)) / beamScale);
        fadeLoopAtFadeOut(previous);
    }
}

void BulletTaper::netReplicate(Packet& packet) { replicateLife(packet, &maxSpread); }

void BulletTaper::netPostReplicate()
{
    BulletBeam::netPostReplicate();
    // The diagonal of the view the camera is heading for (none outside a game).
    if (const SessionWorld* world = SessionWorld::current()) {
        const WorldRect view = world->getVisibleRect();
        // The sign of either difference does not matter to hypot, so the direction of the y axis
        // is of no concern.
        length = std::hypot(view.right - view.left, view.top - view.bottom);
    }
    checkRefQuad(VYR_SITE);
    // A beam that already has its skin keeps it; only the length is refreshed.
    if (pSkin) {
        return;
    }
    const bool high = graphicsDetail() > 0;
    auto* skin = new TaperSkin(high ? 32 : 8, high ? 4 : 2);
    skin->setFromQuad(pRefQuad);
    skin->bKeepAspect = true;
    // The two widths of 8 last only until a client's tick rebuilds the strip.
    skin->build(length / beamScale, 8, 8);
    skin->setAnchor(4);
    installSkin(skin);
}
