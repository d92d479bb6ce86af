// Makes textures from arbitrary sheets of a small image: with an even first byte the rest is the sheet's preload
// entry in an archive (the form the game reads), with an odd one the sheet's INI text on the disk (the form the
// data generator reads). A damaged sheet ends in the fatal error that names the image (the trap turns it into an
// exception); never in a crash, a read outside the data or tiles and textures the image does not need.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzFile.h"
#include "core/ErrorManager.h"
#include "media/FileManager.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"
#include "media/WadWriter.h"
#include "support/GameFixture.h"

namespace {

// The engine of a hosted game (on the null graphics device) without the game, made once, and the image the
// sheets describe, written once into the engine's folder.
class SheetEngine : public GameFixture {
public:
    SheetEngine()
    {
        SetUp();
        MemoryImageFile image(24, 12);
        image.saveTGA(utf8ToWide(imagePath().string()));
        imageBytes = readFile(imagePath());
    }
    void TestBody() override {}

    std::filesystem::path imagePath() const { return folder.path / "image.tga"; }

    std::string imageBytes;
};

void makeTexture(bool fromArchive, const uint8_t* sheet, size_t size)
{
    static SheetEngine engine;
    FileManager files;
    FileManager* previous = vyr->pFileManager;
    vyr->pFileManager = &files;
    std::u16string imageName = u"image.tga";
    if (fromArchive) {
        WadWriter writer(false);
        writer.addBytes(imageName, reinterpret_cast<const uint8_t*>(engine.imageBytes.data()),
                        static_cast<uint32_t>(engine.imageBytes.size()));
        writer.addBytes(imageName + u".ini.preload", sheet, static_cast<uint32_t>(size));
        const std::u16string archive = utf8ToWide((fuzzFolder() / "sheet.wad").string());
        writer.write(archive);
        files.useWad(archive);
    } else {
        files.bUseWad = false;
        imageName = utf8ToWide(engine.imagePath().string());
        writeFuzzFile(engine.imagePath().string() + ".ini", sheet, size);
    }
    try {
        Texture(0, imageName).ensureLoaded();
    } catch (const FatalError&) {
    }
    vyr->pFileManager = previous;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    FatalErrorTrap trap;
    makeTexture(data[0] % 2 == 0, data + 1, size - 1);
    return 0;
}
