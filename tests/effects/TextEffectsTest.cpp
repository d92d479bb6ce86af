/*
 * Checks layout, colours and lifetimes of floating texts, wrapped labels, speech bubbles and a sun
 * with its ring. The fixture makes a font with glyphs of a known size and hands it to the game, so
 * expected places can be worked out from measured text widths. Some tests add an effect to the
 * scene and step time until a condition holds, others examine an object that never enters the
 * scene. The font has to outlive each effect that draws with it and is released before the
 * graphics go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EffectScene.h"
#include "core/Color.h"
#include "effects/FloatingText.h"
#include "effects/SpeechBubble.h"
#include "effects/SunGlow.h"
#include "effects/WrappedTextLabel.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/RingShape.h"
#include "widgets/TextLabel.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/Skin.h"
#include "media/TextLine.h"

namespace {

// A bitmap font whose glyphs are 4 x 4 squares, one per code unit 32..95, each 5 wide with its spacing.
class TextEffects : public EffectScene {
protected:
    void SetUp() override
    {
        startScene(false);
        font = std::make_unique<FontQuad>();
        // 64 frames counted from code unit 32 end at 95, so the shown texts keep to capitals,
        // digits and signs; lower case has no glyph here.
        font->addSourceTexture(declareSheet(u"glyphs", 64), 32, true);
        font->finishLoading();
        declareSheet(u"gui-game-speechBubble", 4);
        declareSheet(u"sun", 1);
        setDetail(0);
        // The game gets a plain pointer while the fixture keeps ownership, so it is good only
        // until deleteBeforeGraphics.
        game->fontSmall = font.get();
    }

    void deleteBeforeGraphics() override
    {
        // The font was built from a sheet's texture, so it is let go first, before the base class
        // does its own clearing.
        font.reset();
        EffectScene::deleteBeforeGraphics();
    }

    float textWidth(const std::u16string& text) const { return font->getMarkedTextSize(text).width; }

    std::unique_ptr<FontQuad> font;
};

TEST_F(TextEffects, AFloatingTextDriftsCentredAndFadesOutAtItsEnd)
{
    auto* text = add(new FloatingText(font.get(), 10, 20, 0, u"+100", 0xFFFFFF00, 0, 64, 0, 1.0));
    EXPECT_EQ(text->alignment, 0x84);
    EXPECT_FALSE(text->shadowed);
    runUntil([&] { return text->age >= 0.5; });
    // The text climbs 64 units a second, so half a second lifts it by 32 from its start at 20,
    // while x stays put.
    EXPECT_NEAR(text->position.y, 20 + 32, 1e-3f);
    EXPECT_EQ(text->position.x, 10);
    EXPECT_EQ(text->color >> 24, 255u);
    runUntil([&] { return text->age >= 0.875; });
    // The fade takes the last quarter of the one-second life. At age 0.875 half of that quarter is
    // left, so alpha is near 127.5; the margin of 2 allows for the step size and rounding.
    EXPECT_NEAR(static_cast<double>(text->color >> 24), 255 * 0.125 / 0.25, 2);
    runUntil([this] { return sceneEmpty(); });
    EXPECT_NEAR(time, 1.0, 2 * kStep);
}

TEST_F(TextEffects, AWrappedLabelLaysOutItsPiecesByTheSourcesAlignment)
{
    // The mark in the middle turns the text red from BB on. It must also carry over the line break
    // to CC, while AA keeps the label's own green.
    const std::u16string marked = u"AA \x1E{ff0000}BB CC";
    struct Case {
        int32_t alignment;
        // Where the first line starts, in halves of its width (0, -1 centred, -2 right), and the top in
        // halves of the block's height.
        int32_t xHalves;
        int32_t yHalves;
    };
    // Bit 4 centres and bit 8 aligns right; with both set, right wins. 0x10 moves the top up by
    // half the block's height and 0x20 by all of it; without them the top stays at the position.
    for (const Case& c : {Case{3, 0, 0}, Case{4 | 0x10, -1, 1}, Case{8 | 0x20, -2, 2}, Case{4 | 8, -2, 0}}) {
        TextLabel source(50, 60, 0, marked, font.get(), 0xFF00FF00);
        source.alignment = c.alignment;
        source.lifetime = 2;
        source.fadeIn = 0.5;
        // One unit more than the first two words need, so the line breaks just before CC.
        WrappedTextLabel wrapped(source, textWidth(u"AA BB") + 1);
        EXPECT_EQ(wrapped.position, V3(50, 60, 0));
        const std::vector<TextLabel*> pieces = childrenOf<TextLabel>(&wrapped);
        // "AA ", "BB" on the first line, "CC" on the second.
        ASSERT_EQ(pieces.size(), 3u);
        const float firstLine = textWidth(u"AA BB");
        const float height = 2 * static_cast<float>(font->fontHeight);
        const float startX = c.xHalves == 0 ? 0 : -std::trunc(firstLine * static_cast<float>(-c.xHalves) / 2);
        EXPECT_EQ(pieces[0]->position.x, startX) << c.alignment;
        EXPECT_EQ(pieces[0]->position.y, std::trunc(height * static_cast<float>(c.yHalves) / 2)) << c.alignment;
        EXPECT_EQ(pieces[1]->position.x, pieces[0]->position.x + textWidth(u"AA "));
        // Y grows upwards, so the second line lies one font height below the first.
        EXPECT_EQ(pieces[2]->position.y, pieces[0]->position.y - static_cast<float>(font->fontHeight));
        EXPECT_EQ(pieces[0]->color, 0xFF00FF00u);
        EXPECT_EQ(pieces[1]->color, 0xFFFF0000u);
        EXPECT_EQ(pieces[2]->color, 0xFFFF0000u);
        // The wrapped label has already worked the source's alignment into the positions, so a
        // piece itself is plain 3 and is not shifted a second time.
        EXPECT_EQ(pieces[2]->alignment, 3);
        EXPECT_EQ(pieces[2]->lifetime, 2);
        EXPECT_EQ(pieces[2]->fadeIn, 0.5);
    }
}

TEST_F(TextEffects, AWrappedLabelGoesWithItsPiecesOnlyWhenItsSourceWouldHaveGone)
{
    for (bool removeAtEnd : {true, false}) {
        TextLabel source(0, 0, 0, u"AA BB", font.get(), 0xFFFFFFFF);
        source.lifetime = 0.25;
        source.removeWhenDone = removeAtEnd;
        // A width of 12 has no room for both words at 5 units a glyph, so the label under test
        // really wraps.
        auto* wrapped = add(new WrappedTextLabel(source, 12));
        // The limit of 64 ends the run in the second round, where the scene never becomes empty.
        runUntil([&] { return sceneEmpty(); }, 64);
        EXPECT_EQ(sceneEmpty(), removeAtEnd);
        if (!removeAtEnd) {
            // Kept, with its pieces.
            EXPECT_NE(wrapped->firstChild, nullptr);
        }
        // A new scene, so a label kept by one round cannot count in another.
        scene = std::make_unique<VyrBase>();
    }
}

TEST_F(TextEffects, ASpeechBubbleSizesItselfToItsTextAndStaysByItsLength)
{
    SpeechBubble bubble(0, false);
    EXPECT_EQ(bubble.timeLeft, 0);
    struct Case {
        size_t characters;
        double duration;
        double stays;
    };
    // A duration of zero or less takes the stay from the text's length, 2.5 s for 10 characters
    // and 4 s for 40. A positive one is used as given, even when it is shorter: 1.5 s for 10
    // characters.
    for (const Case& c : {Case{10, 0, 2.5}, Case{40, 0, 4.0}, Case{10, -1, 2.5}, Case{10, 1.5, 1.5}}) {
        bubble.setText(0, std::u16string(c.characters, u'A'), c.duration);
        EXPECT_DOUBLE_EQ(bubble.timeLeft, c.stays) << c.characters;
    }
    // A short text keeps the smallest panel; a long one wraps at the width less the padding.
    bubble.setText(100, u"AB", 0);
    EXPECT_EQ(bubble.pSkin->width, 40);
    EXPECT_EQ(bubble.pSkin->height, 40);
    // The width less the padding holds one of the words, not two.
    const float oneWordWide = global->fontSmall->getMarkedTextSize(u"AAAAA BBBBB").width - 1 + 20;
    bubble.setText(oneWordWide, u"AAAAA BBBBB CCCCC DDDDD EEEEE FFFFF GGGGG", 0);
    // After the padding of 20 the line is one unit too narrow for two words, so the seven words
    // give seven lines.
    ASSERT_EQ(childrenOf<TextLine>(bubble.textBlock.get()).size(), 7u);
    // The panel is the text block plus 20 in each direction, cut to whole units.
    EXPECT_EQ(bubble.pSkin->width, std::trunc(bubble.textBlock->width + 20));
    EXPECT_EQ(bubble.pSkin->height, std::trunc(bubble.textBlock->height + 20));
    EXPECT_GT(bubble.pSkin->height, 40);
    // Anchored at its bottom-left corner.
    EXPECT_EQ(bubble.pSkin->origin.x, bubble.pSkin->center.x - bubble.pSkin->width / 2);
    EXPECT_EQ(bubble.pSkin->origin.y, bubble.pSkin->center.y - bubble.pSkin->height / 2);
    // An empty text hides it and keeps the text block.
    const TextBox* kept = bubble.textBlock.get();
    bubble.setText(100, u"", 5);
    // The empty text wins over the 5 s asked for: no time is left at once.
    EXPECT_EQ(bubble.timeLeft, 0);
    EXPECT_EQ(bubble.textBlock.get(), kept);
}

TEST_F(TextEffects, SpeechBubblesPickTheirFrameAndGoWhenTheirTimeIsUpUnlessKept)
{
    const Texture* sheet = findSheet(u"gui-game-speechBubble");
    struct Case {
        int32_t side;
        bool alternative;
        size_t frame;
        UColor highlight;
    };
    // The cases fit one frame for a side other than 0 plus two for the alternative look, so side
    // -1 with the alternative takes frame 3. The highlight depends on the alternative alone.
    for (const Case& c : {Case{0, false, 0, 0xFF80FF80}, Case{1, false, 1, 0xFF80FF80}, Case{-1, true, 3, 0xFFFF00FF},
                          Case{0, true, 2, 0xFFFF00FF}}) {
        SpeechBubble bubble(c.side, c.alternative);
        EXPECT_EQ(static_cast<NineSlicePanel*>(bubble.pSkin)->source, sheet->skins.at(c.frame));
        EXPECT_EQ(bubble.highlightColour, c.highlight);
    }
    auto* shown = add(new SpeechBubble(1, false));
    shown->setText(0, u"HELLO", 0.5);
    auto* kept = add(new SpeechBubble(1, false));
    // Both bubbles get the same text and the same half second, so this flag is the only thing that
    // can keep one of them.
    kept->bRemoveWhenDone = false;
    kept->setText(0, u"HELLO", 0.5);
    runUntil([&] { return childrenOf<SpeechBubble>(scene.get()).size() == 1; }, 64);
    EXPECT_NEAR(time, 0.5, 2 * kStep);
    EXPECT_EQ(childrenOf<SpeechBubble>(scene.get()).front(), kept);
}

TEST_F(TextEffects, ASunCarriesItsPulsingRingBehindIt)
{
    const auto& ringQuad = *static_cast<Quad*>(findFrame(u"ringC:0"));
    auto* sun = add(new SunGlow(100, 50, 0, 2, 0xFFFFC000, ringQuad, 1.5f, 0x80FFFFFF));
    EXPECT_EQ(sun->pSkin, findFrame(u"sun:0"));
    EXPECT_EQ(sun->ring.scale, V3(1.5f, 1.5f, 1));
    EXPECT_EQ(sun->ring.color, 0x80FFFFFFu);
    step();
    // The ring stands on the sun's place, scaled with it.
    const V3 centre = sun->ring.local2world(V3(0, 0, 0));
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    const V3 rim = sun->ring.local2world(V3(10, 0, 0));
    // The sun's scale of 2 and the ring's own 1.5 multiply, so a point 10 out on the ring lies 30
    // from the centre.
    EXPECT_NEAR(rim.x - centre.x, 2 * 1.5f * 10, 1e-3f);
    // Its rim wobbles with the running time.
    const Vertex first = sun->ring.ring()->vertexBuffer.pVertices[5];
    step();
    const Vertex second = sun->ring.ring()->vertexBuffer.pVertices[5];
    EXPECT_NE(first.x, second.x);
}

}  // namespace
