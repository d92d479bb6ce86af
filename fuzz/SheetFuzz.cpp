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

// The engine of a hosted game (on the null graphics device) without the game, made once; the image is
// written once into the working folder the sheets are read from.
class SheetEngine : public GameFixture {
public:
    SheetEngine()
    {
        SetUp();
        std::filesystem::current_path(folder.path);
        MemoryImageFile image(24, 12);
        image.saveTGA(u"image.tga");
        imageBytes = readFile(folder.path / "image.tga");
    }
    void TestBody() override {}

    std::string imageBytes;
};

void makeTexture(bool fromArchive, const uint8_t* sheet, size_t size)
{
    static SheetEngine engine;
    FileManager files;
    FileManager* previous = vyr->pFileManager;
    vyr->pFileManager = &files;
    if (fromArchive) {
        WadWriter writer(false);
        writer.addBytes(u"image.tga", reinterpret_cast<const uint8_t*>(engine.imageBytes.data()),
                        static_cast<uint32_t>(engine.imageBytes.size()));
        writer.addBytes(u"image.tga.ini.preload", sheet, static_cast<uint32_t>(size));
        writer.write(u"sheet.wad");
        files.useWad(u"sheet.wad");
    } else {
        files.bUseWad = false;
        writeFuzzFile("image.tga.ini", sheet, size);
    }
    try {
        Texture(0, u"image.tga").ensureLoaded();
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
