#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/openal/OpenAlMixer.h"

// The silent device: it mixes into nothing, but as time goes by, so that playbacks still move on and end.
class NullBackend final : public OpenAlMixer {
public:
    // How the device is listed (as device 0).
    static AudioDeviceInfo deviceInfo();

    AudioError open(int frequency) override;
    void elapse(double seconds) override;

private:
    std::vector<int16_t> scratch_;
};
