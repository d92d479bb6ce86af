#pragma once
#include <cstdint>
#include <vector>

namespace datagen {

constexpr int kSoundRate = 22050;
constexpr int kMusicRate = 32000;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One synthesised voice: a wave whose pitch glides exponentially from f0 to f1 over its duration, shaped by an
// attack and a power-law decay, optionally low-pass filtered (cutoff gliding from lowpass0 to lowpass1), vibrato,
// and a gate that chops it into bursts.
struct Voice {
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440;
    double start = 0, duration = 0.2;
    double volume = 1.0;
    double attack = 0.005;
    double decay = 1.0;  // 0 keeps the level; higher falls faster
    double lowpass0 = 0, lowpass1 = 0;
    double vibratoRate = 0, vibratoDepth = 0;  // depth relative to the frequency
    double gateRate = 0;                        // bursts per second, 0 for none
    uint32_t seed = 1;
};

// A voice of a wave gliding from f0 to f1, and one of noise whose low-pass cutoff glides.
Voice tone(Wave wave, double f0, double f1, double start, double duration, double volume = 1, double decay = 1);
Voice noise(double start, double duration, double lowpass0, double lowpass1, double volume = 1, double decay = 1,
            uint32_t seed = 1);

// A mono buffer of float samples that voices are mixed into.
class Mix {
public:
    Mix(int rate, double seconds);
    void add(const Voice& voice);
    // Folds everything beyond the end back onto the start, so the sound loops without a seam.
    void wrapTail(double loopSeconds);
    // Scales to the given peak (a silent buffer stays silent).
    void normalize(double peak);
    // The samples as an OGG Vorbis file (mono, variable bit rate).
    std::vector<uint8_t> encodeOgg(float quality) const;
    int rate() const { return sampleRate; }
    const std::vector<float>& samples() const { return data; }
    std::vector<float>& samples() { return data; }

private:
    int sampleRate;
    std::vector<float> data;
};

}
