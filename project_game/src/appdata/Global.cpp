/*
 * Ties the configuration, the profiles, the screen stack and the resources to the engine.
 * applyConfiguration hands the settings to the timer and to those of the audio, graphics and input
 * services that exist, and has applyControls give the screen stack its skip keys. User data is
 * written on demand by saveUserData and again in the destructor, once the screens and resources
 * are gone.
 */
#include "appdata/Global.h"

#include "scene/ContextManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "scene/VyrEngine.h"
#include "core/VyrBase.h"
#include "media/VyrAudio.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

Global* global = nullptr;

namespace {

using Option = GameConfiguration::Option;

// Indexed directly by the SoundQuality option, which must therefore stay within 0..2.
constexpr int32_t kSampleRates[] = {11025, 22050, 44100};
// Volumes and the dead zone are set in 24 steps.
constexpr int32_t kSettingSteps = 24;
constexpr double kMaxDeadZone = 0.5;

// Turns steps into a level of 0..10000, dropping the fraction: 12 steps give 5000, 7 give 2916.
int32_t volumeLevel(int32_t steps) { return static_cast<int32_t>(steps / double(kSettingSteps) * 10000); }

}  // namespace

Global::Global() = default;

Global::~Global()
{
    // The screens go before the resource holder, so the fonts and other resources still exist
    // while they are deleted.
    delete contextManager;
    contextManager = nullptr;
    delete rootObject;
    rootObject = nullptr;
    profileManager.save();
    gameConfiguration.save();
}

void Global::applyConfiguration(int32_t width, int32_t height)
{
    const GameConfiguration& c = gameConfiguration;
    vyr->timer.init(1.0 / c.get(Option::MaxFps));
    if (vyr->pAudio) {
        VyrAudio& audio = *vyr->pAudio;
        audio.frequency = kSampleRates[c.get(Option::SoundQuality)];
        const bool muted = c.get(Option::MuteAudio) != 0;
        const int32_t music = muted ? 0 : volumeLevel(c.get(Option::MusicVolume));
        audio.setGlobalVolume(AudioCategory::Samples, muted ? 0 : volumeLevel(c.get(Option::SoundVolume)));
        audio.setGlobalVolume(AudioCategory::Music, music);
        audio.setGlobalVolume(AudioCategory::Streams, music);
    }
    if (vyr->pVyrGraphics) {
        VyrGraphics& graphics = *vyr->pVyrGraphics;
        graphics.changePresentationParameters(width, height, c.get(Option::FullScreen) != 0,
                                              c.get(Option::Letterbox) != 0, c.get(Option::BilinearFilter) != 0,
                                              c.get(Option::VSync) != 0);
        graphics.bTextShadow = c.get(Option::Detail) >= 1;
    }
    applyControls();
    if (vyr->pInput) {
        // Full scale is half the stick's range: 6 steps give 6 / 24 * 0.5 = 0.125.
        vyr->pInput->joystickDeadZone =
            static_cast<double>(c.get(Option::JoystickDeadZone)) / kSettingSteps * kMaxDeadZone;
    }
}

void Global::applyControls()
{
    if (!contextManager) {
        return;
    }
    const GameConfiguration& c = gameConfiguration;
    using Control = GameConfiguration::Control;
    using Button = GameConfiguration::JoystickControl;
    contextManager->skipCodes = {c.getKey(0, Control::Fire), c.getKey(1, Control::Fire),
                                 c.getJoystickKey(0, Button::Fire), c.getJoystickKey(1, Button::Fire)};
}

bool Global::saveUserData()
{
    VYR_LOG(u"Saving.");
    bool saved = profileManager.save();
    // write() stands first so that it runs even when the profiles could not be saved.
    saved = gameConfiguration.write() && saved;
    vyrEngine()->saveConfiguration();
    return saved;
}
