/*
 * Builds the audio settings as a column of rows, from quality at the top to mute at the bottom.
 * Each row is tied to one configuration option, so the screen holds no values of its own; the base
 * class supplies the row positions, the toggles and the close button.
 */
#include "frontend/ContextSound.h"

#include "appdata/Global.h"
#include "frontend/MenuItemSlider.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"

namespace {

constexpr float kSelectorX = 64;
constexpr float kToggleX = -39;
// Shared by both sliders, so the same position means the same stored number for sound and for
// music.
constexpr int32_t kVolumeSteps = 24;

}  // namespace

ContextSound::ContextSound() : SettingsScreen(text(TXT_SOUND))
{
    using Option = GameConfiguration::Option;
    addItem(new OptionItem<MenuItemTextSelector>(Option::SoundQuality, kSelectorX, row(2), 0, 0, 2,
                                                 TXT_ENUMSOUNDQUALITY0, text(TXT_SOUNDQUALITY),
                                                 text(TXT_SOUNDQUALITYHINT)));
    addItem(new OptionItem<MenuItemSlider>(Option::SoundVolume, kSelectorX, row(1), 0, 0, kVolumeSteps,
                                           text(TXT_SOUNDVOLUME), u""));
    addItem(new OptionItem<MenuItemSlider>(Option::MusicVolume, kSelectorX, row(0), 0, 0, kVolumeSteps,
                                           text(TXT_MUSICVOLUME), u""));
    addToggle(kToggleX, row(-1), Option::InGameMusic, TXT_INGAMEMUSIC, TXT_INGAMEMUSICHINT);
    addToggle(kToggleX, row(-2), Option::MuteAudio, TXT_MUTEAUDIO, TXT_MUTEAUDIOHINT, true);
    addCloseButton(TXT_BACK);
}

void ContextSound::onDeactivate(bool removed)
{
    SettingsScreen::onDeactivate(removed);
    // A deactivation without removal leaves the configuration unapplied here; the base class has
    // done its part by then in either case.
    if (removed) {
        global->applyConfiguration(-1, -1);
    }
}
