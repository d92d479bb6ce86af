/*
 * Lays out the start options on fixed rows and, for internet games, adds the items of either a
 * friends game or an open search. Port and range are edited as copies, which storeSettings() puts
 * back into the configuration on every tick, while the keyword goes there straight from its field.
 * tickContents() first settles whether NEXT is usable, then lets the base handle the items, and
 * only then acts on clicks. next() either hands the chosen game to GameStartHook or leaves the
 * screen open under a message.
 */
#include "frontend/ContextNetOptions.h"

#include <algorithm>

#include "appdata/Global.h"
#include "appdata/UnlockableTable.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/CollapsiblePanel.h"
#include "frontend/ContextCareerUnlockables.h"
#include "frontend/GameStartHook.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemEditableText.h"
#include "frontend/MenuItemSelector.h"
#include "frontend/MenuItemTextSelector.h"
#include "language/TextIds.h"
#include "media/TextLayout.h"
#include "net/NetHost.h"
#include "scene/ContextManager.h"
#include "widgets/ContextConfirm.h"
#include "widgets/MenuItemCheckbox.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"

namespace {

constexpr int32_t kKeywordLength = 15;
constexpr int32_t kPortLength = 5;
constexpr int32_t kHighestPort = 65535;
constexpr float kAdvancedWidth = 576;
constexpr float kAdvancedHeight = 120;
constexpr float kPortWidth = 96;
// Where the checkbox and the port's field of the advanced options stand, and the room left between them.
constexpr float kDoNotMatchX = -231;
constexpr float kPortX = 48;
constexpr float kCaptionClearance = 6;
// The first row's height in item spacings.
constexpr float kFirstRow = 3;

GameConfiguration& configuration() { return global->gameConfiguration; }
ProfileData& optionsProfile() { return global->profileManager.getCurrentProfile(); }

}  // namespace

ContextNetOptions::ContextNetOptions(int32_t gameType_, bool bFriendsGame_)
    : gameType(gameType_), bFriendsGame(bFriendsGame_)
{
    portText = formatString(u"%d", configuration().get(GameConfiguration::Option::ServerPort));
    searchRange = configuration().get(GameConfiguration::Option::SearchRange);
    // The title is centred on its line, as the settings screens' titles are: hung from it, its letters would reach
    // down under the first row's frame.
    makeMenuScreen(languageText(TXT_NETOPTIONSTITLE))->alignment |= TEXT_MIDDLE;

    ProfileData& profile = optionsProfile();
    const bool topDifficulty = profile.unlockableSwitch[unlockables::kTopDifficulty] != 0;
    // With the unlockable switched off the selector ends at 1, so a profile still holding
    // difficulty 2 is lowered to 1 before the selector is built.
    if (!topDifficulty && profile.difficulty > 1) {
        profile.difficulty = 1;
    }
    addItem(new MenuItemTextSelector(0, rowY(0), 0, profile.difficulty, 0, topDifficulty ? 2 : 1, TXT_ENUMDIFFICULTY0,
                                     languageText(TXT_NETOPTIONSDIFFICULTY),
                                     gameType == NetHost::GAME_TWO_AT_ONE_MACHINE
                                         ? u""
                                         : languageText(TXT_NETOPTIONSDIFFICULTYHINT)));
    // The choice runs from 1 to one past the highest planet: a highestPlanet of 4 offers 1 to 5.
    addItem(new MenuItemSelector(0, rowY(1), 0, profile.startingPlanet, 1, profile.highestPlanet + 1, 1,
                                 languageText(TXT_SOLOSTARTINGPLANET), u""));
    // Row 2 is left free for the keyword or the range, which addInternetItems() puts there.
    unlockablesButton = new MenuItemButton(0, rowY(3), 0, languageText(TXT_UNLOCKABLESDOTS), u"");
    addItem(unlockablesButton);
    if (gameType == NetHost::GAME_INTERNET) {
        addInternetItems();
    }
    addCornerItem(new MenuButton(cornerItemX(false), static_cast<float>(-cornerY), 0, languageText(TXT_BACK), u""));
    nextButton = addCornerItem(new MenuItemButton(cornerItemX(true), static_cast<float>(-cornerY), 0, languageText(TXT_NEXT), u""));
}

