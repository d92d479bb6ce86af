#include "effects/LoopedSoundHolder.h"

#include <algorithm>

#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/SoundChannel.h"
#include "media/VyrGraphics.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"

VYR_REGISTER_ABSTRACT(LoopedSoundHolder, VyrBase);

namespace {

constexpr double kReplaceFade = 0.25;

float screenWidth()
{
    return static_cast<float>(vyr->pVyrGraphics->virtualWidth);
}

// -1 at the left edge of the screen, +1 at the right; screen x 0 is its centre.
float panAt(float screenX)
{
    const float w = screenWidth();
    return 2 * std::clamp((screenX + w / 2) / w, 0.0f, 1.0f) - 1;
}

bool playsHere(const ClientOnlyScope& scope)
{
    return !scope.skip && (THEROLE == nullptr || !THEROLE->bSecondaryLocalClient);
}

} // namespace

LoopedSoundHolder::~LoopedSoundHolder()
{
    stop(kReplaceFade);
}

void LoopedSoundHolder::play(Sound* sound, float x, float, float, float pitch, float volume, double fadeIn)
{
    const ClientOnlyScope scope;
    if (!playsHere(scope)) {
        return;
    }
    stop(kReplaceFade);
    channel = new SoundChannel(sound);
    channel->setPitch(pitch, 0);
    channel->setPan(panAt(x), 0);
    if (fadeIn > 0) {
        channel->setVolume(0, 0);
        channel->setVolume(volume, fadeIn);
    } else {
        channel->setVolume(volume, 0);
    }
    channel->play();
}

void LoopedSoundHolder::stop(double seconds)
{
    if (channel == nullptr) {
        return;
    }
    channel->setVolume(0, seconds);
    delete channel;
    channel = nullptr;
}

void LoopedSoundHolder::updatePan(float x, float, float)
{
    if (channel == nullptr || Camera::active == nullptr) {
        return;
    }
    const float screenX = x * (screenWidth() / 2) / -Camera::active->position.z;
    channel->setPan(panAt(screenX), 0);
}

void LoopedSoundHolder::setPitch(float ratio, double seconds)
{
    if (channel != nullptr) {
        channel->setPitch(ratio, seconds);
    }
}

void LoopedSoundHolder::setVolume(float volume, double seconds)
{
    if (channel != nullptr) {
        channel->setVolume(volume, seconds);
    }
}
