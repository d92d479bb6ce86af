/*
 * Tests how a ship's look is put together: paint words from a profile, the frame chosen by bank
 * and heading, paint patterns on layers, replication of the paint, and the drawn result. The first
 * fixtures work with plain test sheets, where a frame can be told by its identity or its solid
 * colour. GeneratedShipRender instead cuts real frames out of the data generator's image files and
 * checks the outline of the drawn ship, and RingRender does the same kind of pixel check for the
 * invulnerability ring. Fixtures destroy their ship or ring before the graphics it draws with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "LongEffectScene.h"
#include "appdata/SpaceshipCustomizationData.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "objects/InvulnerabilityRing.h"
#include "base/PlayerPaint.h"
#include "effects/SpaceshipVisual.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"

namespace {

TEST(PlayerPaintTest, IntensityAndSpecularLevelSetTheAlphas)
{
    // The expected paint alphas fit 32 + 223 x intensity / 4 rounded down: 0 gives 32, 3 gives 199
    // and 4 gives 255. The specular level changes only the alpha of a white colour, from 0 up to
    // 0xBF.
    const struct {
        int32_t intensity;
        int32_t specular;
        uint32_t paintAlpha;
        uint32_t specularColour;
    } cases[] = {{0, 0, 32, 0x00FFFFFF}, {3, 2, 199, 0x60FFFFFF}, {4, 4, 255, 0xBFFFFFFF}};
    for (const auto& c : cases) {
        SpaceshipCustomizationData data;
        data.paintIntensity = c.intensity;
        data.specularLevel = c.specular;
        const PlayerPaint paint = PlayerPaint::fromProfile(data);
        // These words are ARGB colours: the intensity goes into the top byte, while the low 24
        // bits keep the colour of a default profile.
        for (size_t word : {3u, 5u, 7u}) {
            EXPECT_EQ(paint.words[word] >> 24, c.paintAlpha) << c.intensity;
            EXPECT_EQ(paint.words[word] & 0xFFFFFF, 0x49B334u);
        }
        EXPECT_EQ(paint.words[10], c.specularColour);
        EXPECT_EQ(paint.words[11], c.specularColour);
        EXPECT_EQ(paint.words[0], data.hullColor);
        EXPECT_EQ(paint.words[2], 1u);
        EXPECT_EQ(paint.words[6], 2u);
        EXPECT_EQ(paint.words[9], data.exhaustColor2);
    }
}

// A ship on the null device with classic sheets of 16 frames.
class ShipVisual : public LongEffectScene {
protected:
    void SetUp() override
    {
        startLongScene(false);
        declareShipSheets(16);
        ship = std::make_unique<SpaceshipVisual>();
    }

    void deleteBeforeGraphics() override
    {
        ship.reset();
        LongEffectScene::deleteBeforeGraphics();
    }

    // Finds the shown frame by looking up the hull layer's skin in its sheet. A skin from
    // elsewhere, or none, gives the length of the list, which is beyond the frames the test
    // expects.
    int32_t plainFrame() const
    {
        const std::vector<Skin*>& skins = findSheet(u"spaceshipClassicPlain")->skins;
        return static_cast<int32_t>(std::find(skins.begin(), skins.end(), ship->layers[0].pSkin) - skins.begin());
    }

    std::unique_ptr<SpaceshipVisual> ship;
};

TEST_F(ShipVisual, BankingAndFacingChooseTheFrame)
{
    // In BANK_PLAY the expected bank is half the given one minus half the cosine of the heading:
    // bank 1 at angle 0 gives 0.5 - 0.5 = 0, bank 0 at pi gives 0.5. BANK_CUSTOMIZE takes the bank
    // as given but held to -1..1, so 5 becomes 1. BANK_FACING goes by the heading, reaching 1 at
    // pi, and the unlisted mode 7 gives -1 at angle 0 despite a bank of 0.5.
    const struct {
        float bank;
        int32_t mode;
        float angle;
        int32_t frame;
        float effectiveBank;
    } cases[] = {
        {1.0f, SpaceshipVisual::BANK_CUSTOMIZE, 0, 15, 1.0f},
        {-1.0f, SpaceshipVisual::BANK_CUSTOMIZE, 0, 0, -1.0f},
        {5.0f, SpaceshipVisual::BANK_CUSTOMIZE, 0, 15, 1.0f},
        {0, SpaceshipVisual::BANK_PLAY, 0, 4, -0.5f},
        {1.0f, SpaceshipVisual::BANK_PLAY, 0, 8, 0},
        {0, SpaceshipVisual::BANK_PLAY, 3.14159265f, 12, 0.5f},
        {0, SpaceshipVisual::BANK_FACING, 3.14159265f, 15, 1.0f},
        {0.5f, 7, 0, 0, -1.0f},
    };
    for (const auto& c : cases) {
        // The heading has to be set first, because setBank reads it when it picks the frame.
        ship->rotation.z = c.angle;
        ship->setBank(c.bank, c.mode);
        // The frame is (effective bank + 1) / 2 x 16, capped at 15: -0.5 gives 4, 0 gives 8, 0.5
        // gives 12, and 1 would give 16 but stays at 15.
        EXPECT_EQ(plainFrame(), c.frame) << c.bank << " " << c.mode;
        EXPECT_FLOAT_EQ(ship->effectiveBank, c.effectiveBank) << c.bank << " " << c.mode;
    }
}

TEST_F(ShipVisual, PatternsOutsideTheirRangeLeaveTheLayerEmpty)
{
    // Patterns count from 1, so 5 and 0 both fall outside and leave their layers empty, while 4 is
    // the wing's sheet D.
    ship->setPaintjob(5, 0, 4);
    ship->setBank(0, SpaceshipVisual::BANK_PLAY);
    EXPECT_EQ(ship->layers[SpaceshipVisual::LAYER_FUSELAGE].pSkin, nullptr);
    EXPECT_EQ(ship->layers[SpaceshipVisual::LAYER_PODS].pSkin, nullptr);
    // The index 4 here is the frame for bank 0 in play, not the wing pattern, which happens to
    // have the same number.
    EXPECT_EQ(ship->layers[SpaceshipVisual::LAYER_WING].pSkin, findSheet(u"spaceshipClassicPaintjobWingD")->skins[4]);
    EXPECT_EQ(ship->layers[SpaceshipVisual::LAYER_SPECULAR2].pSkin, ship->layers[SpaceshipVisual::LAYER_SPECULAR].pSkin);
}

TEST_F(ShipVisual, ThePaintTravelsToAnotherCopy)
{
    ship->setPaint(PlayerPaint::gold());
    EXPECT_EQ(ship->layers[SpaceshipVisual::LAYER_PLAIN].color, 0xFFD58218u);
    EXPECT_EQ(ship->flames[0].color, 0x7FD58218u);
    EXPECT_EQ(ship->exhaust.flameA.color, 0xFFD58218u);
    EXPECT_EQ(ship->exhaust.flameB.color, 0xFFFFC979u);

    Packet packet(Packet::KIND_NETWORK);
    // The same call writes here and reads below, depending on the state of the packet, so both
    // ships go through the fields in one order.
    ship->netReplicate(packet);
    packet.rewindToRead();
    SpaceshipVisual copy;
    copy.netReplicate(packet);
    copy.netPostReplicate();
    ASSERT_FALSE(packet.failed());
    for (size_t i = 0; i < copy.layers.size(); ++i) {
        EXPECT_EQ(copy.layers[i].color, ship->layers[i].color) << i;
    }
    EXPECT_EQ(copy.patterns, ship->patterns);
    // Comparing the sheets shows that the copy ends up with the pictures as well as the colours:
    // pods of pattern A and no fuselage pattern.
    EXPECT_EQ(copy.podsSheet, findSheet(u"spaceshipClassicPaintjobPodsA"));
    EXPECT_EQ(copy.fuselageSheet, nullptr);
}

// A ship of 4-frame sheets scaled to 40 x 40 in a hidden 800 x 480 window.
class ShipRender : public LongEffectScene {
protected:
    void SetUp() override
    {
        startLongScene(true);
        declareShipSheets(4);
        ship = std::make_unique<SpaceshipVisual>();
        ship->setScale(V3(10, 10, 1));
        // Only the hull and the fuselage paint show: every other layer is fully transparent.
        ship->setPaintColours({0xFFFFFFFF, 0, 0xFF0000FF, 0, 0, 0, 0, 0, 0});
    }

    void deleteBeforeGraphics() override
    {
        ship.reset();
        LongEffectScene::deleteBeforeGraphics();
    }

    void expectShip(uint32_t colour)
    {
        const std::vector<uint32_t> pixels = renderFrame([this] { ship->render(); });
        // At 40 x 40 the hull reaches 20 from the centre, so the points at 15 test opposite
        // corners from inside and x = 25 lies just outside.
        for (const V3& p : {V3(0, 0, 0), V3(-15, 15, 0), V3(15, -15, 0)}) {
            expectPixel(pixels, p.x, p.y, colour);
        }
        expectPixel(pixels, 25, 0, 0xFF000000);
    }

    std::unique_ptr<SpaceshipVisual> ship;
};

TEST_F(ShipRender, BankingChangesTheFrameAndAPaintJobCoversTheHull)
{
    ship->setPaintjob(0, 0, 0);
    ship->setBank(0, SpaceshipVisual::BANK_PLAY);
    // With 4 frames the effective bank of -0.5 gives (-0.5 + 1) / 2 x 4 = 1. Bank 1 makes it 0 and
    // frame 2, bank -1 makes it -1 and frame 0.
    expectShip(frameColour(1));
    ship->setBank(1, SpaceshipVisual::BANK_PLAY);
    expectShip(frameColour(2));
    ship->setBank(-1, SpaceshipVisual::BANK_PLAY);
    expectShip(frameColour(0));

    // Pattern 2 fills the fuselage layer, which pattern 0 left empty. Its opaque blue from SetUp
    // hides whichever hull frame lies beneath.
    ship->setPaintjob(2, 0, 0);
    ship->setBank(1, SpaceshipVisual::BANK_PLAY);
    expectShip(0xFF0000FF);
}

TEST_F(ShipRender, TheExhaustFlamesBurnBehindTheShip)
{
    // The last two colours belong to the exhaust flames; SetUp left them transparent, and white
    // shows the flame frames in their own colours.
    ship->setPaintColours({0xFFFFFFFF, 0, 0xFF0000FF, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF});
    ship->setPaintjob(2, 0, 0);
    ship->setBank(-1, SpaceshipVisual::BANK_PLAY);
    ship->tick(0, 0);
    const std::vector<uint32_t> pixels = renderFrame([this] { ship->render(); });
    expectPixel(pixels, 0, 0, 0xFF0000FF);
    // The nozzle is 14 ship units behind the centre; the second flame covers the first. Its default flame is
    // 16 units long, drawn across 4 texels of height; with the lowest detail no puffs fly.
    for (const V3& p : {V3(-140, 0, 0), V3(-140, 6, 0), V3(-140, -6, 0)}) {
        // The scale of 10 puts the nozzle at 14 x 10 = 140 behind the centre. Frame 1 is the
        // second flame's picture, so its colour shows that it is drawn over the first.
        expectPixel(pixels, p.x, p.y, frameColour(1));
    }
    // Black points above the flame, behind it and between it and the ship bound it on those sides.
    for (const V3& p : {V3(-140, 12, 0), V3(-150, 0, 0), V3(-120, 0, 0)}) {
        expectPixel(pixels, p.x, p.y, 0xFF000000);
    }
}

// One frame of a sheet that the data generator wrote beside the test program, as its text sheet places it.
struct GeneratedFrame {
    int32_t width = 0;
    int32_t height = 0;
    // Rows run from the top, pixels from the left, with alpha in the top byte. Empty means that
    // the frame could not be read.
    std::vector<uint32_t> argb;
};

// Takes the frame's rectangle from the text sheet, then cuts it out of the image. A missing file,
// a missing section, another image format or a rectangle that runs past the end of the data all
// end in a frame without pixels, which the caller has to check for.
GeneratedFrame readGeneratedFrame(const std::string& image, int32_t index)
{
    const std::string path = std::string(VYR_TEST_BIN_DIR) + "/data/gfx/" + image;
    std::ifstream sheetText(path + ".ini");
    std::string line;
    int32_t rect[4] = {};
    const std::string keys[4] = {"left=", "top=", "width=", "height="};
    bool inFrame = false;
    while (std::getline(sheetText, line)) {
        if (line.find('[') != std::string::npos) {
            // Any line with a bracket starts a new section. The closing bracket is part of the
            // match, so index 1 does not also take [Skin 10].
            inFrame = line.find("[Skin " + std::to_string(index) + "]") != std::string::npos;
        }
        for (size_t k = 0; k < 4 && inFrame; ++k) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // is a prefix test.
            if (line.rfind(keys[k], 0) == 0) {
                rect[k] = std::stoi(line.substr(keys[k].size()));
            }
        }
    }
    std::ifstream file(path, std::ios::binary);
    const std::string tga((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto byte = [&tga](size_t at) { return static_cast<uint8_t>(tga[at]); };
    // Uncompressed 32-bit true colour; rows from the bottom unless the descriptor says from the top.
    if (tga.size() < 18 || byte(2) != 2 || byte(16) != 32) {
        return {};
    }
    // Header sizes are 16-bit with the low byte first.
    const int32_t sheetWidth = byte(12) | byte(13) << 8;
    const int32_t sheetHeight = byte(14) | byte(15) << 8;
    const bool fromTop = (byte(17) & 0x20) != 0;
    // Pixels follow the 18-byte header and an optional identification field, whose length is in
    // byte 0.
    const size_t pixels = 18 + byte(0);
    GeneratedFrame frame{rect[2], rect[3], {}};
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            // For a file stored from the bottom the row is mirrored: in a sheet 64 high, the top
            // row 0 is row 63 of the file.
            const int32_t row = fromTop ? rect[1] + y : sheetHeight - 1 - (rect[1] + y);
            const size_t at = pixels + 4 * (static_cast<size_t>(row) * sheetWidth + rect[0] + x);
            if (at + 4 > tga.size()) {
                return {};
            }
            // The file stores blue, green, red, alpha; they are put together as ARGB.
            frame.argb.push_back(static_cast<uint32_t>(byte(at + 3)) << 24 | byte(at + 2) << 16 | byte(at + 1) << 8 |
                                 byte(at));
        }
    }
    return frame;
}

// The ship's hull and exhaust flames as the data generator drew them, in a hidden 800 x 480 window; every other
// layer is empty.
class GeneratedShipRender : public LongEffectScene {
protected:
    void SetUp() override
    {
        startLongScene(true);
        // The level frame (bank 0) of the hull sheet and the first flame, each declared as a sheet of one frame.
        constexpr int32_t kLevelFrame = 4;
        // With a single frame in the sheet this picture has to serve for any bank; the flame below
        // is registered twice because the exhaust draws two flames from frames 0 and 1.
        declareGenerated(u"spaceshipClassicPlain", readGeneratedFrame("spaceship-plain.tga", kLevelFrame), 1);
        declareGenerated(u"exhaustSpaceship", readGeneratedFrame("exhaust5.tga", 0), 2);
        // A failed ASSERT inside declareGenerated returns only from that function, so SetUp has to
        // stop by itself before it builds a ship on missing sheets.
        if (HasFatalFailure()) {
            return;
        }
        // The default ship's other layers use these sheets; the zero colours set below keep them
        // invisible.
        for (const char16_t* name : {u"Cockpit", u"Specular", u"PaintjobFuselageA", u"PaintjobWingB"}) {
            declareSheet(u"spaceshipClassic" + std::u16string(name), 1);
        }
        ship = std::make_unique<SpaceshipVisual>();
        ship->setPaintColours({0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0xFFFF0000, 0xFFFF0000});
    }

    void declareGenerated(const std::u16string& name, const GeneratedFrame& frame, int32_t frames)
    {
        ASSERT_FALSE(frame.argb.empty()) << "the generated sheet is readable";
        auto texture = std::make_unique<Texture>(frame.width, frame.height, 0x8);
        MemoryImageFile* image = texture->getSavedSourceData();
        for (int32_t y = 0; y < frame.height; ++y) {
            for (int32_t x = 0; x < frame.width; ++x) {
                image->pixel(x, y) = frame.argb[static_cast<size_t>(y * frame.width + x)];
            }
        }
        // The height comes before the width in this call.
        static_cast<Quad*>(texture->skins[0])->setTextureRect(0, 0, frame.height, frame.width);
        ResourceManager& resources = *vyr->pResourceManager;
        resources.addResource(texture.get(), name);
        for (int32_t k = 0; k < frames; ++k) {
            // Each frame name refers to the same skin, so no pixels are copied for a second frame.
            resources.addResource(texture->skins[0], formatString(u"%s:%d", name, k));
        }
        // The texture has to outlive the ship, whose layers point at its skin, so the fixture
        // keeps it and deleteBeforeGraphics clears the list after the ship.
        generated.push_back(std::move(texture));
    }

    void deleteBeforeGraphics() override
    {
        ship.reset();
        generated.clear();
        LongEffectScene::deleteBeforeGraphics();
    }

    bool lit(const std::vector<uint32_t>& pixels, float x, float y) const
    {
        // The origin is the middle of the 800 x 480 window and y points up, while pixel rows count
        // down: (0, 25) is pixel (400, 215).
        return pixel(pixels, 400 + static_cast<int>(x), 240 - static_cast<int>(y)) != kClear;
    }

    std::unique_ptr<SpaceshipVisual> ship;
    std::vector<std::unique_ptr<Texture>> generated;
};

TEST_F(GeneratedShipRender, AShipHeadingUpPointsItsNoseUpWithItsWingsAndFlameBehind)
{
    // Heading up the screen, as in play; the flame of the default exhaust mode.
    ship->rotation.z = kHalfPi;
    // The angle was written straight into the field, so the transform has to be told before the
    // ship is drawn.
    ship->onXformChanged();
    ship->setBank(0, SpaceshipVisual::BANK_PLAY);
    ship->setExhaustMode(1.0f);
    ship->tick(0, 0);
    const std::vector<uint32_t> pixels = renderFrame([this] { ship->render(); });
    EXPECT_TRUE(lit(pixels, 0, 25)) << "the nose is ahead";
    EXPECT_FALSE(lit(pixels, 0, 34)) << "nothing beyond the nose";
    for (float side : {-24.0f, 24.0f}) {
        EXPECT_TRUE(lit(pixels, side, -15)) << "a wing reaches out at the back on side " << side;
        EXPECT_FALSE(lit(pixels, side, 15)) << "no wing at the front on side " << side;
        EXPECT_FALSE(lit(pixels, side, -32)) << "nothing beside the flame on side " << side;
    }
    // The flame burns red below the tail.
    const uint32_t flame = pixel(pixels, 400, 240 + 31);
    EXPECT_GT((flame >> 16) & 0xFF, 0x40u) << std::hex << flame;
    EXPECT_LT(flame & 0xFFFF, 0x2020u) << std::hex << flame;
    EXPECT_FALSE(lit(pixels, 0, 60)) << "no flame ahead of the ship";
}

// An invulnerability ring of one texture colour (the ring tiles its whole texture) in a hidden 800 x 480 window.
class RingRender : public LongEffectScene {
protected:
    void SetUp() override
    {
        startLongScene(true);
        solidFrame(u"ringA");
        ring = std::make_unique<InvulnerabilityRing>();
    }

    void deleteBeforeGraphics() override
    {
        ring.reset();
        LongEffectScene::deleteBeforeGraphics();
    }

    std::unique_ptr<InvulnerabilityRing> ring;
};

TEST_F(RingRender, TheRingPulsesAroundTheShipThenOpensWideAndFades)
{
    // Three seconds left: a band between about 43 and 86 units from the centre.
    ring->timeLeft = 3;
    // A step of 0 lets the ring work out its size and alpha from timeLeft without using any of it
    // up.
    ring->tick(0, 0);
    std::vector<uint32_t> pixels = renderFrame([this] { ring->render(); });
    // The diagonal point is 45 x 1.414 = 63.6 from the centre, the same distance as the other two
    // to within half a unit.
    for (const V3& p : {V3(64, 0, 0), V3(0, 64, 0), V3(-45, -45, 0)}) {
        expectPixel(pixels, p.x, p.y, frameColour(0));
    }
    for (const V3& p : {V3(0, 0, 0), V3(30, 0, 0), V3(0, -110, 0)}) {
        expectPixel(pixels, p.x, p.y, 0xFF000000);
    }
    // In its last pi/8 seconds the ring widens and fades: half of that stretch left (cos(8 x pi/16) = 0) it
    // lies between 225 and 450 units, at half its alpha.
    ring->timeLeft = 3.14159265 / 16;
    ring->tick(0, 0);
    // Half of 255 is 127.5, cut to 127.
    EXPECT_EQ(ring->color >> 24, 127u);
    pixels = renderFrame([this] { ring->render(); });
    // Half alpha over black halves each channel. The mask drops every channel's lowest bit first,
    // so the shift cannot push it into the channel below: 0xFF becomes 0x7F.
    expectPixel(pixels, 300, 0, (0xFFu << 24) | ((frameColour(0) & 0xFEFEFE) >> 1));
    expectPixel(pixels, 100, 0, 0xFF000000);
}

} // namespace
