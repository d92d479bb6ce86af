#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/openal/OpenAlMixer.h"

// A system output, played through by OpenAL Soft in real time.
class OpenAlBackend final : public OpenAlMixer {
public:
    // The system's outputs, in the order OpenAL Soft lists them; the default one is flagged.
    static std::vector<AudioDeviceInfo> listOutputs();

    // The output of that name; none for the system's default output.
    explicit OpenAlBackend(std::optional<std::string> outputName);

    AudioError open(int frequency) override;
    void pauseOutput() override;
    void resumeOutput() override;

private:
    std::optional<std::string> outputName_;
};
