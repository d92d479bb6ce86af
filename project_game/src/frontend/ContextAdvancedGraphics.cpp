/*
 * Builds the advanced display settings and applies them when the screen is left. listModes fills
 * two parallel lists, one of sizes and one of texts, and the mode selector changes `videoMode`, an
 * index into both. The boxes write to the configuration as they are clicked, while the mode waits
 * in `videoMode` until onDeactivate compares it with `shownMode`, the index at which the list
 * started.
 */
#include "frontend/ContextAdvancedGraphics.h"

#include "appdata/Global.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/MenuItemSelector.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"
#include "media/DisplayMode.h"
#include "media/VyrGraphics.h"
#include "widgets/MenuItemConfigCheckbox.h"
#include "widgets/ReadingDirection.h"

namespace {

using Option = GameConfiguration::Option;

constexpr float kBoxX = 103;
constexpr int32_t kFpsStep = 5;

}  // namespace

ContextAdvancedGraphics::ContextAdvancedGraphics() : SettingsScreen(text(TXT_ADVANCEDOPTIONS))
{
    // Must run before the selector is made, which takes the number of modes, the starting index
    // and a pointer to the texts. Adding to modeTexts later could move its storage and leave that
    // pointer dangling.
    listModes();
    const int32_t count = static_cast<int32_t>(modes.size());
    auto* modeItem = new MenuItemTextSelector(0, 125, 0, videoMode, 0, count - 1, modeTexts.data(), text(TXT_VIDEOMODE),
                                              text(TXT_VIDEOMODEHINT));
    // The limit runs from 25 to 125 in steps of 5.
    auto* fpsItem = new OptionItem<MenuItemSelector>(Option::MaxFps, 0, 75, 0, 25, 125, kFpsStep, text(TXT_MAXIMUMFPS),
                                                     text(TXT_MAXIMUMFPSHINT));
    for (MenuItem* item : std::initializer_list<MenuItem*>{modeItem, fpsItem}) {
        item->captionLocation = captionStart;
        addItem(item);
    }
    // Mirrors the two columns: a reading direction of 1 puts `left` at -103, and -1 puts it at
    // 103.
    const float left = -kBoxX * readingDirectionF;
    fullScreenItem = addToggle(left, 25, Option::FullScreen, TXT_FULLSCREEN, TXT_FULLSCREENHINT);
    letterboxItem = addToggle(-left, 25, Option::Letterbox, TXT_LETTERBOX, TXT_LETTERBOXHINT);
    MenuItem* boxes[] = {fullScreenItem, letterboxItem, addToggle(left, -25, Option::VSync, TXT_VSYNC, TXT_VSYNCHINT),
                         addToggle(left, -75, Option::BilinearFilter, TXT_BILINEARFILTER, TXT_BILINEARFILTERHINT),
                         addToggle(left, -125, Option::ShowFps, TXT_SHOWFPS, TXT_SHOWFPSHINT)};
    for (MenuItem* box : boxes) {
        box->captionLocation = captionStart;
    }
    addCloseButton(TXT_BACK);
}

void ContextAdvancedGraphics::listModes()
{
    // The size the window really has: a window narrower than the work area or the requested mode's aspect (as
    // "-safe" asks for 800 x 600 and gets 800 x 480) is not the configured mode.
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    // The back buffer gives the real size; a width or height of 0 or less falls back to the video
    // mode's, each on its own.
    const int32_t width = graphics.backBufferWidth > 0 ? graphics.backBufferWidth : graphics.videoModeWidth;
    const int32_t height = graphics.backBufferHeight > 0 ? graphics.backBufferHeight : graphics.videoModeHeight;
    shownMode = -1;
    for (BasicLink* l = graphics.displayModes.firstChild; l; l = l->next) {
        const auto* mode = static_cast<const DisplayMode*>(l);
        // The index is taken before the push below, so it is the place this mode is about to get.
        // If the display lists the same size twice, the last one counts.
        if (mode->width == width && mode->height == height) {
            shownMode = static_cast<int32_t>(modes.size());
        }
        // The size and its text are added together to keep one index valid for both lists.
        modes.push_back({mode->width, mode->height});
        modeTexts.push_back(mode->toString());
    }
    // The window's size is not among the listed modes, so it goes at the end: after five modes it
    // becomes index 5. This also means the lists are never empty.
    if (shownMode < 0) {
        shownMode = static_cast<int32_t>(modes.size());
        modes.push_back({width, height});
        modeTexts.push_back(DisplayMode(width, height).toString());
    }
    videoMode = shownMode;
}

void ContextAdvancedGraphics::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    // Checked on each tick after the base has run, so a click on the full-screen box reaches the
    // letterbox box in the same tick.
    letterboxItem->disabled = global->gameConfiguration.get(Option::FullScreen) == 0;
}

void ContextAdvancedGraphics::onDeactivate(bool removed)
{
    SettingsScreen::onDeactivate(removed);
    // A screen that is deactivated without being removed may come back, so nothing is applied yet.
    if (!removed) {
        return;
    }
    if (videoMode == shownMode) {
        // With the mode unchanged, -1 is passed for both sizes and only the other settings are
        // applied.
        global->applyConfiguration(-1, -1);
        return;
    }
    const Mode& mode = modes[static_cast<size_t>(videoMode)];
    global->applyConfiguration(mode.width, mode.height);
}
