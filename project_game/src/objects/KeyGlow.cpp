/*
 * Runs a ring through timed states: fade in, fade out, gone. Setting the size starts the sequence;
 * each of the first two states sets up the fade and schedules its successor, and the last removes
 * the object. On clients, tick advances the fade and scales the ring by it.
 */
#include "objects/KeyGlow.h"

#include "base/EffectSupport.h"
#include "core/Packet.h"
#include "media/Skin.h"
#include "net/ClientOnlyScope.h"
#include "objects/KeyGlowCalls.h"

VYR_REGISTER(KeyGlow, GameObject);

namespace {
enum GlowState : int32_t { GLOW_NONE = 0, GLOW_FADE_IN = 1, GLOW_FADE_OUT = 2, GLOW_GONE = 3 };
}

KeyGlow::KeyGlow() = default;

float KeyGlow::ringImageWidth() { return findFrame(kRingImage)->width; }

void KeyGlow::setSize(float newSize) { RPCKeyGlowSetSize(this, newSize).invoke(); }

void KeyGlow::local_setSize(float newSize)
{
    const float width = ringImageWidth();
    // Turns a wanted width into an image scale: 200 on an image 50 wide gives 4. A width of zero
    // gives scale 0 instead of a division by zero.
    size = width > 0 ? newSize / width : 0.0f;
    local_gotoState(GLOW_FADE_IN, 0);
}

void KeyGlow::local_onStateChange()
{
    switch (state) {
    case GLOW_FADE_IN:
        fade.setValue(0);
        fade.setTarget(1, 0);
        // The delay counts from the start of the fade-in, so fading out begins at 15 s and the
        // glow is gone at 16 s.
        local_gotoState(GLOW_FADE_OUT, kShowSeconds);
        break;
    case GLOW_FADE_OUT:
        fade.setValue(1);
        fade.setTarget(0, 0);
        local_gotoState(GLOW_GONE, kFadeOutSeconds);
        break;
    case GLOW_GONE:
        server_remove();
        break;
    default:
        break;
    }
}

void KeyGlow::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        showRing(time, dt);
    }
}

void KeyGlow::showRing(double time, double dt)
{
    fade.tick(time, dt);
    ring.setScale(fade.value * size);
    ring.tick(time, dt);
}

void KeyGlow::render() { ring.renderAt(position); }

void KeyGlow::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    packet.doPackedInt(state);
    packet.doPackedInt(stateGoto);
    // The double travels as a 16-bit float through a local copy, so writing does not round the
    // sender's own clock.
    float stateTime = static_cast<float>(timeInState);
    packet.doFloat16(stateTime);
    fade.netReplicate(packet);
    packet.doFloat16(size);
    if (!packet.bWriting) {
        timeInState = stateTime;
    }
}
