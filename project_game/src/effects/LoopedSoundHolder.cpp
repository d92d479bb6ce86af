/*
 * Owns at most one SoundChannel and replaces it whenever a new sound is played. Pitch, volume and
 * pan changes go to that channel and do nothing while there is none.
 */
#include "effects/LoopedSoundHolder.h"

#include "scene/ContextBlender.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/SoundChannel.h"
#include "media/VyrGraphics.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"

VYR_REGISTER_ABSTRACT(LoopedSoundHolder, VyrBase);

namespace {
constexpr double kReplaceFade = 0.25;
}

LoopedSoundHolder::~LoopedSoundHolder()
{
    stop(kReplaceFade);
}

void LoopedSoundHolder::play(Sound* sound, float x, float, float, float pitch, float volume, double fadeIn)
{
    whereShown([&] {
        // The old channel must go before the pointer is overwritten.
        stop(kReplaceFade);
        channel = new SoundChannel(sound);
        channel->setPitch(pitch, 0);
        channel->setPan(screenPan(x), 0);
        if (fadeIn > 0) {
            // The jump to 0 comes first so that the slide starts from silence, and play comes last
            // so that the sound begins with its volume and pan set.
            channel->setVolume(0, 0);
            channel->setVolume(volume, fadeIn);
        } else {
            channel->setVolume(volume, 0);
        }
        channel->play();
    });
}

void LoopedSoundHolder::stop(double seconds)
{
    if (channel == nullptr) {
        return;
    }
    // The fade is requested before the channel object is deleted, and the null pointer makes a
    // second stop harmless.
    channel->setVolume(0, seconds);
    delete channel;
    channel = nullptr;
}

void LoopedSoundHolder::release()
{
    delete channel;
    channel = nullptr;
}

void LoopedSoundHolder::updatePan(float x, float, float)
{
    const SessionWorld* world = SessionWorld::current();
    if (channel == nullptr || world == nullptr || world->scene == nullptr) {
        return;
    }
    // The world x projected onto the virtual screen through the scene's camera; the debug view's distance is taken
    // out again, so a sound keeps its place while the world is seen from further away.
    const float halfWidth = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2;
    // The camera's z is negative, hence the minus. With a half width of 640, a view scale of 1 and
    // z = -1280, a world x of 100 lands at 50.
    channel->setPan(screenPan(x * halfWidth * world->viewScale / -world->scene->camera->position.z), 0);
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
