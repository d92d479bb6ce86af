#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"
#include "platform/audio/AudioSystem.h"

// One sound effect: a sample decoded from a data file, with a limit on its simultaneous playbacks and a least
// time between the starts of two of them. Loaded at construction, or on first use with delayed loading.
class Sound : public VyrBase {
    VYR_CLASS(Sound)
public:
    static constexpr int32_t kLoop = 0x1;

    Sound(int32_t flags, int32_t savedMaxPlaybacks, const std::u16string& fileName);
    ~Sound() override;

    void recreateSound();
    // Plays once at a random rate between 1 + pitchLow and 1 + pitchHigh times the default.
    void play();
    void playAtPitch(float ratio);
    void onVYRmodeChange(int32_t previousMode, int32_t newMode) override;
    void purge() override;

    double lastPlayTime = 0;
    double minInterval = 0;
    float pitchLow = 0;
    float pitchHigh = 0;
    uint32_t pSample = 0;
    AudioSampleInfo info;
    std::u16string fileName;
    int32_t flags = 0;
    int32_t savedMaxPlaybacks = 0;
    bool bDiskOnly = false;

private:
    void freeSample();
};
