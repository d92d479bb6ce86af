#include "appdata/Global.h"

#include <netinet/in.h>

#include "base/GlobalFunctions.h"
#include "app/Loader.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RuntimeClassManager.h"
#include "core/TimeKeeper.h"
#include "scene/VyrEngine.h"
#include "core/VyrBase.h"
#include "frontend/ContextIntro.h"
#include "frontend/ContextLogoSplash.h"
#include "frontend/ContextMenuBackground.h"
#include "frontend/ContextSnow.h"
#include "media/FileManager.h"
#include "media/Texture.h"
#include "media/VyrAudio.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/NetAddress.h"

Global* global = nullptr;

namespace {

using Option = GameConfiguration::Option;

constexpr int32_t kSampleRates[] = {11025, 22050, 44100};
// Volumes and the dead zone are set in 24 steps.
constexpr int32_t kSettingSteps = 24;
constexpr double kMaxDeadZone = 0.5;

int32_t volumeLevel(int32_t steps) { return static_cast<int32_t>(steps / double(kSettingSteps) * 10000); }

}  // namespace

Global::Global() = default;

Global::~Global()
{
    delete contextManager;
    contextManager = nullptr;
    delete menuBackground;
    menuBackground = nullptr;
    delete snow;
    snow = nullptr;
    delete rootObject;
    rootObject = nullptr;
    profileManager.save();
    gameConfiguration.save();
}

void Global::initPreLoader()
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
        console.print(u"sizeof(GameConfiguration)=%d", static_cast<int32_t>(GameConfiguration::kRecordSize));
        console.print(u"sizeof(HIGHSCOREENTRY)=%d", static_cast<int32_t>(HighScoreEntry::kSize));
        console.print(u"sizeof(SpaceshipCustomizationData)=%d", static_cast<int32_t>(SpaceshipCustomizationData::kSize));
        console.print(u"sizeof(Stats)=%d", static_cast<int32_t>(Stats::kSize));
        console.print(u"sizeof(ProfileData)=%d", static_cast<int32_t>(ProfileData::kSize));
        console.print(u"sizeof(ProfileManager)=%d", static_cast<int32_t>(ProfileManager::kRecordSize));
    }
    rootObject = new VyrBase();
    vyr->pFileManager->useWad(dataArchivePath());
    Loader::declareTextureFrames(new Texture(2, u"gfx/gui/game/progressbar.tga"), u"gui-game-progressBar");
    Loader::declareTextureFrames(new Texture(0, u"gfx/gui/game/mousepointer.tga"), u"mousePointer");
    contextManager = new ContextManager();
    contextManager->push(new Loader());
}

void Global::initPostLoader()
{
    menuBackground = new ContextMenuBackground();
    snow = new ContextSnow();
    onStartup();
    contextManager->push(new ContextIntro(menuBackground));
    contextManager->push(new ContextLogoSplash());
    VYR_LOG(u"Global initialization complete at t=%.3lf sec.", vyr->pTimeKeeper->getTime());
}

void Global::applyConfiguration(int32_t width, int32_t height)
{
    const GameConfiguration& c = gameConfiguration;
    vyr->timer.init(1.0 / c.get(Option::MaxFps));
    if (vyr->pAudio) {
        VyrAudio& audio = *vyr->pAudio;
        audio.frequency = kSampleRates[c.get(Option::SoundQuality)];
        const bool muted = c.get(Option::MuteAudio) != 0;
        const int32_t music = muted ? 0 : volumeLevel(c.get(Option::MusicVolume));
        audio.setGlobalVolume(AudioCategory::Samples, muted ? 0 : volumeLevel(c.get(Option::SoundVolume)));
        audio.setGlobalVolume(AudioCategory::Music, music);
        audio.setGlobalVolume(AudioCategory::Streams, music);
    }
    if (vyr->pVyrGraphics) {
        VyrGraphics& graphics = *vyr->pVyrGraphics;
        graphics.changePresentationParameters(width, height, c.get(Option::FullScreen) != 0,
                                              c.get(Option::Letterbox) != 0, c.get(Option::BilinearFilter) != 0,
                                              c.get(Option::VSync) != 0);
        graphics.bTextShadow = c.get(Option::Detail) >= 1;
    }
    if (vyr->pInput) {
        vyr->pInput->joystickDeadZone =
            static_cast<double>(c.get(Option::JoystickDeadZone)) / kSettingSteps * kMaxDeadZone;
    }
}

void Global::saveUserData()
{
    VYR_LOG(u"Saving.");
    profileManager.save();
    gameConfiguration.write();
    vyrEngine()->saveConfiguration();
}
