/*
 * Sets up the program's shared state in two halves, with the loader running between them. launch()
 * needs a running engine and sets global early, because the loader and its resource helpers reach
 * everything through it; it then installs the start screens' handlers and puts the loader on a new
 * screen stack. The loader's last step calls onStartup(), which relies on the fonts loaded by then
 * to build the shared menu parts and push the first screens. The console commands and the level
 * editor request are hooked up after that.
 */
#include "app/GameGlobal.h"

#include <netinet/in.h>

#include <algorithm>

#include "app/Loader.h"
#include "app/ScreenCommand.h"
#include "base/GlobalFunctions.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/RuntimeClassManager.h"
#include "core/SystemUtils.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "core/VyrBase.h"
#include "frontend/ContextIntro.h"
#include "frontend/ContextLevelEditor.h"
#include "frontend/ContextLogoSplash.h"
#include "frontend/ContextMainWithCareer.h"
#include "frontend/GameStartHook.h"
#include "media/FileManager.h"
#include "media/Texture.h"
#include "net/NetAddress.h"
#include "online/ContextCareerUpload.h"
#include "online/ContextErrorReport.h"
#include "online/ContextNetManager.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"
#include "online/GameDebugCommands.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/ContextSnow.h"
#include "widgets/GUIthemeMinimal.h"
#include "widgets/GUIthemeStandard.h"

GameGlobal::~GameGlobal()
{
    delete menuBackground;
    menuBackground = nullptr;
    delete snow;
    snow = nullptr;
    delete themeStandard;
    themeStandard = nullptr;
    delete themeMinimal;
    themeMinimal = nullptr;
    // The screen stack goes while the game's own global object still stands: the screens it deletes (a running
    // game ends its roles) may ask it for the game's parts.
    delete contextManager;
    contextManager = nullptr;
}

void GameGlobal::launch()
{
    // The local pointer keeps the GameGlobal type for the initPreLoader() call below. The handlers
    // capture nothing and read global when they run, so after an engine restart they reach the new
    // object and not the deleted one.
    auto* made = new GameGlobal();
    global = made;
    // Every road out of the start screens ends in the net manager, which runs the game.
    GameStartHook::gameHandler = [](const GameStartHook::Request& request) {
        global->contextManager->push(
            new ContextNetManager(request.gameType, request.bFriendsGame, request.bDoNotMatch));
    };
    GameStartHook::careerUploadHandler = [] { global->contextManager->push(new ContextCareerUpload()); };
    GameStartHook::scoreUploadHandler = [] { global->contextManager->push(new ContextScoreUpload()); };
    GameStartHook::wizardHandler = [] { global->contextManager->push(new ContextNetworkWizard1()); };
    made->initPreLoader();
}

void GameGlobal::initPreLoader()
{
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    VYR_CHECK(!m->bBadClasses);
    if (!vyr->bDebugLocked) {
        // The stored records' sizes are those of their file formats.
        Console& console = *vyr->pConsole;
        console.print(u"sizeof(bool)=%d", static_cast<int32_t>(sizeof(bool)));
        console.print(u"sizeof(NetAddress)=%d", static_cast<int32_t>(sizeof(NetAddress)));
        console.print(u"sizeof(sockaddr_in)=%d", static_cast<int32_t>(sizeof(sockaddr_in)));
        // From here on the label says sizeof, but the number is a constant of the record's format,
        // so a change to a class's layout in memory does not show in these lines.
        console.print(u"sizeof(GameConfiguration)=%d", static_cast<int32_t>(GameConfiguration::kRecordSize));
        console.print(u"sizeof(HIGHSCOREENTRY)=%d", static_cast<int32_t>(HighScoreEntry::kSize));
        console.print(u"sizeof(SpaceshipCustomizationData)=%d", static_cast<int32_t>(SpaceshipCustomizationData::kSize));
        console.print(u"sizeof(Stats)=%d", static_cast<int32_t>(Stats::kSize));
        console.print(u"sizeof(ProfileData)=%d", static_cast<int32_t>(ProfileData::kSize));
        console.print(u"sizeof(ProfileManager)=%d", static_cast<int32_t>(ProfileManager::kRecordSize));
    }
    // The root comes first because declaring a resource adds it as a child of global->rootObject.
    // The progress bar's texture must be declared before the Loader is made, since its constructor
    // looks that texture up by name.
    rootObject = new VyrBase();
    vyr->pFileManager->useWad(dataArchivePath());
    Loader::declareTextureFrames(new Texture(2, u"gfx/gui/game/progressbar.tga"), u"gui-game-progressBar");
    Loader::declareTextureFrames(new Texture(0, u"gfx/gui/game/mousepointer.tga"), u"mousePointer");
    contextManager = new ContextManager();
    // The option is read at each call, so a changed setting needs no further notice. The lambda
    // holds this, which is sound because the destructor deletes the manager.
    contextManager->showFrameRate = [this] { return gameConfiguration.get(GameConfiguration::Option::ShowFps) != 0; };
    contextManager->push(new Loader());
}

void GameGlobal::onStartup()
{
    // Both fonts used here come from the loader's font steps, so this cannot run before them.
    contextManager->frameRateFont = fontSmall;
    themeStandard = new GUIthemeStandard(fontSmall);
    themeMinimal = new GUIthemeMinimal(fontTiny);
    menuBackground = new ContextMenuBackground();
    snow = new ContextSnow();
    // Screens are pushed in the reverse of the order they are seen: the last one pushed lies on
    // top, and the main menu is reached when those above it are gone.
    contextManager->push(new ContextMainWithCareer());
    contextManager->push(new ContextIntro(menuBackground));
    contextManager->push(new ContextLogoSplash());
    // Pushed last so that a crash report waiting from the last run is the first screen seen.
    if (ContextErrorReport::isReportWaiting()) {
        contextManager->push(new ContextErrorReport());
    }
    openLevelEditorOnRequest();
    // The line keeps the label it has always had in the log.
    VYR_LOG_AS(u"Global::initPostLoader", u"Global initialization complete at t=%.3lf sec.",
               vyr->pTimeKeeper->getTime());
}

void GameGlobal::openLevelEditorOnRequest()
{
    // Returns true when the command was taken and false when it is not one of the game's. The cast
    // gives null unless the net manager is the top screen.
    vyr->pConsole->gameCommands = [](const std::u16string& command) {
        // The test commands are there only in the scripted test mode.
        if (runOptions().testHooks &&
            (GameDebugCommands::run(command, dynamic_cast<ContextNetManager*>(global->contextManager->topScreen),
                                    *vyr->pConsole) ||
             ScreenCommand::run(command))) {
            return true;
        }
        const std::u16string prefix = u"edit ";
        // A bare "edit " without a name is not taken. With "edit cave" the prefix is 5 characters
        // long and "cave" is opened.
        if (!command.starts_with(prefix) || command.size() == prefix.size()) {
            return false;
        }
        ContextLevelEditor::open(command.substr(prefix.size()));
        return true;
    };
    // Only the first "-edit" counts, and it is ignored when no parameter follows it, which also
    // keeps at + 1 from being read past the end.
    const auto at = std::find(commandLineParameters.begin(), commandLineParameters.end(), u"-edit");
    if (at != commandLineParameters.end() && at + 1 != commandLineParameters.end()) {
        ContextLevelEditor::open(*(at + 1));
    }
}
