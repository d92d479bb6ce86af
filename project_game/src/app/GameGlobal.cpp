#include "app/GameGlobal.h"

#include "scene/ContextManager.h"
#include "media/Language.h"
#include "core/Vyr.h"
#include "frontend/ContextMainWithCareer.h"
#include "frontend/ContextNetManager.h"
#include "frontend/GameStartHook.h"
#include "language/GameTexts.h"

void GameGlobal::launch()
{
    vyr->pLanguage = new Language(gameTexts());
    global = new GameGlobal();
    // Every road out of the start screens ends in the net manager, which runs the game.
    GameStartHook::gameHandler = [](const GameStartHook::Request& request) {
        global->contextManager->push(
            new ContextNetManager(request.gameType, request.bFriendsGame, request.bDoNotMatch));
    };
    global->initPreLoader();
}

void GameGlobal::onStartup() { contextManager->push(new ContextMainWithCareer()); }
