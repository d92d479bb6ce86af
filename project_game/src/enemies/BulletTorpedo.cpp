/*
 * Flies a torpedo along its heading and keeps its looks, the propeller frame and the bubble trail,
 * local to each peer. One sheet serves both parts: the last frame is the hull and the frames
 * before it are the propeller. The propeller is placed after the flight step and drawn after the
 * hull, so it lies on top.
 */
#include "enemies/BulletTorpedo.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "effects/AirBubble.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletStraightCalls.h"
#include "media/Texture.h"

VYR_REGISTER(BulletTorpedo, BulletStraight);
GAME_OWN_CALL(RPCBulletTorpedoLaunch, BulletTorpedo, BulletStraightLaunch);
VYR_REGISTER_HASHED(RPCBulletTorpedoLaunch, RPC);

BulletTorpedo::BulletTorpedo() : animPhase(randomFraction())
{
    sheet = findSheet(u"torpedo");
    const int32_t frames = sheetFrameCount(sheet);
    if (frames > 0) {
        setSkin(sheet->skins[static_cast<size_t>(frames - 1)]);
    }
    propeller.bSkipVisibility = true;
}

void BulletTorpedo::tick(double, double dt)
{
    flyAndHit(&SessionScene::playerCircles, speed * static_cast<float>(dt), kHitMargin, true, VYR_SITE);
    whereShown([&] { turnPropeller(dt); });
}

void BulletTorpedo::turnPropeller(double dt)
{
    animPhase = wrapPhase(std::fmod(animPhase + 8 * static_cast<float>(dt), 1.0f));
    const int32_t frames = sheetFrameCount(sheet);
    if (frames >= 2) {
        // The last frame is the hull and must not be picked. With 5 frames, a phase of 0.5 gives
        // frame 2, while 0.9 gives 4, which the minimum brings down to 3. A sheet with a single
        // frame has no propeller at all.
        const int32_t frame = std::min(frames - 2, static_cast<int32_t>(animPhase * static_cast<float>(frames)));
        propeller.setSkin(sheet->skins[static_cast<size_t>(frame)]);
    }
    propeller.setParentMatrix(xform);
    if (graphicsDetail() < 1) {
        return;
    }
    bubbleTimer += dt;
    if (bubbleTimer < bubbleInterval) {
        return;
    }
    // Starting again from 0 drops the excess, so a long tick releases one bubble and not several.
    bubbleTimer = 0;
    const V3 at = propeller.local2world(V3());
    const float back = heading + kPi;
    showEffect(&SessionScene::particleGroup, [&] {
        const float u = randomFraction();
        return new AirBubble(at.x, at.y, at.z, 5.0f, back, 1 + 3 * u, 0xFFFFFFFF, u + 0.5);
    });
    // The next gap is between 0.01 and 0.2 seconds, which keeps the trail irregular.
    bubbleInterval = 0.01 + 0.19 * randomFraction();
}

void BulletTorpedo::render()
{
    Bullet::render();
    propeller.render();
}

void BulletTorpedo::launch(const V3& at, float angle, float launchSpeed)
{
    RPCBulletTorpedoLaunch(this, at, angle, launchSpeed).invoke();
}
