#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratedImage.h"
#include "Output.h"
#include "Textures.h"
#include "support/PreloadSheet.h"

// The atlases of the generated data, checked against the generator's own drawing: each member's sheet lies in its
// atlas pixel for pixel as drawn alone, inside a transparent gutter, at the frames its sheet names; and the generator
// writes the same bytes on every run.

namespace {

// A member's sheet drawn alone, encoded as the generator encodes images.
Tga drawnAlone(const datagen::AtlasPlacement& member)
{
    datagen::Output out("unused");
    cairo_surface_t* surface = datagen::drawTexture(*member.spec, member.layout, 1);
    datagen::addImageWithSheet(out, datagen::Archive::Main, "alone.tga", surface, member.layout.frames);
    cairo_surface_destroy(surface);
    return Tga(out.files(datagen::Archive::Main).at("alone.tga"));
}

}  // namespace

TEST(Atlases, HoldEachMemberAsDrawnAloneInsideATransparentGutterAtTheFramesItsSheetNames)
{
    for (const datagen::AtlasSpec& atlas : datagen::atlasTable()) {
        const Tga image(readBytes(kGeneratedData + atlas.path));
        const datagen::AtlasLayout layout = datagen::layoutAtlas(atlas, 1);
        ASSERT_EQ(image.width, layout.width) << atlas.path;
        ASSERT_EQ(image.height, layout.height) << atlas.path;
        for (const datagen::AtlasPlacement& member : layout.placements) {
            SCOPED_TRACE(member.spec->name);
            const PreloadSheet sheet = parsePreload(readBytes(kGeneratedData + member.spec->path + ".ini.preload"));
            EXPECT_EQ(sheet.image, atlas.path);
            ASSERT_EQ(sheet.rects.size(), member.layout.frames.size());
            for (size_t i = 0; i < sheet.rects.size(); ++i) {
                const datagen::Frame& f = member.layout.frames[i];
                EXPECT_EQ(sheet.rects[i], (std::vector<int>{f.left + member.x, f.top + member.y, f.width, f.height,
                                                            f.adjustX, f.adjustY}));
            }
            const Tga alone = drawnAlone(member);
            int wrong = 0;
            for (int y = -1; y <= alone.height; ++y)
                for (int x = -1; x <= alone.width; ++x) {
                    const bool inside = x >= 0 && y >= 0 && x < alone.width && y < alone.height;
                    wrong += image.pixel(member.x + x, member.y + y) == (inside ? alone.pixel(x, y) : 0) ? 0 : 1;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(GeneratedTextures, AreTheSameBytesOnEveryRun)
{
    datagen::Output fresh("unused");
    datagen::generateTextures(fresh);
    for (const auto& [path, bytes] : fresh.files(datagen::Archive::Main))
        EXPECT_TRUE(bytes == readBytes(kGeneratedData + path)) << path;
}
