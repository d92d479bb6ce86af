/*
 * Computes the gain, pan and pitch a voice hands to the backend, and moves them along linear
 * slides timed by a clock that stands still during a pause.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

void AudioVoice::apply(AudioBackend& backend, AudioAttribute which, float categoryGain) const
{
    switch (which) {
    case AudioAttribute::Volume:
        // Floored because a slide to a negative volume passes below zero before it ends.
        backend.setVoiceGain(id, std::max(0.0f, volume) * categoryGain);
        break;
    case AudioAttribute::Pan:
        backend.setVoicePan(id, std::clamp(pan, -1.0f, 1.0f), channels);
        break;
    case AudioAttribute::Frequency:
        // Relative to the voice's own rate: 22050 on a 44100 Hz voice gives 0.5.
        backend.setVoicePitch(id, frequency > 0 ? frequency / rate : 1.0);
        break;
    }
}

void AudioVoice::applyAll(AudioBackend& backend, float categoryGain) const
{
    apply(backend, AudioAttribute::Volume, categoryGain);
    apply(backend, AudioAttribute::Frequency, categoryGain);
    apply(backend, AudioAttribute::Pan, categoryGain);
}

bool AudioVoice::advanceSlides(AudioBackend& backend, double slideClock, float categoryGain)
{
    bool stops = false;
    for (AudioAttribute which : {AudioAttribute::Frequency, AudioAttribute::Volume, AudioAttribute::Pan}) {
        AudioSlide& moving = slide(which);
        if (!moving.active) {
            continue;
        }
        // Capped at 1, so a late update lands on the target. From 1 to 0 over 0.5 s, 0.25 s in
        // gives t = 0.5 and value 0.5.
        double t = std::min(1.0, (slideClock - moving.start) / moving.duration);
        attribute(which) = float(moving.from + (moving.to - moving.from) * t);
        apply(backend, which, categoryGain);
        if (t >= 1) {
            moving.active = false;
            if (which == AudioAttribute::Volume && moving.to < 0) {
                stops = true;
            }
        }
    }
    return stops;
}

void AudioSlideClock::restart(double now)
{
    seconds_ = 0;
    lastUpdate_ = now;
}

double AudioSlideClock::at(double now, bool paused) const
{
    // A device time that steps back adds nothing.
    return seconds_ + (paused ? 0 : std::max(0.0, now - lastUpdate_));
}

void AudioSlideClock::catchUp(double now, bool paused)
{
    // Must come first, since `at` still needs the old `lastUpdate_`.
    seconds_ = at(now, paused);
    lastUpdate_ = now;
}
