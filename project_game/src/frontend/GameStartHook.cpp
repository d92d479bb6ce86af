/*
 * Passes requests from the menus to handlers kept in static members, so the menus need not know
 * who serves them. Handlers run directly inside the call.
 */
#include "frontend/GameStartHook.h"

#include "appdata/Global.h"
#include "core/Logger.h"

std::function<void(const GameStartHook::Request&)> GameStartHook::gameHandler;
std::function<void()> GameStartHook::wizardHandler;
std::function<void()> GameStartHook::careerUploadHandler;
std::function<void()> GameStartHook::scoreUploadHandler;

void GameStartHook::startGame(const Request& request)
{
    if (gameHandler) {
        gameHandler(request);
    }
}

void GameStartHook::openNetworkWizard() { open(wizardHandler, u"network wizard"); }

void GameStartHook::openCareerUpload() { openUpload(careerUploadHandler, u"career upload"); }

void GameStartHook::openScoreUpload() { openUpload(scoreUploadHandler, u"score upload"); }

void GameStartHook::openUpload(const std::function<void()>& handler, const char16_t* name)
{
    // Read on every call, so uploads open directly once the option is set. A diverted upload is
    // not remembered and has to be asked for again.
    if (global->gameConfiguration.get(GameConfiguration::Option::NetworkWizardDone) != 0) {
        open(handler, name);
    } else {
        openNetworkWizard();
    }
}

void GameStartHook::open(const std::function<void()>& handler, const char16_t* name)
{
    // Calling an empty std::function would throw.
    if (!handler) {
        VYR_LOG(u"The %s is not available.", name);
        return;
    }
    handler();
}
