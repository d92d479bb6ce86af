/*
 * Keeps playbacks advancing without a sound output, by turning elapsed time into frames mixed on a
 * loopback device and discarded.
 */
#include "platform/audio/null/NullBackend.h"

#include <algorithm>

namespace {

constexpr double kMaxSilentStep = 1.0;  // the silent device never mixes more than this per update
constexpr int kSilentBlockFrames = 4096;

}  // namespace

AudioDeviceInfo NullBackend::deviceInfo()
{
    AudioDeviceInfo info;
    info.name = "No sound";
    info.flags = AudioDeviceInfo::kEnabled;
    return info;
}

AudioError NullBackend::open(int frequency)
{
    return openLoopback(frequency);
}

void NullBackend::elapse(double seconds)
{
    // At 44100 Hz, a 3 second gap is cut to 44100 frames: ten blocks of 4096 and one of 3140.
    int64_t frames = int64_t(std::min(seconds, kMaxSilentStep) * frequency());
    // Two values per frame, since the loopback device mixes in stereo.
    scratch_.resize(kSilentBlockFrames * 2);
    while (frames > 0) {
        int step = int(std::min<int64_t>(frames, kSilentBlockFrames));
        renderLoopback(scratch_.data(), step);
        frames -= step;
    }
}
