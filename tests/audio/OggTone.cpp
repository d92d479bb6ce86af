/*
 * Makes the test tones and measures what comes out of the mixer. Tones are built as interleaved
 * floats and encoded in memory; the two measuring functions read interleaved stereo 16-bit frames
 * and give 0 for an empty window.
 */
#include "OggTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/OggEncoder.h"

std::vector<uint8_t> makeOggTone(double hz, double seconds, int channels, int rate, double amplitude)
{
    size_t frames = size_t(seconds * rate);
    std::vector<float> pcm(frames * size_t(channels));
    for (size_t i = 0; i < frames; i++) {
        float value = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
        std::fill_n(pcm.begin() + long(i) * channels, channels, value);
    }
    return OggEncoder::encode(pcm, channels, rate);
}

double channelLevel(const std::vector<int16_t>& frames, int channel, size_t firstFrame, size_t frameCount)
{
    size_t total = frames.size() / 2;
    // SIZE_MAX stands for the rest of the frames and is handled apart, because adding firstFrame
    // to it would wrap round and leave an empty window.
    size_t end = frameCount == SIZE_MAX ? total : std::min(total, firstFrame + frameCount);
    if (firstFrame >= end) {
        return 0;
    }
    double sum = 0;
    for (size_t i = firstFrame; i < end; i++) {
        double value = frames[i * 2 + size_t(channel)] / 32768.0;
        sum += value * value;
    }
    return std::sqrt(sum / double(end - firstFrame));
}

double toneFrequency(const std::vector<int16_t>& frames, int channel, int rate, size_t firstFrame, size_t frameCount)
{
    // Sign changes with a little hysteresis, so near-silence does not count.
    constexpr int kThreshold = 200;
    size_t total = frames.size() / 2;
    size_t end = frameCount == SIZE_MAX ? total : std::min(total, firstFrame + frameCount);
    long crossings = 0;
    int sign = 0;
    for (size_t i = firstFrame; i < end; i++) {
        int value = frames[i * 2 + size_t(channel)];
        int now = value > kThreshold ? 1 : value < -kThreshold ? -1 : sign;
        // The first swing only sets the sign. A cycle has two changes, so 176 of them in 8820
        // frames at 44100 Hz give 440 Hz.
        crossings += sign != 0 && now != sign ? 1 : 0;
        sign = now;
    }
    return end <= firstFrame ? 0 : crossings / 2.0 * rate / double(end - firstFrame);
}
