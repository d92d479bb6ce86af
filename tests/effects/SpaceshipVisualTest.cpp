#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LongEffectScene.h"
#include "appdata/SpaceshipCustomizationData.h"
#include "core/Packet.h"
#include "effects/InvulnerabilityRing.h"
#include "effects/PlayerPaint.h"
#include "effects/SpaceshipVisual.h"
#include "media/Texture.h"

namespace {

TEST(PlayerPaintTest, IntensityAndSpecularLevelSetTheAlphas)
{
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

    int32_t plainFrame() const
    {
        const std::vector<Skin*>& skins = findSheet(u"spaceshipClassicPlain")->skins;
        return static_cast<int32_t>(std::find(skins.begin(), skins.end(), ship->layers[0].pSkin) - skins.begin());
    }

    std::unique_ptr<SpaceshipVisual> ship;
};

TEST_F(ShipVisual, BankingAndFacingChooseTheFrame)
{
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
        ship->rotation.z = c.angle;
        ship->setBank(c.bank, c.mode);
        EXPECT_EQ(plainFrame(), c.frame) << c.bank << " " << c.mode;
        EXPECT_FLOAT_EQ(ship->effectiveBank, c.effectiveBank) << c.bank << " " << c.mode;
    }
}

TEST_F(ShipVisual, PatternsOutsideTheirRangeLeaveTheLayerEmpty)
{
    ship->setPaintjob(5, 0, 4);
    ship->setBank(0, SpaceshipVisual::BANK_PLAY);
    EXPECT_EQ(ship->layers[SpaceshipVisual::FUSELAGE].pSkin, nullptr);
    EXPECT_EQ(ship->layers[SpaceshipVisual::PODS].pSkin, nullptr);
    EXPECT_EQ(ship->layers[SpaceshipVisual::WING].pSkin, findSheet(u"spaceshipClassicPaintjobWingD")->skins[4]);
    EXPECT_EQ(ship->layers[SpaceshipVisual::SPECULAR2].pSkin, ship->layers[SpaceshipVisual::SPECULAR].pSkin);
}

TEST_F(ShipVisual, ThePaintTravelsToAnotherCopy)
{
    ship->setPaint(PlayerPaint::gold());
    EXPECT_EQ(ship->layers[SpaceshipVisual::PLAIN].color, 0xFFD58218u);
    EXPECT_EQ(ship->flames[0].color, 0x7FD58218u);
    EXPECT_EQ(ship->exhaust.flameA.color, 0xFFD58218u);
    EXPECT_EQ(ship->exhaust.flameB.color, 0xFFFFC979u);

    Packet packet(Packet::KIND_NETWORK);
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
    expectShip(frameColour(1));
    ship->setBank(1, SpaceshipVisual::BANK_PLAY);
    expectShip(frameColour(2));
    ship->setBank(-1, SpaceshipVisual::BANK_PLAY);
    expectShip(frameColour(0));

    ship->setPaintjob(2, 0, 0);
    ship->setBank(1, SpaceshipVisual::BANK_PLAY);
    expectShip(0xFF0000FF);
}

TEST_F(ShipRender, TheExhaustFlamesBurnBehindTheShip)
{
    ship->setPaintColours({0xFFFFFFFF, 0, 0xFF0000FF, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF});
    ship->setPaintjob(2, 0, 0);
    ship->setBank(-1, SpaceshipVisual::BANK_PLAY);
    ship->tick(0, 0);
    const std::vector<uint32_t> pixels = renderFrame([this] { ship->render(); });
    expectPixel(pixels, 0, 0, 0xFF0000FF);
    // The nozzle is 14 ship units behind the centre; the second flame covers the first. Its default flame is
    // 16 units long, drawn across 4 texels of height; with the lowest detail no puffs fly.
    for (const V3& p : {V3(-140, 0, 0), V3(-140, 6, 0), V3(-140, -6, 0)}) {
        expectPixel(pixels, p.x, p.y, frameColour(1));
    }
    for (const V3& p : {V3(-140, 12, 0), V3(-150, 0, 0), V3(-120, 0, 0)}) {
        expectPixel(pixels, p.x, p.y, 0xFF000000);
    }
}

// An invulnerability ring of one texture colour in a hidden 800 x 480 window.
class RingRender : public LongEffectScene {
protected:
    void SetUp() override
    {
        startLongScene(true);
        declareSheet(u"ringA", 1);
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
    ring->tick(0, 0);
    std::vector<uint32_t> pixels = renderFrame([this] { ring->render(); });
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
    EXPECT_EQ(ring->color >> 24, 127u);
    pixels = renderFrame([this] { ring->render(); });
    expectPixel(pixels, 300, 0, (0xFFu << 24) | ((frameColour(0) & 0xFEFEFE) >> 1));
    expectPixel(pixels, 100, 0, 0xFF000000);
}

} // namespace
