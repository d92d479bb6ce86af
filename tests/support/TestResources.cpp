/*
 * Declares resources straight from the loader's table of steps, without running the loader, and
 * makes and deletes the global object of a test. Both public ways of declaring share one filtered
 * walk over the table and differ only in the filter. The data archive must be in use and the
 * resource manager must exist before that walk.
 */
#include "support/TestResources.h"

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "base/GlobalFunctions.h"
#include "app/Loader.h"
#include "appdata/ResourceList.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "media/Texture.h"

namespace {

void declareLoaderStep(const LoaderStep& step)
{
    switch (step.kind) {
    case LoaderStep::Kind::Texture:
        Loader::declareTextureFrames(new Texture(step.number, step.file), step.name);
        break;
    case LoaderStep::Kind::Sound:
        Loader::declareResource(new Sound(step.loop ? Sound::kLoop : 0, step.number, step.file), step.name);
        break;
    case LoaderStep::Kind::Stream:
        Loader::declareResource(new SoundStream(step.loop ? SoundStream::kLoop : 0, step.file), step.name);
        break;
    case LoaderStep::Kind::SoundGroup:
        Loader::soundGroupRes(step.name, step.file, step.minReplayInterval);
        break;
    default:
        break;
    }
}

// Declares the archive's resources whose names the filter wants. A fixture built on another may name what the
// other already declared: those are left as they are.
void declareArchiveResourcesWhere(const std::function<bool(std::u16string_view)>& wanted)
{
    for (const LoaderStep& step : loaderSteps()) {
        // The name is tested first because a string cannot be built from a null pointer; steps
        // without a name are skipped.
        if (step.name && wanted(step.name) && !vyr->pResourceManager->find(false, std::u16string(step.name))) {
            declareLoaderStep(step);
        }
    }
}

}  // namespace

void declareTestResources(const std::filesystem::path& programFolder, std::span<const std::u16string_view> names)
{
    const std::filesystem::path archive = testProgramDirectory() / "ZVKGrimtidedemo.dat";
    // Throws if the link already exists, so each call needs a folder that has not been used for
    // this before.
    std::filesystem::create_symlink(archive, programFolder / archive.filename());
    global = new TestGlobal;
    global->rootObject = new VyrBase;
    vyr->pFileManager->useWad(dataArchivePath());
    declareArchiveResources(names);
}

// A name that the table does not hold is passed over silently, so a misspelt one shows up only
// when the resource is used.
void declareArchiveResources(std::span<const std::u16string_view> names)
{
    declareArchiveResourcesWhere([&](std::u16string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

void declareAllArchiveResources()
{
    declareArchiveResourcesWhere([](std::u16string_view) { return true; });
}

void dropTestGlobal()
{
    delete global;
    // Leaves no dangling pointer behind, and makes a second call harmless.
    global = nullptr;
}
