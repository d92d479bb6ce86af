/*
 * Starts sounds through whereShown, so a side that does not show the game creates no channel.
 */
#include "base/GameSounds.h"

#include <algorithm>

#include "core/RandomSeed.h"
#include "core/Vyr.h"
#include "media/SoundChannel.h"
#include "media/SoundStream.h"
#include "media/VyrGraphics.h"

float screenPan(float x)
{
    const int32_t half = vyr->pVyrGraphics ? vyr->pVyrGraphics->virtualWidth / 2 : 0;
    const float span = float(half - (-half));
    // With a virtual width of 800, x = 200 gives t = 600 / 800 = 0.75 and a pan of 0.5.
    const float t = span == 0 ? 0.0f : std::clamp((x + float(half)) / span, 0.0f, 1.0f);
    return 2 * t - 1;
}

void playSound(Sound* sound, float volume)
{
    whereShown([&] {
        SoundChannel channel(sound);
        channel.setVolume(volume, 0);
        channel.play();
    });
}

void playSoundAt(Sound* sound, const V3& position, float minPitchOffset, float maxPitchOffset)
{
    whereShown([&] {
        SoundChannel channel(sound);
        channel.setPan(screenPan(position.x), 0);
        const float u = float(localRandom()) / 65536.0f;
        // The offsets are relative to pitch 1: bounds of -0.1 and 0.1 with u = 0.5 give exactly 1.
        channel.setPitch(1 + minPitchOffset + (maxPitchOffset - minPitchOffset) * u, 0);
        channel.play();
    });
}

void playStream(SoundStream* stream)
{
    whereShown([&] { stream->play(0); });
}
