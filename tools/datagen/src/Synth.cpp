/*
 * Synthesises sounds as sums of simple voices and encodes the result as OGG Vorbis. The two free
 * functions fill in voice descriptions, and add() renders each one sample by sample on top of what
 * the buffer already holds. Since mixing may exceed the range -1 to 1 or run past the planned
 * length, wrapTail() and then normalize() come after the last voice and before encodeOgg().
 * Folding adds samples together, so normalizing earlier would let the peak grow again.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/OggEncoder.h"

namespace datagen {

static constexpr double kTwoPi = 6.28318530717958647692;

Voice tone(Wave wave, double f0, double f1, double start, double duration, double volume, double decay)
{
    Voice v;
    v.wave = wave;
    v.f0 = f0;
    v.f1 = f1;
    v.start = start;
    v.duration = duration;
    v.volume = volume;
    v.decay = decay;
    return v;
}

Voice noise(double start, double duration, double lowpass0, double lowpass1, double volume, double decay, uint32_t seed)
{
    // Equal frequencies keep the glide ratio in add() at 1; noise ignores pitch.
    Voice v = tone(Wave::Noise, 1, 1, start, duration, volume, decay);
    v.lowpass0 = lowpass0;
    v.lowpass1 = lowpass1;
    v.seed = seed;
    return v;
}

Mix::Mix(int rate, double seconds) : sampleRate(rate), data(size_t(std::max(1.0, seconds * rate)), 0.0f) {}

void Mix::add(const Voice& v)
{
    size_t first = size_t(std::max(0.0, v.start * sampleRate));
    size_t count = size_t(v.duration * sampleRate);
    // A voice may outlast the buffer, which grows to keep its tail for wrapTail().
    if (first + count > data.size())
        data.resize(first + count, 0.0f);
    double phase = 0, low = 0;
    uint32_t noise = v.seed * 747796405u + 2891336453u;
    double ratio = v.f1 / v.f0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / sampleRate, u = t / v.duration;
        double freq = v.f0 * std::pow(ratio, u);
        if (v.vibratoDepth > 0)
            freq *= 1 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
        // Accumulating phase keeps the waveform continuous while the frequency changes; computing
        // it from t times freq would bend the glide.
        phase += freq / sampleRate;
        phase -= std::floor(phase);
        double s = 0;
        switch (v.wave) {
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Square: s = phase < 0.5 ? 0.7 : -0.7; break;
        case Wave::Saw: s = 2 * phase - 1; break;
        case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            s = (noise & 0xffff) / 32768.0 - 1;
            break;
        }
        if (v.lowpass0 > 0) {
            double cutoff = v.lowpass0 * std::pow(v.lowpass1 / v.lowpass0, u);
            // One-pole smoothing factor, between 0 and 1: a higher cutoff follows the input more
            // closely.
            double k = 1 - std::exp(-kTwoPi * cutoff / sampleRate);
            low += (s - low) * k;
            s = low;
        }
        // The decay runs from the voice's start, not the attack's end: halfway through, decay 2
        // gives 0.25.
        double env = t < v.attack ? t / v.attack : std::pow(std::max(0.0, 1 - u), v.decay);
        if (v.gateRate > 0)
            env *= std::fmod(t * v.gateRate, 1.0) < 0.6 ? 1.0 : 0.15;
        // A few milliseconds of fade at the end avoid a click.
        double tail = (count - i) / (0.004 * sampleRate);
        env *= std::min(1.0, tail);
        data[first + i] += float(s * env * v.volume);
    }
}

void Mix::wrapTail(double loopSeconds)
{
    size_t length = size_t(loopSeconds * sampleRate);
    // With a length of 100, sample 250 lands on 50. The length must be at least one sample.
    for (size_t i = length; i < data.size(); ++i)
        data[i % length] += data[i];
    data.resize(length);
}

void Mix::normalize(double peak)
{
    float most = 0;
    for (float s : data)
        most = std::max(most, std::fabs(s));
    if (most <= 0)
        return;
    float scale = float(peak / most);
    for (float& s : data)
        s *= scale;
}

std::vector<uint8_t> Mix::encodeOgg(float quality) const
{
    std::vector<uint8_t> bytes = OggEncoder::encode(data, 1, sampleRate, quality);
    if (bytes.empty())
        throw std::runtime_error("OGG Vorbis encoding failed");
    return bytes;
}

}
