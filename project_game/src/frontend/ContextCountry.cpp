/*
 * Lets the player set a location through the country list or the world map, and shows it as a
 * pushpin. The configuration holds the location as a vector and is the link between the two: a map
 * click writes it and moves the pin, while a click on the selector makes placePushpin read it
 * again. FINISH records that the wizard is done and saves the user data.
 */
#include "frontend/ContextCountry.h"

#include "appdata/Global.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "frontend/MenuItemCountry.h"
#include "frontend/MessageViewer.h"
#include "frontend/OptionItem.h"
#include "frontend/WorldMap.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Skin.h"
#include "media/VyrInput.h"
#include "widgets/MenuItemButton.h"

namespace {

using Option = GameConfiguration::Option;

constexpr float kMapScale = 0.8f;
// The location (0, 0, -1) is the unset default: FINISH waits for another.
constexpr float kUnsetDepth = 0.9999f;

}  // namespace

ContextCountry::ContextCountry()
    : SettingsScreen(u""), map(new WorldMap(0, 0, 0, kMapScale, 0)), crosshair(new Renderable())
{
    countrySelector = new OptionItem<MenuItemCountry>(Option::Country, 0, static_cast<float>(cornerY), 0,
                                                      text(TXT_SELECTYOURCOUNTRY), text(TXT_SELECTYOURCOUNTRYHINT));
    addItem(countrySelector);
    addChild(map);
    placePushpin();
    crosshair->setSkin(FIND_RESOURCE(Skin, u"crosshair:0"));
    addChild(crosshair);
    auto* hints = new MessageViewer();
    hints->font = global->fontSmall;
    const auto lineHeight = static_cast<float>(hints->font->fontHeight);
    // The first hint starts two line heights above the bottom edge; the negative step leads
    // downwards from there.
    hints->position = V3(0, 2 * lineHeight - static_cast<float>(cornerY), 0);
    hints->lineStep = -lineHeight;
    hints->addMessage(text(TXT_WORLDMAPHINT1));
    hints->addMessage(text(TXT_WORLDMAPHINT2));
    addChild(hints);
    addCloseButton(TXT_CANCEL);
    finishButton =
        addCornerItem(new MenuItemButton(cornerItemX(true), static_cast<float>(-cornerY), 0, text(TXT_FINISH), u""));
}

void ContextCountry::placePushpin()
{
    float x = 0;
    float y = 0;
    float z = 0;
    global->gameConfiguration.getLocation(x, y, z);
    map->setLocation(x, y, z);
}

void ContextCountry::tickContents(double time, double dt)
{
    GameConfiguration& config = global->gameConfiguration;
    float x = 0;
    float y = 0;
    float z = 0;
    config.getLocation(x, y, z);
    // Judged from the location at the start of the tick, so a first click on the map enables the
    // button one tick later.
    finishButton->disabled = -z > kUnsetDepth;
    SettingsScreen::tickContents(time, dt);
    const bool over = map->isPointInsideSkin(mousePosition);
    crosshair->setPosition(mousePosition);
    // Over the map the crosshair takes the place of the usual pointer; exactly one of the two is
    // shown.
    crosshair->bHidden = !over;
    showPointer = !over;
    if (over && vyr->pInput->isAnyPointerPressed()) {
        const V3 p = map->world2local(mousePosition);
        // Offsets from the map's middle become angles: half the width is 180 degrees and half the
        // height 90. A point a quarter of the width to the right gives 0.5 * pi, a longitude of 90
        // degrees.
        const float longitude = p.x / (map->pSkin->width / 2) * kPi;
        const float latitude = p.y / (map->pSkin->height / 2) * kPi / 2;
        const V3 v = MenuItemCountry::locationVector(latitude, longitude);
        config.setLocation(v.x, v.y, v.z);
        map->setLocation(v.x, v.y, v.z);
    }
    if (takeClick(countrySelector)) {
        placePushpin();
    }
    if (takeClick(finishButton)) {
        finished = true;
        config.set(Option::NetworkWizardDone, 1);
        // A screen that changes settings saves them: a crash before the game's end would lose the network test's
        // result, which a crash report waits for.
        global->saveUserData();
    }
}
