#pragma once
#include <array>
#include <cstddef>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioTypes.h"

// An attribute moving from one value to another over a time, on the slide clock.
struct AudioSlide {
    bool active = false;
    float from = 0;
    float to = 0;
    double start = 0;  // on the slide clock
    double duration = 0;
};

// What a sample channel and a stream share: one voice of the backend, its attributes and their slides.
struct AudioVoice {
    AudioVoiceId id = 0;
    int channels = 1;
    int rate = 0;
    AudioCategory category = AudioCategory::Samples;
    float volume = 1;
    float pan = 0;
    float frequency = 0;
    std::array<AudioSlide, 3> slides{};

    float& attribute(AudioAttribute which)
    {
        return which == AudioAttribute::Volume ? volume : which == AudioAttribute::Pan ? pan : frequency;
    }
    AudioSlide& slide(AudioAttribute which) { return slides[size_t(which) - 1]; }

    // Hands one attribute to the backend; the volume is scaled by the gain of the voice's category.
    void apply(AudioBackend& backend, AudioAttribute which, float categoryGain) const;
    void applyAll(AudioBackend& backend, float categoryGain) const;
    // Moves every slide to `slideClock` and applies what moved; true when a volume slide ended below zero, so
    // the voice is to stop.
    bool advanceSlides(AudioBackend& backend, double slideClock, float categoryGain);
};

// The clock slides follow: it runs with the device clock except while the output is paused.
class AudioSlideClock {
public:
    void restart(double now);
    // The slide clock at device time `now`.
    double at(double now, bool paused) const;
    // Moves the slide clock on to device time `now`.
    void catchUp(double now, bool paused);
    double seconds() const { return seconds_; }

private:
    double seconds_ = 0;     // seconds of unpaused output, as of the last catch-up
    double lastUpdate_ = 0;  // device time of the last catch-up
};
