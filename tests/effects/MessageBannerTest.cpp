#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "EffectScene.h"
#include "effects/MessageBanner.h"
#include "effects/MessageLetter.h"
#include "language/GameTexts.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Quad.h"
#include "widgets/TextLabel.h"

namespace {

// The frame starts cleared to black.

// A bitmap font whose glyphs are the 4 x 4 solid frames of a test sheet, one per code unit 32..95 (glyph
// advance 5 with its spacing), and a banner centred on the origin both ways.
class Banners : public EffectScene {
protected:
    void SetUp() override
    {
        startScene(windowed());
        font = std::make_unique<FontQuad>();
        font->addSourceTexture(declareSheet(u"glyphs", 64), 32, true);
        font->finishLoading();
        banner = std::make_unique<MessageBanner>(font.get(), 0, 0, 0, true, 0x14);
    }

    void deleteBeforeGraphics() override
    {
        banner.reset();
        font.reset();
        EffectScene::deleteBeforeGraphics();
    }

    virtual bool windowed() const { return false; }

    std::vector<MessageLetter*> letters() const { return childrenOf<MessageLetter>(banner.get()); }

    // Ticks the banner until its age reaches `age` (its letters share its clock).
    void tickTo(double age)
    {
        while (time + 1e-9 < age) {
            time += kStep;
            banner->tick(time, kStep);
        }
    }

    std::unique_ptr<FontQuad> font;
    std::unique_ptr<MessageBanner> banner;
};

TEST_F(Banners, LettersLeaveTheCentreFirstAndTheEndsLater)
{
    banner->setText(u"AAAA", 2.0);
    const std::vector<MessageLetter*> placed = letters();
    ASSERT_EQ(placed.size(), 4u);
    // A line 20 wide centred on 0: targets at the glyphs' middles, one slot each.
    const struct {
        float target;
        double delay;
    } expected[] = {{-8, 0.2}, {-3, 0.075}, {2, 0.05}, {7, 0.175}};
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FLOAT_EQ(placed[i]->targetX, expected[i].target) << i;
        EXPECT_FLOAT_EQ(placed[i]->startX, 0) << i;
        EXPECT_NEAR(placed[i]->delay, expected[i].delay, 1e-6) << i;
        EXPECT_NEAR(placed[i]->duration, 2.0 - 2 * expected[i].delay, 1e-6) << i;
        EXPECT_FLOAT_EQ(placed[i]->targetY, 2);
    }

    // Before its delay a letter has no width and no alpha; in flight it overshoots its place.
    tickTo(0.1);
    EXPECT_EQ(placed[0]->scale.x, 0);
    EXPECT_EQ(placed[0]->color >> 24, 0u);
    tickTo(26 * kStep);
    const double r = (26 * kStep - 0.2) / 0.25;
    EXPECT_LT(placed[0]->position.x + 2 * placed[0]->scale.x, -8.5f);
    EXPECT_EQ(placed[0]->color >> 24, static_cast<uint32_t>(r * r * 255));
    tickTo(1.0);
    EXPECT_FLOAT_EQ(placed[0]->position.x, -10);
    EXPECT_FLOAT_EQ(placed[0]->scale.x, 1);
    // Leaving, it flies outwards stretching to eight times its width.
    tickTo(1.8 - 1.0 / 128);
    EXPECT_GT(placed[0]->scale.x, 7.5f);
    EXPECT_LT(placed[0]->position.x, -40);
    tickTo(2.0);
    EXPECT_TRUE(letters().empty());
}

// A letter whose picture ends on half a pixel, as the doubled pictures' letters may, moves the next one on by its
// whole width and its spacing.
TEST_F(Banners, EachLetterMovesTheNextOnByItsWholeWidthAndItsSpacing)
{
    Quad& glyph = *font->getSymbol(u'A')->pBaseQuad;
    glyph.setSize(4.5f, glyph.height);
    banner->setText(u"AAB", 2.0);
    const std::vector<MessageLetter*> placed = letters();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed[1]->targetX - placed[0]->targetX, 5.5f);
    EXPECT_FLOAT_EQ(placed[2]->targetX - placed[1]->targetX, 5.5f);
}

TEST_F(Banners, EmptyTextsClearAndRightToLeftLanguagesUseLabels)
{
    banner->setText(u"AB CD", 2.0);
    EXPECT_EQ(letters().size(), 4u);
    banner->setText(u"", 2.0);
    EXPECT_EQ(banner->firstChild, nullptr);

    auto language = std::make_unique<Language>(gameTexts());
    language->bRightToLeft = true;
    vyr->pLanguage = language.get();
    banner->setText(u"AB CD", 2.0);
    vyr->pLanguage = nullptr;
    ASSERT_EQ(childrenOf<TextLabel>(banner.get()).size(), 1u);
    EXPECT_TRUE(letters().empty());

    // A duration shorter than twice a letter's delay: that letter goes at its first tick.
    banner->removeWhenEmpty = true;
    banner->setText(u"AAAA", 0.3);
    // The first letter's time is up at 0.1 s, before its delay of 0.2 s has passed.
    tickTo(time + 8 * kStep);
    EXPECT_EQ(letters().size(), 3u);
    tickTo(time + 0.5);
    EXPECT_TRUE(banner->bPendingDelete);
}

class BannerRender : public Banners {
protected:
    bool windowed() const override { return true; }
};

TEST_F(BannerRender, LettersAppearAtTheirPlacesOnlyAfterFlyingIn)
{
    banner->setText(u"AAAA", 2.0);
    tickTo(kStep);
    std::vector<uint32_t> pixels = renderFrame([this] { banner->render(); });
    for (float x : {-8.0f, -3.0f, 2.0f, 7.0f}) {
        expectPixel(pixels, x, 0, kClear);
    }
    tickTo(0.5);
    pixels = renderFrame([this] { banner->render(); });
    const uint32_t glyph = frameColour(u'A' - 32);
    for (float x : {-8.0f, -3.0f, 2.0f, 7.0f}) {
        expectPixel(pixels, x, 0, glyph);
    }
    for (float x : {-13.0f, 12.0f}) {
        expectPixel(pixels, x, 0, kClear);
    }
    expectPixel(pixels, 0, 4, kClear);
}

} // namespace
