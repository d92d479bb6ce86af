#pragma once
#include <cstdint>

#include "platform/audio/openal/OpenAlMixer.h"

// A device that mixes only when asked (stereo, 16-bit), for tests and offline output. Its clock is the count of
// frames rendered, which gives exact, repeatable time steps.
class RenderBackend final : public OpenAlMixer {
public:
    AudioError open(int frequency) override;
    double now(const std::function<double()>& clock) const override;
    bool rendersOnRequest() const override { return true; }
    void render(int16_t* out, int frames) override;

private:
    int64_t renderedFrames_ = 0;
};
