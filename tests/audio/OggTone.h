#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes a sine tone as an OGG Vorbis file in memory, for tests. Stereo tones put the tone in both channels.
std::vector<uint8_t> makeOggTone(double hz, double seconds, int channels = 1, int rate = 22050, double amplitude = 0.5);

// Root-mean-square level of one channel (0 left, 1 right) of interleaved stereo 16-bit frames, in 0..1.
double channelLevel(const std::vector<int16_t>& frames, int channel, size_t firstFrame = 0, size_t frameCount = SIZE_MAX);
// Frequency of the loudest tone of one channel, measured from its zero crossings.
double toneFrequency(const std::vector<int16_t>& frames, int channel, int rate, size_t firstFrame = 0,
    size_t frameCount = SIZE_MAX);
