#include "frontend/GameStartHook.h"

#include "core/Logger.h"

std::function<void(const GameStartHook::Request&)> GameStartHook::gameHandler;
std::function<void()> GameStartHook::wizardHandler;

void GameStartHook::startGame(const Request& request)
{
    if (!gameHandler) {
        VYR_LOG(u"No game can start here (gametype %d).", request.gameType);
        return;
    }
    gameHandler(request);
}

void GameStartHook::openNetworkWizard()
{
    if (!wizardHandler) {
        VYR_LOG(u"The network wizard is not available.");
        return;
    }
    wizardHandler();
}
