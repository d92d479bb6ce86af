/*
 * Gives a hosted test game its data: mounting links the archive into the game's folder, installs
 * the global object and opens the archive, and then the loader's steps can be declared through a
 * filter. The `global` pointer is shared state, set by mounting and cleared by unmounting.
 */
#include "GameData.h"

#include "appdata/Global.h"
#include "appdata/GlobalFunctions.h"
#include "appdata/Loader.h"
#include "appdata/ResourceList.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/Sound.h"
#include "media/Texture.h"

namespace {

class TestGlobal : public Global {
public:
    void onStartup() override {}
};

// On Linux this link names the running executable, so the result does not depend on the working
// directory.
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

void mountGameData(const std::filesystem::path& gameFolder)
{
    const std::filesystem::path archive = programDirectory() / "ZVKGrimtidedemo.dat";
    // This overload throws if the name already exists, so each mount needs a fresh folder.
    std::filesystem::create_symlink(archive, gameFolder / archive.filename());
    global = new TestGlobal;
    global->rootObject = new VyrBase;
    vyr->pFileManager->useWad(dataArchivePath());
}

void declareGameResources(const std::function<bool(std::u16string_view name)>& wanted)
{
    for (const LoaderStep& step : loaderSteps()) {
        // Unnamed steps are dropped first, so the filter never receives a null name.
        if (step.name && wanted(step.name)) {
            declare(step);
        }
    }
}

void unmountGameData()
{
    delete global;
    global = nullptr;
}
