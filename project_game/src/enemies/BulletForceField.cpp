/*
 * Runs a ring whose radius follows its life. The launch stores the largest radius and starts the
 * life; each tick advances that life, eases the radius, lets the server hit and expire, and then
 * reshapes the mesh on the clients. The mesh is made in netPostReplicate, so drawing code has to
 * allow for its absence.
 */
#include "enemies/BulletForceField.h"

#include <algorithm>
#include <cmath>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "effects/MeshSkin.h"
#include "enemies/BulletForceFieldCalls.h"
#include "media/Quad.h"
#include "net/ClientOnlyScope.h"

VYR_REGISTER_ABSTRACT(BulletForceField, Bullet);

BulletForceField::BulletForceField(const char16_t* sound, const char16_t* frame, float pitch, float scroll,
                                   float thickness)
    : BulletBeam(sound, frame, pitch), scrollSpeed(scroll), ringThickness(thickness)
{}

void BulletForceField::launch(GameObject* anchorObject, const V3& at, float radius, double lifeRate, double lifeFade)
{
    RPCBulletForceFieldLaunch(this, anchorObject, at, radius, lifeRate, lifeFade).invoke();
}

void BulletForceField::local_launch(GameObject* anchorObject, const V3& at, float radius, double lifeRate,
                                    double lifeFade)
{
    maxRadius = radius;
    startLife(anchorObject, at, lifeRate, lifeFade);
}

MeshSkin* BulletForceField::mesh() const { return static_cast<MeshSkin*>(pSkin); }

void BulletForceField::tick(double time, double dt)
{
    const float previous = advanceLife(dt);
    const float radius = eased(maxRadius);
    // A true result ends the tick, so an expired ring is neither reshaped nor faded.
    if (server_hitAndExpire(
            true, [&](const CollisionCircle& circle) { return circle.containsPoint(position, radius); }, VYR_SITE)) {
        return;
    }
    ClientOnlyScope scope;
    if (!scope.skip && mesh()) {
        shapeRing(radius, time);
        // The life value from before this tick's advance lets the fade-out be noticed as it is
        // crossed.
        fadeLoopAtFadeOut(previous);
    }
}

void BulletForceField::shapeRing(float radius, double time)
{
    const float w = pRefQuad->width;
    // A thickness of 0.5 makes the band half as wide as the frame is high.
    const float band = ringThickness * pRefQuad->height;
    // Whole repeats of the frame around the ring.
    const float repeats = std::trunc(maxRadius * kTwoPi / w + 1);
    MeshSkin* ring = mesh();
    // The repeats come from the largest radius, so their number stays fixed while the ring grows:
    // radius 100 and a frame 128 wide give trunc(628.3 / 128 + 1) = 5. The added 1 keeps at least
    // one repeat. The scroll is wrapped below 1 before it becomes a float, which keeps it precise
    // at large times.
    ring->setTextureMapping(static_cast<float>(std::fmod(scrollSpeed * time, 1.0)), 0, w * repeats, -1, false);
    // A small ring has no hole: radius 10 with a band of 40 runs from 0 to 30, not from -10.
    ring->wrapToRing(std::max(0.0f, radius - band / 2), radius + band / 2);
    ring->applyWave(static_cast<float>(4.0 * time), 10.0f, kTwoPi, kTwoPi, 1, 1, 1, 1, 1, 1, 1, 1);
    ring->updateVertexBuffer();
    onXformChanged();
}

// The current radius is not sent, as each peer eases it from the life and the largest radius.
void BulletForceField::netReplicate(Packet& packet) { replicateLife(packet, &maxRadius); }

void BulletForceField::netPostReplicate()
{
    BulletBeam::netPostReplicate();
    checkRefQuad(VYR_SITE);
    // A skin that is already installed is kept.
    if (pSkin) {
        return;
    }
    auto* skin = new MeshSkin;
    skin->init(graphicsDetail() > 0 ? 64 : 32, 6);
    skin->setFromQuad(pRefQuad, false, false, false);
    installSkin(skin);
}
