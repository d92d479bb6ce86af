/*
 * Drives a straight electric beam on top of the shared beam life. Its shape comes from the
 * constructor and is not replicated; only the launch and the life are. The server tests ships
 * against a straight strip, while each client builds an arc skin and scrolls, thins and ticks it.
 */
#include "enemies/BulletElectricityArc.h"

#include <cmath>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "effects/ElectricityArcSkin.h"
#include "enemies/BulletElectricityArcCalls.h"
#include "net/ClientOnlyScope.h"

// The parent named here is Bullet because BulletBeam declares no class record of its own.
VYR_REGISTER_ABSTRACT(BulletElectricityArc, Bullet);

BulletElectricityArc::BulletElectricityArc(const char16_t* sound, const char16_t* frame, float pitch,
                                           const Shape& shape)
    : BulletBeam(sound, frame, pitch),
      widthProfile(shape.widthProfile),
      scrollSpeed(shape.scrollSpeed),
      length(shape.length),
      thicknessScale(shape.thicknessScale),
      hitWidth(shape.hitWidth),
      beamScale(shape.beamScale)
{}

void BulletElectricityArc::launch(GameObject* anchorObject, const V3& at, float angle, double lifeRate, double lifeFade)
{
    RPCBulletElectricityArcLaunch(this, anchorObject, at, angle, lifeRate, lifeFade).invoke();
}

void BulletElectricityArc::local_launch(GameObject* anchorObject, const V3& at, float angle, double lifeRate,
                                        double lifeFade)
{
    turnTo(angle);
    // Set before startLife, whose onXformChanged then takes in the scale along with the position.
    scale.x = scale.y = beamScale;
    startLife(anchorObject, at, lifeRate, lifeFade);
}

float BulletElectricityArc::alpha() const
{
    const auto f = static_cast<float>(fade);
    if (progress < f) {
        return ramp(0, f, progress);
    }
    // The fade is linear, unlike eased: with fade 0.25, progress 0.1 and 0.9 both give 0.4.
    return progress > 1 - f ? ramp(1, 1 - f, progress) : 1.0f;
}

ElectricityArcSkin* BulletElectricityArc::arc() const { return static_cast<ElectricityArcSkin*>(pSkin); }

void BulletElectricityArc::tick(double time, double dt)
{
    const float previous = advanceLife(dt);
    if (server_hitAndExpire(
            holding(),
            [&](const CollisionCircle& circle) {
                return circle.hitsBeam(position, heading, length, hitWidth / 2, true);
            },
            VYR_SITE)) {
        return;
    }
    ClientOnlyScope scope;
    if (!scope.skip && arc()) {
        fadeLoopAtFadeOut(previous);
        // Wrapped to one turn while still a double, so a long running time costs no precision:
        // speed 0.5 at time 3.5 gives 1.75, then -0.75.
        arc()->uScroll = -static_cast<float>(std::fmod(scrollSpeed * time, 1.0));
        arc()->widthScale = thicknessScale * alpha();
        arc()->tick(time, dt);
    }
}

void BulletElectricityArc::netReplicate(Packet& packet) { replicateLife(packet, nullptr); }

void BulletElectricityArc::netPostReplicate()
{
    BulletBeam::netPostReplicate();
    checkRefQuad(VYR_SITE);
    // The skin is built once; later replications keep it.
    if (pSkin) {
        return;
    }
    auto* skin = new ElectricityArcSkin(ElectricityArcSkin::ARC_WAVE, graphicsDetail() > 0 ? 16 : 8);
    skin->setFromQuad(pRefQuad);
    // The length is divided by the scale that the object applies again: 600 at scale 2 is built as
    // 300, so the drawn beam matches the length used for hits.
    skin->rebuild(length / beamScale, 256 / length, 0);
    skin->taper = widthProfile;
    skin->widthScale = thicknessScale;
    skin->setAnchor(4);
    installSkin(skin);
}
