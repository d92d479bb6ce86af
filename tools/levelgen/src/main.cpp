#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "LevelArchive.h"
#include "appdata/ResourceList.h"
#include "core/ByteBuffer.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/MemoryIniFile.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"

namespace {

// Every picture the loader declares, with its frames, from the data archive (their sheets only: no image is
// decoded), so that the levels name the game's own pictures and their objects find what they find in the game.
void declarePictures(VyrBase& owner, ResourceManager& resources)
{
    for (const LoaderStep& step : loaderSteps()) {
        if (step.kind != LoaderStep::Kind::Texture) {
            continue;
        }
        auto* texture = new Texture(step.number, step.file);
        owner.addChild(texture);
        resources.addResource(texture, step.name);
        for (size_t i = 0; i < texture->skins.size(); ++i) {
            resources.addResource(texture->skins[i], formatString(u"%s:%d", step.name, int32_t(i)));
        }
    }
}

}  // namespace

// The level generator: builds the levels of the four level planets with the game's own level classes and writes
// them into the levels archive beside the executables, next to the data archive it reads the pictures from.
//   levelgen --out FOLDER
int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::fprintf(stderr, "usage: levelgen --out FOLDER\n");
        return 2;
    }
    const std::string folder = argv[2];
    // An engine without a window: the resource holder, the files and a graphics layer whose device draws nothing.
    Vyr engine;
    engine.bEnableDelayedLoad = true;
    engine.pUserConfig = new MemoryIniFile(ByteBuffer());
    engine.pVyrGraphics = new VyrGraphics();
    engine.pFileManager = new FileManager();
    engine.pResourceManager = new ResourceManager;
    auto* pictures = new VyrBase;
    int status = 0;
    try {
        engine.pFileManager->useWad(utf8ToWide(folder + "/ZVKGrimtidedemo.dat"));
        declarePictures(*pictures, *engine.pResourceManager);
        // The doubled-resolution set holds the same levels (a level names pictures, not pixels).
        const std::vector<LevelArchive::File> levels = LevelArchive::buildAll();
        for (const char* suffix : {"", ".hq2x"}) {
            LevelArchive::write(folder + "/ZVKGrimtidedemo.dat.levels" + suffix, levels);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        status = 1;
    }
    delete engine.pResourceManager;
    delete pictures;
    delete engine.pFileManager;
    delete engine.pVyrGraphics;
    delete engine.pUserConfig;
    return status;
}