void ContextNetOptions::addInternetItems()
{
    if (bFriendsGame) {
        addItem(new MenuItemEditableText(
            0, rowY(2), 0, configuration().getGameKeyword(),
            [](const std::u16string& keyword) { configuration().setGameKeyword(keyword); }, kKeywordLength,
            languageText(TXT_NETOPTIONSKEYWORD), languageText(TXT_NETOPTIONSKEYWORDHINT)));
    } else {
        // The selector is given a pointer to these strings, so they are kept in a member, which
        // lasts as long as the screen.
        for (size_t i = 0; i < rangeTexts.size(); ++i) {
            rangeTexts[i] = languageText(TXT_ENUMNETRANGE0 + static_cast<int32_t>(i));
        }
        addItem(new MenuItemTextSelector(0, rowY(2), 0, searchRange, 0, 2, rangeTexts.data(),
                                         languageText(TXT_NETOPTIONSRANGE), languageText(TXT_NETOPTIONSRANGEHINT)));
        auto* panel = new CollapsiblePanel(0, rowY(4.5f) - 10, 0, kAdvancedWidth, kAdvancedHeight,
                                           languageText(TXT_ADVANCEDOPTIONS));
        addChild(panel);
        auto* doNotMatch = new MenuItemCheckbox(kDoNotMatchX, rowY(5), 0, bDoNotMatch,
                                                languageText(TXT_NETOPTIONSDONOTMATCH),
                                                languageText(TXT_NETOPTIONSDONOTMATCHHINT));
        // The caption's end is measured from the checkbox: the port's field begins at 48 - 96 / 2
        // = 0, the clearance brings that to -6, and seen from -231 this is 225.
        doNotMatch->captionLocation = captionEnd;
        // Its caption ends short of the port's field, which stands on the same row.
        doNotMatch->sideCaptionEnd = kPortX - kPortWidth / 2 - kCaptionClearance - kDoNotMatchX;
        auto* port =
            new MenuItemTextEntry(kPortX, rowY(5), 0, &portText, kPortLength, languageText(TXT_NETOPTIONSFORCEPORT),
                                  languageText(TXT_NETOPTIONSFORCEPORTHINT));
        // No sign or space can be typed, but five digits still allow 99999, which storeSettings()
        // limits.
        port->allows = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        port->setWidth(kPortWidth);
        port->captionLocation = captionEnd;
        // Both items are children of the panel and not of the screen, so they are registered for
        // the focus separately.
        for (MenuItem* item : {static_cast<MenuItem*>(doNotMatch), static_cast<MenuItem*>(port)}) {
            panel->addChild(item);
            addFocusable(item);
        }
    }
    wizardButton = new MenuItemButton(0, static_cast<float>(-cornerY), 0, languageText(TXT_NETWORKWIZARDDOTS), u"");
    addItem(wizardButton);
}

// Row 0 lies three spacings above the centre and row 3 on it; fractions such as 4.5 place
// something between rows.
float ContextNetOptions::rowY(float row) const { return (kFirstRow - row) * static_cast<float>(itemSpacing); }

void ContextNetOptions::tickContents(double t, double step)
{
    // Decided before the base tick, so that an empty keyword has already disabled NEXT when the
    // items are handled.
    if (gameType == NetHost::GAME_INTERNET && bFriendsGame) {
        nextButton->disabled = configuration().getGameKeyword().empty();
    }
    ContextMenu::tickContents(t, step);
    if (takeClick(unlockablesButton)) {
        global->contextManager->push(new ContextCareerUnlockables());
    }
    // The button exists only for internet games and is null otherwise.
    if (wizardButton && takeClick(wizardButton)) {
        GameStartHook::openNetworkWizard();
    }
    if (takeClick(nextButton)) {
        next();
    }
    // Runs on every tick, so a port or range edited in an earlier one is already stored when
    // next() starts the game.
    storeSettings();
}

void ContextNetOptions::next()
{
    const GameConfiguration& config = configuration();
    // Only an address and a port that are both 0 count as having no master server. Returning here
    // leaves finished unset, so the player can still change the options.
    if (gameType == NetHost::GAME_INTERNET && config.getMasterServerAddress() == 0 && config.getMasterServerPort() == 0) {
        auto* message = new ContextConfirm();
        message->question = languageText(TXT_NETGAMESUNAVAILABLE);
        message->firstCaption = languageText(TXT_OK);
        message->build();
        global->contextManager->push(message);
        return;
    }
    finished = true;
    GameStartHook::startGame({gameType, bFriendsGame, bDoNotMatch});
}

void ContextNetOptions::storeSettings()
{
    // A port typed as 70000 is stored as 65535; the text in the field is not rewritten.
    const int32_t port = std::clamp(toInt(portText), 0, kHighestPort);
    configuration().set(GameConfiguration::Option::ServerPort, port);
    configuration().set(GameConfiguration::Option::SearchRange, searchRange);
}
