#include "appdata/Global.h"
#include "base/Weapon.h"
#include "core/Logger.h"
#include "net/NetRole.h"
#include "session/GameController.h"
#include "session/GameControllerCalls.h"
#include "session/GameResults.h"
#include "session/MyRootObject.h"

// The session's results: medals after each wave, the weapon level a saved game may restore and the game's closing,
// kept for solo games on the server.

namespace {

// The solo player's record when this is the server of a solo game with its profiles, else null.
PlayerInfo* soloPlayerOnServer()
{
    return global && THEROLE && THEROLE->isServer() ? MyRootObject::soloPlayer() : nullptr;
}

}  // namespace

void GameController::checkMedals(bool newPlanet)
{
    PlayerInfo* player = soloPlayerOnServer();
    if (!player) {
        return;
    }
    GameResults::Session session{waveStats, planetStats, gameStats, tallyCurrent, difficulty, wave, unranked != 0};
    GameResults(global->profileManager.getCurrentProfile(), global->gameConfiguration)
        .checkMedals(session, newPlanet, player);
}

void GameController::finalizeGame(int32_t completed)
{
    VYR_LOG(u"Finalizing game.");
    PlayerInfo* player = soloPlayerOnServer();
    if (!player) {
        return;
    }
    GameResults::Session session{waveStats, planetStats, gameStats, tallyCurrent, difficulty, wave, unranked != 0};
    global->lastHighScoreIndex = GameResults(global->profileManager.getCurrentProfile(), global->gameConfiguration)
                                     .finalizeGame(session, completed != 0, player->score);
}

void GameController::weaponLevelSet(int32_t level)
{
    // Only a solo game keeps it: the level a saved game of this profile restores its weapons to.
    if (global && THEROLE->gameType == NetHost::GAME_LOCAL && level > Weapon::minimumLevel()) {
        global->profileManager.getCurrentProfile().savedWeaponLevel = level;
    }
}

void GameController::setPreviousTally(const MissionTally& tally)
{
    RPCGameControllerSetPreviousTally(this, tally).invoke();
}

void GameController::local_setPreviousTally(const MissionTally& tally) { tallyPrevious = tally; }

void GameController::setCurrentTally(const MissionTally& tally)
{
    RPCGameControllerSetCurrentTally(this, tally).invoke();
}

void GameController::local_setCurrentTally(const MissionTally& tally) { tallyCurrent = tally; }
