/*
 * Takes a playback channel from a Sound's sample, adjusts its attributes and starts it when the
 * sound's minimum interval allows. The time of the last start lives in the Sound, so its channels
 * share one limit. Attributes can be set before play, since the channel is obtained at
 * construction.
 */
#include "media/SoundChannel.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/Sound.h"
#include "media/VyrAudio.h"

VYR_REGISTER_ABSTRACT(SoundChannel, VyrBase);

SoundChannel::SoundChannel(Sound* sound) : pSound(sound)
{
    VYR_CHECK(pSound != NULL);
    if (pSound->pSample == 0) {
        pSound->recreateSound();
    }
    channel = audioOutput().sampleGetChannel(pSound->pSample);
}

SoundChannel::~SoundChannel()
{
    if (!bStarted) {
        audioOutput().channelStop(channel);
    }
}

void SoundChannel::play()
{
    double now = vyr->pTimeKeeper->getTime();
    // With a last start at 10 and an interval of 0.5, a call at 10.25 starts nothing and leaves
    // bStarted false, so the destructor stops the channel.
    if (now >= pSound->lastPlayTime + pSound->minInterval) {
        audioOutput().channelPlay(channel, false);
        pSound->lastPlayTime = now;
        bStarted = true;
    }
}

void SoundChannel::setPitch(float value, double time)
{
    float rate = value;
    if (value <= 100) {
        if (pSound->pSample == 0) {
            pSound->recreateSound();
        }
        // At a default of 44100 Hz a ratio of 0.5 gives 22050; negative ratios count as 0.
        rate = float(pSound->info.freq) * std::max(0.0f, value);
    }
    applyAttribute(channel, AudioAttribute::Frequency, rate, time);
}

void SoundChannel::setVolume(float volume, double time)
{
    applyAttribute(channel, AudioAttribute::Volume, std::clamp(volume, 0.0f, 1.0f), time);
}

void SoundChannel::setPan(float pan, double time)
{
    applyAttribute(channel, AudioAttribute::Pan, std::clamp(pan, -1.0f, 1.0f), time);
}

void SoundChannel::applyAttribute(uint32_t handle, AudioAttribute attribute, float value, double time)
{
    if (time == 0) {
        audioOutput().channelSetAttribute(handle, attribute, value);
        return;
    }
    if (attribute == AudioAttribute::Volume && value == 0) {
        value = -0.001f;
    }
    // The slide takes whole milliseconds: 0.25 seconds become 250.
    audioOutput().channelSlideAttribute(handle, attribute, value, uint32_t(time * 1000));
}
