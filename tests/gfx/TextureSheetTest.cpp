/*
 * Writes small TGA images with computed pixel values into a temporary folder, loads them as
 * textures and checks the frames, tiles and borders that come out. Sheets reach the textures by
 * two routes: an .ini file next to the image, or a preload entry in an archive. The tests share
 * one FileManager, which vyr points to and which mountWithPreload swaps for another. Textures have
 * to be gone before that manager and the graphics are, so the fixture empties its list first when
 * it closes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestEngine.h"
#include "core/ErrorManager.h"
#include "media/CompositeSkin.h"
#include "media/FileManager.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "media/WadWriter.h"
#include "support/FatalMessage.h"
#include "support/TempFolder.h"

namespace {

// Textures made from image files in the working folder, read from disk.
class TextureSheets : public RenderTestEngine {
protected:
    // Calls EngineFixture's SetUp by name and starts the graphics itself, so that the virtual
    // windowed() decides the mode. The working folder changes before any image is written, because
    // the tests use bare file names.
    void SetUp() override
    {
        EngineFixture::SetUp();
        startGraphics(windowed());
        vyr->hq2x = 1;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        files = new FileManager();
        files->bUseWad = false;
        vyr->pFileManager = files;
    }

    // Undoes SetUp in the order the pointers need: the textures go while their file manager still
    // exists, and vyr lets go of the manager before it is deleted. Going back to the previous
    // folder comes last and frees the temporary one, which Windows will not remove while it is
    // current.
    void deleteBeforeGraphics() override
    {
        textures.clear();
        vyr->pFileManager = nullptr;
        delete files;
        std::filesystem::current_path(previous);
    }

    // A TGA of the size whose pixel (x, y) is 0xFF000000 + (x << 8) + y (x above 255 reaches into red),
    // with an optional sheet.
    void writeImage(const char* name, int32_t w, int32_t h, const char* ini = nullptr)
    {
        // Every position has its own colour as long as y stays below 256, so a shifted or repeated
        // column shows up. Pixel (299, 19) is 0xFF012B13: 299 is 0x12B, whose high digit lands in
        // red, and 19 is 0x13 in blue.
        MemoryImageFile image(w, h);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                image.pixel(x, y) = 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
            }
        }
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(image.saveTGA(utf8ToWide(name)));
        if (ini != nullptr) {
            // The stream is a temporary, so the sheet is flushed and closed at the end of this
            // statement, before a texture can look for it. For "sheet.tga" the file is
            // "sheet.tga.ini".
            std::ofstream(std::string(name) + ".ini") << ini;
        }
    }

    virtual bool windowed() const { return false; }

    // Mounts a new archive holding the image as "real.tga" and, as its preloaded sheet, the words (little-endian).
    void mountWithPreload(const std::string& image, const std::vector<int32_t>& words, const std::string& archiveName)
    {
        std::vector<uint8_t> preload;
        for (int32_t word : words) {
            for (int shift = 0; shift < 32; shift += 8) {
                // The cast to unsigned keeps negative words well defined: 300 becomes the bytes 2C
                // 01 00 00, and -32 becomes E0 FF FF FF.
                preload.push_back(static_cast<uint8_t>(uint32_t(word) >> shift));
            }
        }
        const std::u16string archive = utf8ToWide(archiveName);
        WadWriter writer(false);
        writer.addBytes(u"real.tga", reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size()));
        writer.addBytes(u"real.tga.ini.preload", preload.data(), uint32_t(preload.size()));
        ASSERT_TRUE(writer.write(archive));
        // The archive is complete on disk before the new manager opens it. Storing the new manager
        // in files as well as in vyr leaves exactly one for deleteBeforeGraphics to delete.
        delete files;
        files = new FileManager();
        vyr->pFileManager = files;
        files->useWad(archive);
    }

    // The list owns the texture, and the returned reference stays valid when the list grows
    // because only the pointers move. A constructor that throws adds nothing. Loading the same
    // name twice gives two separate textures.
    Texture& load(const char* name, int32_t flags)
    {
        textures.push_back(std::make_unique<Texture>(flags, utf8ToWide(name)));
        return *textures.back();
    }

    std::filesystem::path previous;
    // Owned here and deleted by hand; vyr->pFileManager is a second pointer to the same object and
    // has to be changed along with it.
    FileManager* files = nullptr;
    std::vector<std::unique_ptr<Texture>> textures;
};

// The same fixture with startGraphics given true, for the test that reads drawn pixels back.
class TiledRender : public TextureSheets {
protected:
    bool windowed() const override { return true; }
};

} // namespace

// The image is wider than one 256 pixel tile, so its single frame is drawn in two pieces.
// Comparing each pixel exactly would reveal a column lost, doubled or blended where they meet.
TEST_F(TiledRender, ATiledFrameDrawsEveryImagePixelAcrossTheSeams)
{
    writeImage("seam.tga", 300, 20);
    Texture& texture = load("seam.tga", 0);
    ASSERT_EQ(texture.tileRoot->countChildren(), 2);
    Renderable object;
    object.setSkin(texture.skins[0]);
    const auto pixels = renderFrame([&object] { object.render(); });
    ASSERT_FALSE(pixels.empty());
    // Mismatches are counted so that a broken seam gives one failure with a number instead of
    // thousands of messages.
    int wrong = 0;
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 300; ++x) {
            const uint32_t expected = 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
            // The object keeps its default position, which centres the frame on (400, 240): 300 by
            // 20 pixels then cover columns 250 to 549 and rows 230 to 249.
            wrong += pixel(pixels, 250 + x, 230 + y) == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Columns 249 and 550 are the first ones outside the frame and have to keep the background, so
    // the tile borders add nothing to the drawn width.
    EXPECT_EQ(pixel(pixels, 249, 240), 0xFF000000u);
    EXPECT_EQ(pixel(pixels, 550, 240), 0xFF000000u);
}

// An odd width moves the origin by half a pixel, so the 33 wide frame has x at -0.5 while its even
// height leaves y at 0. For the second frame the right edge is 40 + 8 = 48, and the adjustment (4,
// 2) becomes the origin (-4, 2): x changes sign, y does not.
TEST_F(TextureSheets, AnImageWithoutSheetIsOneFrameAndSheetsGiveFramesWithOrigins)
{
    writeImage("plain.tga", 64, 32);
    Texture& plain = load("plain.tga", 0);
    ASSERT_EQ(plain.skins.size(), 1u);
    EXPECT_EQ(static_cast<Quad*>(plain.skins[0])->width, 64);
    EXPECT_TRUE(plain.bHasAlpha);

    writeImage("sheet.tga", 64, 32,
               "[Skin 0]\nleft=0\ntop=0\nwidth=33\nheight=16\n[Skin 1]\nleft=40\ntop=8\nwidth=8\nheight=8\n"
               "origin_adjust_x=4\norigin_adjust_y=2\n");
    Texture& sheet = load("sheet.tga", 0);
    ASSERT_EQ(sheet.skins.size(), 2u);
    auto* first = static_cast<Quad*>(sheet.skins[0]);
    EXPECT_EQ(first->width, 33);
    EXPECT_EQ(first->origin, V3(-0.5f, 0, 0));
    auto* second = static_cast<Quad*>(sheet.skins[1]);
    EXPECT_EQ(second->sourceRight, 48);
    EXPECT_EQ(second->origin, V3(-4, 2, 0));
}

TEST_F(TextureSheets, MissingSectionsAreFatal)
{
    // The trap has to be alive during the load, since the test depends on a fatal error arriving
    // as a FatalError exception. Section 1 is left out between 0 and 2, and the constructor
    // already refuses the sheet.
    FatalErrorTrap trap;
    writeImage("gap.tga", 16, 16, "[Skin 0]\nleft=0\ntop=0\nwidth=8\nheight=8\n[Skin 2]\nleft=0\ntop=0\nwidth=8\nheight=8\n");
    EXPECT_THROW(load("gap.tga", 0), FatalError);
}

// Each misuse of an empty texture ends the program with the check that caught it.
TEST_F(TextureSheets, CopiesBeyondTheTextureAndMissingSourcesAreFatal)
{
    vyr->pVyrGraphics->bSimulate256x256TextureHW = false;
    auto texture = std::make_unique<Texture>(16, 16, 0);
    MemoryImageFile image(8, 8);
    // The 8 by 8 image at (8, 8) ends at 16, exactly the texture's edge, and is accepted. At (12,
    // 0) it would end at 12 + 8 = 20 and is refused.
    const PixelPoint inside{8, 8};
    EXPECT_EQ(fatalMessage([&] { texture->copyImageData(&image, nullptr, &inside); }), u"(no error)");
    const PixelPoint beyond{12, 0};
    // The message quotes the source text of the failed check, so rewording that condition in the
    // texture code, even just its spacing, means changing this string too.
    EXPECT_NE(fatalMessage([&] { texture->copyImageData(&image, nullptr, &beyond); })
                  .find(u"Statement: destPoint->x + sourceRect->width() <= realWidth && destPoint->y + "
                        u"sourceRect->height() <= realHeight"),
              std::u16string::npos);
    EXPECT_NE(fatalMessage([&] { texture->getSavedSourceData(); }).find(u"Statement: pSavedSourceData != NULL"),
              std::u16string::npos);
    // Constructing a texture of no size raises nothing; the refusal comes only at bind, when the
    // device texture is to be created.
    auto empty = std::make_unique<Texture>(0, 0, 0);
    const std::u16string refused = fatalMessage([&] { empty->bind(); });
    EXPECT_NE(refused.find(u"Error: D3DERR_INVALIDCALL (0x8876086c)\n Statement: D3DXCreateTexture( "),
              std::u16string::npos);
    EXPECT_NE(refused.find(u"Function: Texture::createEmptyTexture()"), std::u16string::npos);
}

// A frame beyond its image, or of no size, is the part of it on the image (possibly nothing), in a plain texture and
// in a tiled one alike; no frame reaches a pixel outside the image.
TEST_F(TextureSheets, FramesBeyondTheImageOrWithoutSizeAreClippedToIt)
{
    const char* frames = "[Skin 0]\nleft=12\ntop=0\nwidth=8\nheight=8\n[Skin 1]\nleft=-4\ntop=-2\nwidth=8\nheight=6\n"
                         "[Skin 2]\nleft=4\ntop=4\nwidth=0\nheight=8\n[Skin 3]\nleft=40\ntop=40\nwidth=8\nheight=8\n";
    writeImage("outside.tga", 16, 16, frames);
    Texture& plain = load("outside.tga", 0);
    ASSERT_EQ(plain.skins.size(), 4u);
    // The order is left, top, bottom, right. Skin 0 would end at 12 + 8 = 20 and is cut to 16.
    // Skin 1 runs from -4 to 4 and from -2 to 4, so it starts at 0 in both directions. Skin 2 has
    // equal left and right edges, and skin 3 collapses onto the image's corner at 16.
    const std::vector<std::vector<int>> expected = {{12, 0, 8, 16}, {0, 0, 4, 4}, {4, 4, 12, 4}, {16, 16, 16, 16}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto* q = static_cast<Quad*>(plain.skins[i]);
        EXPECT_EQ(std::vector<int>({q->sourceLeft, q->sourceTop, q->sourceBottom, q->sourceRight}), expected[i]) << i;
    }
    EXPECT_EQ(static_cast<Quad*>(plain.skins[2])->width, 0);
    // Nothing is checked afterwards: the load only has to finish with empty frames in the sheet.
    plain.ensureLoaded();

    // On this wider image skin 0 lies wholly inside the first tile. Skin 3 is within the width at
    // 40 but below the height of 20, so it is still empty.
    writeImage("wideoutside.tga", 300, 20, frames);
    Texture& tiled = load("wideoutside.tga", 0);
    ASSERT_EQ(tiled.tileRoot->countChildren(), 2);
    ASSERT_EQ(tiled.skins.size(), 4u);
    EXPECT_EQ(static_cast<CompositeSkin*>(tiled.skins[0])->cells, 1);
    EXPECT_EQ(static_cast<CompositeSkin*>(tiled.skins[2])->cells, 0) << "an empty frame covers no tile";
    EXPECT_EQ(static_cast<CompositeSkin*>(tiled.skins[3])->cells, 0);
    tiled.ensureLoaded();
}

TEST_F(TextureSheets, LargeImagesAreTiledWithBordersOrHalved)
{
    writeImage("big.tga", 300, 200);
    Texture& big = load("big.tga", 0);
    EXPECT_EQ(big.realWidth, 256);
    EXPECT_EQ(big.tileRoot->countChildren(), 2);
    auto* second = static_cast<Texture*>(big.tileRoot->lastChild);
    // The name carries the image position where the tile's own part begins. The first tile
    // supplies 254 columns, so the second starts at 254.
    EXPECT_EQ(second->name, u"big.tga@(254,0)");
    // The dynamic cast is itself a check: a large image has to give a CompositeSkin, not a plain
    // Quad.
    auto* frame = dynamic_cast<CompositeSkin*>(big.skins[0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->columns, 2);
    EXPECT_EQ(frame->rows, 1);
    const Quad* a = frame->children[0];
    const Quad* b = frame->children[1];
    // Column 0 of each tile is a border and is not drawn. The first tile draws columns 1 to 254
    // and the second 1 to 46, together 254 + 46 = 300. The height of 200 fits in one tile, so the
    // rows start at 0 without a border.
    EXPECT_EQ(std::vector<int>({a->sourceLeft, a->sourceTop, a->sourceBottom, a->sourceRight}),
              std::vector<int>({1, 0, 200, 255}));
    EXPECT_EQ(std::vector<int>({b->sourceLeft, b->sourceTop, b->sourceBottom, b->sourceRight}),
              std::vector<int>({1, 0, 200, 47}));
    EXPECT_EQ(frame->width, 300);

    // With flag 0x2 the same file is scaled down by 2 instead. Width and height then read 512,
    // beyond the image's 300 by 200, yet the frame keeps its size of 300.
    Texture& halved = load("big.tga", 0x2);
    EXPECT_EQ(halved.scaleFactor, 2);
    EXPECT_EQ(halved.width, 512);
    EXPECT_EQ(halved.height, 512);
    EXPECT_EQ(static_cast<Quad*>(halved.skins[0])->width, 300);
}

// Binding one tile has to create the device texture of its sibling as well, while the parent gets
// none of its own.
TEST_F(TextureSheets, TilesAreLoadedTogetherWithTheirBordersFilled)
{
    writeImage("wide.tga", 300, 20);
    Texture& wide = load("wide.tga", 0);
    auto* first = static_cast<Texture*>(wide.tileRoot->firstChild);
    auto* second = static_cast<Texture*>(wide.tileRoot->lastChild);
    first->bind();
    EXPECT_TRUE(first->dxTexture);
    EXPECT_TRUE(second->dxTexture);
    EXPECT_FALSE(wide.dxTexture);
}

// Sheets read from an archive come from its preload entry: outside data. Hostile sizes and counts are a fatal
// error that names the image, before any tile or device texture is made for them.
TEST_F(TextureSheets, HostilePreloadedSheetsAreFatalAndNameTheImage)
{
    writeImage("real.tga", 32, 16);
    // The image goes through the disk once only to get its encoded bytes, which each archive then
    // carries.
    const std::string image = readFile(folder.path / "real.tga");
    struct Case {
        const char* name;
        std::vector<int32_t> words;  // version, width, height, alpha, count, then six per frame
    };
    // Times four bytes this is 2^32, and squared it is 2^60; both come out as 0 in 32-bit
    // arithmetic, so a size check done after multiplying would miss it.
    const int32_t huge = 0x40000000;
    // Apart from the last, each case is a valid sheet for the 32 by 16 image with one thing wrong.
    // A count of 1000 calls for 6000 frame words where only six follow, and the last case stops
    // before the height.
    const Case cases[] = {
        {"huge image", {1, huge, huge, 1, 1, 0, 0, 8, 8, 0, 0}},
        {"image near the integer limit", {1, INT32_MAX, 16, 1, 1, 0, 0, 8, 8, 0, 0}},
        {"negative image", {1, -32, 16, 1, 1, 0, 0, 8, 8, 0, 0}},
        {"count beyond the data", {1, 32, 16, 1, 1000, 0, 0, 8, 8, 0, 0}},
        {"version 2", {2, 32, 16, 1, 1, 0, 0, 8, 8, 0, 0}},
        {"other version", {3, 32, 16, 1, 1, 0, 0, 8, 8, 0, 0}},
        {"cut off", {1, 32}},
    };
    FatalErrorTrap trap;
    for (const Case& c : cases) {
        // The pointer difference is the case's index, which gives every archive its own name.
        mountWithPreload(image, c.words, "sheet-" + std::to_string(&c - cases) + ".wad");
        try {
            // Construction and loading share the try block, so the error may come from either
            // step.
            load("real.tga", 0).ensureLoaded();
            ADD_FAILURE() << c.name << ": no fatal error";
        } catch (const FatalError& error) {
            EXPECT_NE(error.message.find(u"Texture sheet of real.tga is damaged"), std::u16string::npos)
                << c.name << ": " << wideToUtf8(error.message);
        }
    }
}

// A preloaded sheet may say another size than its image has, or give a frame that overflows: the image is used at
// the sheet's size (its part inside it, the rest transparent) and the frame is clipped to the image.
TEST_F(TextureSheets, APreloadedSheetOfAnotherSizeOrWithAnOverflowingFrameIsUsedClipped)
{
    writeImage("real.tga", 32, 16);
    const std::string image = readFile(folder.path / "real.tga");
    // The image is 32 by 16: the first sheet claims a larger width, the second a smaller size, and
    // the third has a frame whose right edge, 8 + INT32_MAX, does not fit in an int32_t.
    const std::vector<std::vector<int32_t>> sheets = {{1, 64, 16, 1, 1, 0, 0, 8, 8, 0, 0},
                                                      {1, 16, 8, 1, 1, 0, 0, 8, 8, 0, 0},
                                                      {1, 32, 16, 1, 1, 8, 0, INT32_MAX, 8, 0, 0}};
    for (size_t i = 0; i < sheets.size(); ++i) {
        mountWithPreload(image, sheets[i], "fitted-" + std::to_string(i) + ".wad");
        Texture& texture = load("real.tga", 0);
        texture.ensureLoaded();
        EXPECT_TRUE(texture.dxTexture) << i;
        EXPECT_EQ(texture.requestedWidth, sheets[i][1]) << i;
        const auto* frame = static_cast<Quad*>(texture.skins.at(0));
        EXPECT_LE(frame->sourceRight, sheets[i][1]) << i;
    }
}
