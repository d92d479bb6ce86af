/*
 * Shows three touch-screen selectors and, under the first two, a text describing the current
 * choice. The texts are not updated in place: the constructor builds them once, and a click on
 * either selector makes tickContents build them anew from the configuration.
 */
#include "frontend/ContextControlMethod.h"

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "effects/WrappedTextLabel.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "widgets/TextLabel.h"

namespace {

using Option = GameConfiguration::Option;

constexpr int32_t kDescriptionCentred = 5;

}  // namespace

ContextControlMethod::ContextControlMethod() : SettingsScreen(text(TXT_DEVICE_TOUCHSCREEN)), descriptions(new VyrBase())
{
    // The texts get a parent of their own, so they can be deleted together without touching the
    // selectors.
    addChild(descriptions);
    methodItem = new OptionItem<MenuItemTextSelector>(Option::ControlMethod, 0, 125, 0, 0, 1, TXT_ENUMCONTROLMETHOD0,
                                                      text(TXT_CONTROLMETHOD), u"");
    firingItem = new OptionItem<MenuItemTextSelector>(Option::FiringMethod, 0, 0, 0, 0, 3, TXT_ENUMFIRINGMETHOD0,
                                                      text(TXT_FIRINGMETHOD), u"");
    addItem(methodItem);
    addItem(firingItem);
    addItem(new OptionItem<MenuItemTextSelector>(Option::TouchSensitivity, 0, -125, 0, 0, 4, TXT_IOS_ENUMSENSITIVITY0,
                                                 text(TXT_IOS_SENSITIVITY), u""));
    addCloseButton(TXT_BACK);
    rebuildDescriptions();
}

void ContextControlMethod::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    // This click is taken before the condition, because || would skip the second takeClick
    // whenever the first one returned true.
    const bool method = takeClick(methodItem);
    if (takeClick(firingItem) || method) {
        rebuildDescriptions();
    }
}

void ContextControlMethod::rebuildDescriptions()
{
    descriptions->deleteChildren();
    const GameConfiguration& config = global->gameConfiguration;
    const auto width = static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    const auto add = [&](float y, int32_t textId) {
        TextLabel label(0, y, 0, text(textId), global->fontSmall, MenuItem::kNormalColour);
        label.alignment = kDescriptionCentred;
        descriptions->addChild(new WrappedTextLabel(label, width));
    };
    // The choice is added to the first description's id, so the description texts must follow one
    // another in the order of the option's values. Each text sits 30 below its selector (125 and
    // 0).
    add(95, TXT_ENUMCONTROLMETHOD0DESC + config.get(Option::ControlMethod));
    add(-30, TXT_ENUMFIRINGMETHOD0DESC + config.get(Option::FiringMethod));
}
