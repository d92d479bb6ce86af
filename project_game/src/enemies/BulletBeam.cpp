/*
 * Runs the life that standing beams share. A beam class calls startLife from its launch, then
 * advanceLife once per tick, and passes the progress it returns to fadeLoopAtFadeOut, which needs
 * both ends of the step. The server ends the life through server_expire, while eased and holding
 * turn progress into sizes and a hit window. Progress, rate and fade are replicated together, so a
 * receiver can pick up a beam in mid-life.
 */
#include "enemies/BulletBeam.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/ReplicatedArguments.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"

BulletBeam::BulletBeam(const char16_t* sound, const char16_t* frame, float pitch)
    : loopSound(FIND_RESOURCE(Sound, sound)), pRefQuad(static_cast<const Quad*>(findFrame(frame))), soundPitch(pitch)
{
    removeOnHit = false;
}

// Also works downwards when a is above b: ramp(1, 0.75, 0.9) is 0.4. Equal ends would divide by
// zero, hence the separate case.
float BulletBeam::ramp(float a, float b, float x) { return a == b ? 0.0f : std::clamp((x - a) / (b - a), 0.0f, 1.0f); }

float BulletBeam::eased(float full) const
{
    const auto f = static_cast<float>(fade);
    auto easeOut = [](float s) { return 1 - (1 - s) * (1 - s); };
    if (progress < f) {
        return full * easeOut(ramp(0, f, progress));
    }
    // With fade 0.25, full 100 and progress 0.8 the ramp is 0.2, eased to 0.36, which leaves 64.
    if (progress > 1 - f) {
        return full - full * easeOut(ramp(1 - f, 1, progress));
    }
    return full;
}

bool BulletBeam::holding() const
{
    const auto f = static_cast<float>(fade);
    // A fade above 0.5 leaves no such span, so this is then false throughout.
    return progress >= f && progress <= 1 - f;
}

void BulletBeam::startLife(GameObject* anchorObject, const V3& at, double lifeRate, double lifeFade)
{
    setPlayerOwner(nullptr);
    anchor.set(anchorObject);
    position = at;
    onXformChanged();
    rate = lifeRate;
    fade = lifeFade;
    // Fade is a share of the life, so dividing by rate gives seconds: 0.25 at rate 0.5 is half a
    // second. A rate of 0 would divide by zero.
    loopSoundHolder.play(loopSound, at.x, at.y, at.z, soundPitch, 1.0f, rate > 0 ? fade / rate : 0);
}

void BulletBeam::turnTo(float angle)
{
    setHeading(angle);
    rotation.z = angle;
    onXformChanged();
}

void BulletBeam::startSweep(InterpolatedValue& sweep, float startAngle, float endAngle, double lifeRate)
{
    sweep.speed = static_cast<float>(lifeRate);
    sweep.setValue(startAngle);
    sweep.setTarget(endAngle, 0);
}

void BulletBeam::followSweep(InterpolatedValue& sweep, double time, double dt)
{
    sweep.tick(time, dt);
    turnTo(sweep.value);
}

float BulletBeam::advanceLife(double dt)
{
    const float previous = progress;
    progress += static_cast<float>(rate * dt);
    return previous;
}

void BulletBeam::checkRefQuad(const CodeSite& at) const
{
    if (!pRefQuad) {
        failedCheck("classprop_pRefQuad != NULL", at);
    }
}

bool BulletBeam::server_running(const CodeSite& tick) const
{
    ServerOnlyScope scope;
    // The search for ship circles dereferences the current world, so there must be one before it
    // runs.
    if (scope.skip || !SessionWorld::current()) {
        return false;
    }
    checkServerRole(tick);
    return true;
}

bool BulletBeam::server_expire()
{
    if (progress >= 1.0f || !anchor.get()) {
        bPendingDelete = true;
    }
    return bPendingDelete;
}

void BulletBeam::fadeLoopAtFadeOut(float previous)
{
    const auto fadeOutAt = static_cast<float>(1 - fade);
    // Only the step that crosses the threshold passes, so the stop is asked for once.
    if (previous < fadeOutAt && progress >= fadeOutAt && loopSoundHolder.channel) {
        loopSoundHolder.stop(rate > 0 ? fade / rate : 0);
    }
}

void BulletBeam::replicateLife(Packet& packet, float* extra)
{
    GameObject::netReplicate(packet);
    if (extra) {
        packet.doFloat16(*extra);
    }
    packet.doFloat16(progress);
    ReplicatedArguments::carryHalfDouble(packet, rate);
    ReplicatedArguments::carryHalfDouble(packet, fade);
}

void BulletBeam::installSkin(Skin* skin)
{
    setSkin(skin);
    bOwnsSkin = true;
    onXformChanged();
}
