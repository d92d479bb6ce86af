#include "frontend/GameStartHook.h"

#include "core/Logger.h"

std::function<void(const GameStartHook::Request&)> GameStartHook::gameHandler;
std::function<void()> GameStartHook::wizardHandler;
std::function<void()> GameStartHook::careerUploadHandler;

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

void GameStartHook::openCareerUpload()
{
    if (!careerUploadHandler) {
        VYR_LOG(u"The career upload is not available.");
        return;
    }
    careerUploadHandler();
}
