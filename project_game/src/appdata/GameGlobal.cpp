#include "appdata/GameGlobal.h"

#include "core/Context.h"
#include "core/Language.h"
#include "core/ContextManager.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "language/GameTexts.h"
#include "media/Renderable.h"
#include "media/Skin.h"

void GameGlobal::launch()
{
    vyr->pLanguage = new Language(gameTexts());
    global = new GameGlobal();
    global->initPreLoader();
}

void GameGlobal::onStartup()
{
    auto* title = new Context();
    title->clearColor = 0xff000000;
    auto* logo = new Renderable();
    logo->setSkin(FIND_RESOURCE(Skin, u"logo:0"));
    title->addChild(logo);
    contextManager->push(title);
}
