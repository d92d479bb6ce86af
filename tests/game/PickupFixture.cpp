#include "PickupFixture.h"

#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "appdata/Global.h"
#include "appdata/GlobalFunctions.h"
#include "appdata/Loader.h"
#include "appdata/ResourceList.h"
#include "media/FileManager.h"
#include "media/Sound.h"
#include "media/Texture.h"

namespace {

// The resources the objects under test look up.
const std::initializer_list<std::u16string_view> kResources = {
    u"coin",        u"food",         u"giftbox",   u"giftbow",    u"atom",         u"circleBlur",
    u"key",         u"cavePlant",    u"popcorn",   u"coinSound",  u"eatSmall1",    u"eatSmall2",
    u"eatSmall3",   u"eatLarge1",    u"eatLarge2", u"eatHuge",    u"eatSmalls",    u"eatLarges",
    u"switchWeaponSound", u"powerupWeaponSound", u"satelliteInstall", u"keyCollect", u"plantCollect",
    u"negativeBeep", u"godcorona2", u"fryingPan",
};

class TestGlobal : public Global {
public:
    void onStartup() override {}
};

std::filesystem::path programDirectory() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void declare(const LoaderStep& step)
{
    switch (step.kind) {
    case LoaderStep::Kind::Texture:
        Loader::declareTextureFrames(new Texture(step.number, step.file), step.name);
        break;
    case LoaderStep::Kind::Sound:
        Loader::declareResource(new Sound(step.loop ? Sound::kLoop : 0, step.number, step.file), step.name);
        break;
    case LoaderStep::Kind::SoundGroup:
        Loader::soundGroupRes(step.name, step.file, step.minReplayInterval);
        break;
    default:
        break;
    }
}

}  // namespace

void PickupFixture::SetUp()
{
    GameFixture::SetUp();
    // The data archive the build made beside the test program, as the game finds it beside itself.
    const std::filesystem::path archive = programDirectory() / "ZVKGrimtidedemo.dat";
    std::filesystem::create_symlink(archive, folder.path / archive.filename());
    global = new TestGlobal;
    global->rootObject = new VyrBase;
    vyr->pFileManager->useWad(dataArchivePath());
    declareFromData(kResources);
    startGame(2);
}

void PickupFixture::declareFromData(std::initializer_list<std::u16string_view> names)
{
    for (const LoaderStep& step : loaderSteps()) {
        for (std::u16string_view name : names) {
            if (step.name && name == step.name) {
                declare(step);
            }
        }
    }
}

void PickupFixture::TearDown()
{
    clients.clear();
    server.reset();
    delete global;
    global = nullptr;
    GameFixture::TearDown();
}

PlayerObject* PickupFixture::giveShip(size_t index, const V3& at)
{
    PlayerInfo* player = playerOf(index);
    PlayerObject* ship = spawn<PlayerObject>(&GameController::shipGroup, [&](PlayerObject* s) { s->construct(player); });
    onServer([&] {
        ship->local_gotoState(PlayerObject::STATE_ALIVE, 0);
        ship->setPosition(at.x, at.y);
    });
    return ship;
}
