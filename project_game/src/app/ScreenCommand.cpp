/*
 * Matches a console command against a fixed table of screen names and pushes the chosen screen
 * onto the context manager. Each table row pairs a name with a small factory, so building the
 * table creates no screen; one is made only when its name is entered. A command that names no row
 * gets the list of names instead, built from the same table, so a new row is at once reachable and
 * listed.
 */
#include "app/ScreenCommand.h"

#include <functional>
#include <utility>

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "frontend/ContextAdvancedGraphics.h"
#include "frontend/ContextCareerMedals.h"
#include "frontend/ContextCareerStatistics.h"
#include "frontend/ContextCareerTable.h"
#include "frontend/ContextCareerUnlockables.h"
#include "frontend/ContextControlDevices.h"
#include "frontend/ContextControlMethod.h"
#include "frontend/ContextControls.h"
#include "frontend/ContextCountry.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextCustomization.h"
#include "frontend/ContextEnterName.h"
#include "frontend/ContextFlyMission.h"
#include "frontend/ContextGameplayOptions.h"
#include "frontend/ContextGraphics.h"
#include "frontend/ContextHelp.h"
#include "frontend/ContextHighScoreOptions.h"
#include "frontend/ContextHighScores.h"
#include "frontend/ContextJoystick.h"
#include "frontend/ContextKeyRedefine.h"
#include "frontend/ContextKeyboard.h"
#include "frontend/ContextLanguageSelect.h"
#include "frontend/ContextMouseButtons.h"
#include "frontend/ContextNetConfig.h"
#include "frontend/ContextNetOptions.h"
#include "frontend/ContextOptions.h"
#include "frontend/ContextPlayers.h"
#include "frontend/ContextSolo.h"
#include "frontend/ContextSound.h"
#include "net/NetHost.h"
#include "online/ContextNetworkWizard1.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"

namespace {

using Maker = std::function<Context*()>;

// Builds one table row. The arguments are taken by value and copied into the lambda, because it
// runs long after this call has returned and references to them would dangle.
template <class Screen, class... Args>
std::pair<const char16_t*, Maker> screen(const char16_t* name, Args... args)
{
    return {name, [=] { return new Screen(args...); }};
}

// Names must be unique, because the search stops at the first match. One class can serve several
// rows with different arguments, as keys1 and keys2 do with 0 and 1.
const std::pair<const char16_t*, Maker> kScreens[] = {
    screen<ContextOptions>(u"options"),
    screen<ContextGraphics>(u"graphics"),
    screen<ContextAdvancedGraphics>(u"advancedgraphics"),
    screen<ContextSound>(u"sound"),
    screen<ContextGameplayOptions>(u"gameplay"),
    screen<ContextControls>(u"controls"),
    screen<ContextControlDevices>(u"controldevices"),
    screen<ContextControlMethod>(u"controlmethod"),
    screen<ContextKeyboard>(u"keyboard"),
    screen<ContextKeyRedefine>(u"keys1", 0),
    screen<ContextKeyRedefine>(u"keys2", 1),
    screen<ContextJoystick>(u"joystick", 0),
    screen<ContextMouseButtons>(u"mousebuttons"),
    screen<ContextLanguageSelect>(u"language"),
    screen<ContextCountry>(u"country"),
    screen<ContextCustomization>(u"customization"),
    screen<ContextEnterName>(u"entername", true),
    screen<ContextCareerMedals>(u"medals"),
    screen<ContextCareerStatistics>(u"statistics"),
    screen<ContextCareerTable>(u"careertable"),
    screen<ContextCareerUnlockables>(u"unlockables"),
    screen<ContextFlyMission>(u"flymission"),
    screen<ContextSolo>(u"solo"),
    screen<ContextPlayers>(u"players"),
    screen<ContextNetConfig>(u"netconfig"),
    screen<ContextNetOptions>(u"twoplayers", NetHost::GAME_TWO_AT_ONE_MACHINE, false),
    screen<ContextNetOptions>(u"localnetwork", NetHost::GAME_LOCAL_NETWORK, false),
    screen<ContextNetOptions>(u"internet", NetHost::GAME_INTERNET, false),
    screen<ContextNetworkWizard1>(u"networkwizard"),
    screen<ContextHighScores>(u"highscores"),
    screen<ContextHighScoreOptions>(u"highscoreoptions"),
    screen<ContextHelp>(u"help"),
    screen<ContextCredits>(u"credits"),
};

}  // namespace

bool ScreenCommand::run(const std::u16string& command)
{
    const std::u16string prefix = u"screen ";
    // False tells the caller that the command was not handled here. The prefix ends in a space, so
    // "screens" is refused, while a bare "screen" has to be let through by its own comparison.
    if (!vyr || vyr->bDebugLocked || (command != u"screen" && !command.starts_with(prefix))) {
        return false;
    }
    // Both "screen" and "screen " give an empty name, which matches no row and so leads to the
    // list.
    const std::u16string name = command.size() > prefix.size() ? command.substr(prefix.size()) : u"";
    for (const auto& [screenName, make] : kScreens) {
        if (name == screenName) {
            global->contextManager->push(make());
            return true;
        }
    }
    std::u16string names;
    for (const auto& entry : kScreens) {
        // The space goes in front of each name, which is why the format below has none before %s.
        names += u" " + std::u16string(entry.first);
    }
    vyr->pConsole->print(u"Usage: screen NAME, NAME one of%s", names);
    return true;
}
