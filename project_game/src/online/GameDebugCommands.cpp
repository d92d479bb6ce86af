#include "online/GameDebugCommands.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "appdata/GameIds.h"
#include "core/Identity.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "net/InProcessRole.h"
#include "objects/Satellite.h"
#include "online/ContextNetManager.h"
#include "online/NetManagerServer.h"
#include "player/PlayerObject.h"
#include "scene/Console.h"
#include "session/MyRootObject.h"

namespace {

// Calls `change` on the record and ship of every player of the game the net manager hosts, with the server's
// role current; the number of players changed.
int changePlayers(ContextNetManager* netManager, const std::function<void(PlayerInfo&, PlayerObject&)>& change)
{
    NetManagerServer* server = netManager ? netManager->server : nullptr;
    auto* root = server ? dynamic_cast<MyRootObject*>(server->root) : nullptr;
    if (!root) {
        return 0;
    }
    InProcessRole::Current scope(*server);
    int changed = 0;
    root->forEachRecord([&](PlayerInfo* player) {
        if (PlayerObject* ship = PlayerObject::shipOf(player); ship && !player->isPlaceholder()) {
            change(*player, *ship);
            ++changed;
        }
        return false;
    });
    return changed;
}

// The whole numbers after the command's first word, one inside each range in turn, or none.
std::optional<std::vector<int>> numbersOf(const std::u16string& command, const std::vector<std::pair<int, int>>& ranges)
{
    std::istringstream words(wideToUtf8(command));
    std::string word;
    words >> word;
    std::vector<int> numbers;
    while (words >> word) {
        char* end = nullptr;
        const long value = std::strtol(word.c_str(), &end, 10);
        const size_t at = numbers.size();
        if (*end != 0 || at >= ranges.size() || value < ranges[at].first || value > ranges[at].second) {
            return std::nullopt;
        }
        numbers.push_back(static_cast<int>(value));
    }
    return numbers.size() == ranges.size() ? std::optional(numbers) : std::nullopt;
}

std::u16string firstWord(const std::u16string& command) { return command.substr(0, command.find(u' ')); }

// The most missiles the test command gives: far more than a game ever holds.
constexpr int kMostMissiles = 99;

}  // namespace

bool GameDebugCommands::run(const std::u16string& command, ContextNetManager* netManager, Console& console)
{
    const std::u16string word = firstWord(command);
    if (word != u"god" && word != u"weapon" && word != u"damage" && word != u"satellite" && word != u"missiles") {
        return false;
    }
    if (!vyr || vyr->bDebugLocked) {
        // Said plainly, so that a player whose code sits in another file or section learns where it belongs.
        console.print(u"%s: needs the debug code (debugCode in the [Vyr] section of %s%s.cfg).", word, userDataFolder(),
                      getProductId());
        return true;
    }
    std::function<void(PlayerInfo&, PlayerObject&)> change;
    std::optional<std::vector<int>> numbers;
    if (command == u"god") {
        change = [](PlayerInfo&, PlayerObject& ship) { ship.giveInvulnerability(kGodSeconds); };
    } else if (word == u"weapon") {
        numbers = numbersOf(command, {{0, weapons::kCount - 1}, {0, PlayerObject::kMostSavedLevel}});
        if (!numbers) {
            console.print(u"Usage: weapon TYPE LEVEL (TYPE 0..%d, LEVEL 0..%d)", weapons::kCount - 1,
                          PlayerObject::kMostSavedLevel);
            return true;
        }
        change = [&](PlayerInfo&, PlayerObject& ship) { ship.installWeapon((*numbers)[0], (*numbers)[1]); };
    } else if (word == u"damage") {
        // The factor is no part of the replicated record: a peer that joined later would deal plain damage on
        // its copy of the world, so network games do without it.
        if (NetManagerServer* server = netManager ? netManager->server : nullptr;
            server && !NetHost::isPlayedAtOneMachine(server->gameType)) {
            console.print(u"damage: only in games played at one machine.");
            return true;
        }
        numbers = numbersOf(command, {{1, PlayerInfo::kMostDamageFactor}});
        if (!numbers) {
            console.print(u"Usage: damage FACTOR (1..%d)", PlayerInfo::kMostDamageFactor);
            return true;
        }
        change = [&](PlayerInfo& player, PlayerObject&) { player.setDamageFactor((*numbers)[0]); };
    } else if (word == u"satellite") {
        // Let loose on the ship, which catches it in a free dock.
        numbers = numbersOf(command, {{0, Satellite::NONE - 1}});
        if (!numbers) {
            console.print(u"Usage: satellite TYPE (0..%d)", Satellite::NONE - 1);
            return true;
        }
        change = [&](PlayerInfo&, PlayerObject& ship) { Satellite::drop((*numbers)[0], ship.position); };
    } else if (word == u"missiles") {
        numbers = numbersOf(command, {{0, kMostMissiles}});
        if (!numbers) {
            console.print(u"Usage: missiles COUNT (0..%d)", kMostMissiles);
            return true;
        }
        change = [&](PlayerInfo& player, PlayerObject&) { player.setMissiles((*numbers)[0]); };
    } else {
        return false;
    }
    console.print(u"%s: %d players.", command, changePlayers(netManager, change));
    return true;
}
