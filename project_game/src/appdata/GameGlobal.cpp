/*
 * Installs the game's texts, creates the global object and starts its pre-loader; onStartup later
 * pushes the first screen.
 */
#include "appdata/GameGlobal.h"

#include "core/ContextManager.h"
#include "core/Language.h"
#include "core/Vyr.h"
#include "frontend/ContextMainWithCareer.h"
#include "language/GameTexts.h"

void GameGlobal::launch()
{
    vyr->pLanguage = new Language(gameTexts());
    global = new GameGlobal();
    global->initPreLoader();
}

void GameGlobal::onStartup() { contextManager->push(new ContextMainWithCareer()); }
