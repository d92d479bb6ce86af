/*
 * Lists the outputs OpenAL Soft knows and opens one of them by name, leaving voices and buffers to
 * the mixer it derives from. Pausing and resuming act on the whole device opened there, so they
 * need a successful `open` first.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <utility>

namespace {

// OpenAL Soft's own output when it finds no sound device: it takes the sound and plays it nowhere.
constexpr char kSilentOutputName[] = "No Output";

}  // namespace

std::vector<AudioDeviceInfo> OpenAlBackend::listOutputs()
{
    bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    std::vector<std::string> names;
    const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    // The list is a run of null-terminated names closed by an empty one: "A\0BC\0\0" gives "A" and
    // "BC", each step skipping the name and its terminator.
    for (; list != nullptr && *list != '\0'; list += names.back().size() + 1) {
        names.emplace_back(list);
    }
    const ALCchar* name = alcGetString(nullptr, all ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
    std::string defaultName = name ? name : "";

    std::vector<AudioDeviceInfo> outputs;
    for (std::string& output : names) {
        AudioDeviceInfo info;
        info.flags = AudioDeviceInfo::kEnabled | (output == defaultName ? AudioDeviceInfo::kDefault : 0) |
                     (output == kSilentOutputName ? AudioDeviceInfo::kSilent : 0);
        // The name is moved out only after the flags above have been compared with it.
        info.name = std::move(output);
        info.driver = "OpenAL Soft";
        outputs.push_back(std::move(info));
    }
    return outputs;
}

OpenAlBackend::OpenAlBackend(std::optional<std::string> outputName) : outputName_(std::move(outputName)) {}

AudioError OpenAlBackend::open(int frequency)
{
    // A null name makes OpenAL choose the default output.
    return openOutput(outputName_ ? outputName_->c_str() : nullptr, frequency);
}

void OpenAlBackend::pauseOutput()
{
    alcDevicePauseSOFT(device());
}

void OpenAlBackend::resumeOutput()
{
    alcDeviceResumeSOFT(device());
}
