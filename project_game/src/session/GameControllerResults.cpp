#include "core/Logger.h"
#include "session/GameController.h"

// The results of a session in their least form: the medals of a wave and the closing of the game's results
// are judged by the results keeper, which takes these over.

void GameController::checkMedals(bool) {}

void GameController::finalizeGame(int32_t completed) { VYR_LOG(u"Finalizing game. (completed %d)", completed); }
