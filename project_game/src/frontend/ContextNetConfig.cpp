/*
 * Builds the option items for connection, player count and country, and ties the player count to
 * the connection: limitMaxPlayers() runs once in the constructor and again whenever the connection
 * selector reports a click.
 */
#include "frontend/ContextNetConfig.h"

#include "appdata/Global.h"
#include "frontend/ContextCountry.h"
#include "frontend/MenuItemCountry.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"
#include "scene/ContextManager.h"
#include "widgets/MenuItemButton.h"

namespace {

using Option = GameConfiguration::Option;

// The players a connection can carry: dial-up, ISDN, cable/ADSL, T1/LAN.
constexpr int32_t kPlayerLimits[] = {2, 3, 4, 4};
constexpr float kCountryX = 128;

}  // namespace

ContextNetConfig::ContextNetConfig() : SettingsScreen(text(TXT_NETCONFIGTITLE))
{
    connectionSelector =
        new OptionItem<MenuItemTextSelector>(Option::ConnectionType, 0, row(2), 0, 0, 3, TXT_ENUMNETCONNECTIONTYPE0,
                                             text(TXT_NETCONFIGCONNECTION), text(TXT_NETCONFIGCONNECTIONHINT));
    addItem(connectionSelector);
    maxPlayersSelector =
        new OptionItem<MenuItemSelector>(Option::MaxPlayers, 0, row(1), 0, 2, 4, 1, text(TXT_NETCONFIGMAXPLAYERS),
                                         text(TXT_NETCONFIGMAXPLAYERSHINT));
    addItem(maxPlayersSelector);
    // Must come after maxPlayersSelector is created, because it writes to it; the provisional top
    // of 4 gives way to the stored connection's limit.
    limitMaxPlayers();
    addItem(new OptionItem<MenuItemCountry>(Option::Country, kCountryX, row(-1), 0, text(TXT_SELECTYOURCOUNTRY),
                                            text(TXT_SELECTYOURCOUNTRYHINT)));
    addCloseButton(TXT_CANCEL);
    nextButton =
        addCornerItem(new MenuItemButton(cornerItemX(true), static_cast<float>(-cornerY), 0, text(TXT_NEXT), u""));
}

void ContextNetConfig::limitMaxPlayers()
{
    GameConfiguration& config = global->gameConfiguration;
    // The connection type indexes the table directly, so it has to stay within 0..3, the
    // selector's range; type 1 gives a limit of 3.
    const int32_t limit = kPlayerLimits[config.get(Option::ConnectionType)];
    // The stored count is set to the limit, not merely capped: a 2 chosen earlier becomes 4 when
    // connection type 2 is applied.
    config.set(Option::MaxPlayers, limit);
    maxPlayersSelector->maxValue = limit;
}

void ContextNetConfig::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    if (takeClick(connectionSelector)) {
        limitMaxPlayers();
    }
    if (takeClick(nextButton)) {
        finished = true;
        global->contextManager->push(new ContextCountry());
    }
}
