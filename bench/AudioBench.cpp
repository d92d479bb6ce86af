/*
 * Measures how much sound one CPU second can mix. A generated tone is encoded to Ogg, loaded as a
 * looping sample and started on 32 channels. Each timed iteration then renders one stereo frame
 * and updates the system, renewing the slides at intervals.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OggEncoder.h"

// Mixing and pumping 32 looping channels whose volume, pan and pitch slide all the time, in 10 ms frames.
static void BM_AudioThirtyTwoSlidingChannels(benchmark::State& state)
{
    constexpr int kRate = 44100;
    constexpr int kFrame = kRate / 100;
    constexpr int kChannels = 32;
    // Half a second holds 220 whole cycles of 440 Hz, so the tone's end meets its start without a
    // jump when it loops.
    std::vector<float> pcm(kRate / 2);
    for (size_t i = 0; i < pcm.size(); i++) {
        pcm[i] = float(0.3 * std::sin(2 * std::numbers::pi * 440 * double(i) / kRate));
    }
    std::vector<uint8_t> tone = OggEncoder::encode(pcm, 1, kRate);
    AudioSystem audio;
    audio.initRender(kRate);
    uint32_t sample = audio.sampleLoad(tone.data(), tone.size(), kChannels, AudioSystem::kFlagLoop);
    std::vector<uint32_t> channels;
    for (int i = 0; i < kChannels; i++) {
        channels.push_back(audio.sampleGetChannel(sample));
        audio.channelPlay(channels.back(), false);
    }
    std::vector<int16_t> out(kFrame * 2);
    int64_t frame = 0;
    for (auto _ : state) {
        // Twenty 10 ms frames make 200 ms, the number given to the slides as their length.
        if (frame % 20 == 0) {
            for (size_t i = 0; i < channels.size(); i++) {
                // Neighbouring channels sit a quarter step apart: at frame 40, channel 3 gets (2 +
                // 3) % 4 / 4 = 0.25, hence volume 0.45, pan -0.5 and 33075 Hz.
                float phase = float((frame / 20 + int64_t(i)) % 4) / 4;
                audio.channelSlideAttribute(channels[i], AudioAttribute::Volume, 0.2f + phase, 200);
                audio.channelSlideAttribute(channels[i], AudioAttribute::Pan, phase * 2 - 1, 200);
                audio.channelSlideAttribute(channels[i], AudioAttribute::Frequency, kRate * (0.5f + phase), 200);
            }
        }
        audio.render(out.data(), kFrame);
        audio.update();
        benchmark::DoNotOptimize(out.data());
        frame++;
    }
    // Seconds of sound produced per second of processor time.
    state.counters["audio_seconds_per_cpu_second"] =
        benchmark::Counter(double(state.iterations()) * kFrame / kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioThirtyTwoSlidingChannels)->Unit(benchmark::kMicrosecond);
