/*
 * These tests check how text is split into lines and coloured pieces, how labels and messages age,
 * and how a panel stretches its middle. Expected widths are measured with the same font the
 * widgets use, so the cases do not depend on particular glyph sizes. Text boxes are read back
 * through their child lists, lines first and then the spans within a line. Labels age by the step
 * passed to tick, whereas the message viewer is tested by moving the fixture's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "frontend/MessageViewer.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/TextBox.h"
#include "widgets/TextLabel.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/TextLayout.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"
#include "media/Texture.h"

namespace {

using TextWidgets = MenuFixture;

// A run of text in one colour. The defaulted comparison lets whole nested vectors be compared in
// one expectation.
struct Piece {
    std::u16string text;
    UColor colour;
    bool operator==(const Piece&) const = default;
};

// Every line of a box as its coloured pieces.
std::vector<std::vector<Piece>> piecesOf(const TextBox& box)
{
    // The box's children are its lines and a line's children are its spans, so two nested walks
    // keep the order in which they are stored.
    std::vector<std::vector<Piece>> lines;
    for (BasicLink* l = box.firstChild; l; l = l->next) {
        std::vector<Piece>& line = lines.emplace_back();
        for (BasicLink* s = l->firstChild; s; s = s->next) {
            const auto* span = static_cast<TextLineSpan*>(s);
            line.push_back({span->text, span->color});
        }
    }
    return lines;
}

// Puts a colour mark before the text and adds no closing mark. The six digits come out as the
// opaque colour 0xFFFF0000.
std::u16string red(const std::u16string& text) { return kColorMarker + (u"{ff0000}" + text); }

TEST_F(TextWidgets, TextBoxesBreakAtSpacesAndBars)
{
    FontQuad* font = global->fontMedium;
    const float wide = 1000;
    // Measured from the font, so that exactly three words fit; the cases add 1 to keep rounding
    // from pushing the third word out.
    const float threeWords = font->getMarkedTextSize(u"one two six").width;
    struct Case {
        std::u16string text;
        float width;
        std::vector<std::vector<Piece>> lines;
    };
    // Colour 1 is what a span carries when no mark has set one. The space at a line break is
    // dropped, while the one before a colour change stays in its piece. Empty text still gives one
    // line with one empty piece.
    const Case cases[] = {
        {u"one|two", wide, {{{u"one", 1}}, {{u"two", 1}}}},
        {u"one two six ten", threeWords + 1, {{{u"one two six", 1}}, {{u"ten", 1}}}},
        {u"one " + red(u"two six ten"), threeWords + 1, {{{u"one ", 1}, {u"two six", 0xFFFF0000}}, {{u"ten", 0xFFFF0000}}}},
        {u"", wide, {{{u"", 1}}}},
    };
    for (const Case& c : cases) {
        const TextBox box(font, c.width, -1, c.text);
        EXPECT_EQ(piecesOf(box), c.lines) << wideToUtf8(c.text);
    }
    const TextBox two(font, wide, 30, u"a|b");
    // The last line counts with the font's own height and the one before it with the spacing of
    // 30; a font 24 units high would give 54.
    EXPECT_FLOAT_EQ(two.height, 30 + static_cast<float>(font->fontHeight));
}

// A word wider than the box (a web service's reason without spaces, a long name) is cut where the box ends, in
// either direction of reading: every line fits, and the lines read together give back the words. A colour change
// in the word and characters of two UTF-16 units are never cut apart.
TEST_F(TextWidgets, AWordWiderThanTheBoxIsCutWhereTheBoxEnds)
{
    FontQuad* font = global->fontMedium;
    const float width = font->getMarkedTextSize(u"one two six").width;
    const std::u16string word = u"unbreakablewordthatiswiderthanthebox";
    const std::u16string coloured = u"wider" + red(u"thanthebox") + u"unbreakable" + red(u"word");
    const std::u16string pairs = u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600";
    // Six units are three emojis, so the seven in the text need at least three lines, as in 3 + 3
    // + 1.
    const float pairsWidth = font->getMarkedTextSize(pairs.substr(0, 6)).width;
    const struct {
        std::u16string text;
        float width;
        std::u16string readBack;
    } cases[] = {
        {u"a " + word + u" b", width, u"a" + word + u"b"},
        {coloured, width, u"widerthantheboxunbreakableword"},
        {pairs, pairsWidth, pairs},
    };
    for (bool rightToLeft : {false, true}) {
        vyr->pLanguage->bRightToLeft = rightToLeft;
        for (const auto& c : cases) {
            const TextBox box(font, c.width, -1, c.text);
            std::u16string readBack;
            int lines = 0;
            for (BasicLink* l = box.firstChild; l; l = l->next, ++lines) {
                const auto* line = static_cast<TextLine*>(l);
                EXPECT_LE(line->width, c.width) << wideToUtf8(c.text) << " line " << lines;
                std::u16string shown;
                for (BasicLink* s = l->firstChild; s; s = s->next) {
                    shown += static_cast<TextLineSpan*>(s)->text;
                }
                // A marker among the visible text would mean that a colour mark had been cut apart
                // and shown as letters.
                EXPECT_EQ(shown.find(kColorMarker), std::u16string::npos) << wideToUtf8(c.text);
                // 0xD800 to 0xDBFF are the first halves of pairs; one at the end of a line means
                // its second half went to the next.
                const bool endsInHalfAPair = !shown.empty() && shown.back() >= 0xD800 && shown.back() < 0xDC00;
                EXPECT_FALSE(endsInHalfAPair) << wideToUtf8(c.text) << " line " << lines;
                // Right to left, the first line holds the end of the text.
                readBack = rightToLeft ? shown + readBack : readBack + shown;
            }
            EXPECT_GT(lines, 2) << wideToUtf8(c.text);
            // Spaces at line breaks are dropped and others are kept, so all are removed before
            // comparing with the expected text, which has none.
            std::erase(readBack, u' ');
            EXPECT_EQ(wideToUtf8(readBack), wideToUtf8(c.readBack)) << rightToLeft;
        }
    }
    // The language object is shared, and the check below takes the last line as the end of the
    // text, which holds only from left to right.
    vyr->pLanguage->bRightToLeft = false;
    // The colours carry on where the word is cut.
    const TextBox box(font, width, -1, coloured);
    EXPECT_EQ(piecesOf(box).back().back().colour, 0xFFFF0000u);
}

TEST_F(TextWidgets, LabelsWaitFadeAndRemoveThemselves)
{
    auto* label = new TextLabel(0, 0, 0, u"hello", global->fontMedium, 0xFFFFFFFF);
    label->delay = 0.5;
    label->lifetime = 2;
    label->fadeIn = 1;
    label->fadeOut = 0.5;
    VyrBase holder;
    holder.addChild(label);
    holder.tick(0, 0.25);
    holder.tick(0, 0.25);
    // Two steps of 0.25 use up the delay of 0.5, and the label's age starts counting after that.
    EXPECT_EQ(label->age, 0);
    EXPECT_EQ(label->color >> 24, 0xFFu);  // untouched while waiting
    holder.tick(0, 0.25);
    // At age 0.25 of a fade-in of 1 the alpha is 0.25 * 255 = 63.75, cut to 63.
    EXPECT_EQ(label->color >> 24, 63u);
    holder.tick(0, 1.0);
    EXPECT_EQ(label->color >> 24, 255u);
    holder.tick(0, 0.5);
    // The age is now 1.75, so 0.25 of the 0.5 fade-out is left: 127.5, cut to 127.
    EXPECT_EQ(label->color >> 24, 127u);
    // The age passes the lifetime of 2 and the label removes itself, so it must not be read
    // afterwards.
    holder.tick(0, 0.5);
    EXPECT_EQ(holder.countChildren(), 0);

    auto* kept = new TextLabel(0, 0, 0, u"kept", global->fontMedium, 0xFF123456);
    kept->lifetime = 1;
    kept->removeWhenDone = false;
    holder.addChild(kept);
    holder.tick(0, 2);
    // With removeWhenDone off, a label past its lifetime stays in the holder with its colour
    // unchanged.
    EXPECT_EQ(holder.countChildren(), 1);
    EXPECT_EQ(kept->color, 0xFF123456u);
}

TEST_F(TextWidgets, ALabelWiderThanItsRoomIsSqueezedToItInOneOrBothAxes)
{
    const std::u16string text = u"a label of some length";
    const float width = global->fontMedium->getTextSize(false, nullptr, 5, text).width;
    struct Case {
        int32_t room;
        bool uniform;
    };
    for (const Case& c : {Case{static_cast<int32_t>(width) + 10, true}, Case{static_cast<int32_t>(width / 2), true},
                          Case{static_cast<int32_t>(width / 4), false}}) {
        SCOPED_TRACE(c.room);
        TextLabel label(0, 0, 0, text, global->fontMedium, 0xFFFFFFFF);
        label.fitWidth(c.room, c.uniform);
        // The factor never exceeds 1, so a label with room to spare is not stretched. It uses the
        // truncated room: a width of 201 gives a room of 100 and a factor of 0.4975, not 0.5.
        const float k = std::min(1.0f, static_cast<float>(c.room) / width);
        EXPECT_NEAR(label.scale.x, k, 1e-4f);
        EXPECT_NEAR(label.scale.y, c.uniform ? k : 1, 1e-4f);
        EXPECT_EQ(label.scale.z, 1);
    }
}

TEST_F(TextWidgets, AMessageViewerKeepsItsLastLinesAndFadesAfterTheLastMessage)
{
    MessageViewer viewer;
    viewer.fadeTime = 5;
    for (int i = 0; i < 10; ++i) {
        viewer.addMessage(formatString(u"message %d", i));
    }
    // Ten messages were added and nine are kept, so message 0 has been pushed out.
    ASSERT_EQ(viewer.lines.size(), 9u);
    EXPECT_EQ(viewer.lines.front(), u"message 1");
    EXPECT_EQ(viewer.lines.back(), u"message 9");
    // Each line of a message is its own text: a colour set on one line does not carry over to the next, and the
    // colour marks within a line stay.
    viewer.addMessage(red(u"a|b") + red(u"c") + u"|d");
    const std::u16string lastThree[] = {red(u"a"), u"b" + red(u"c"), u"d"};
    EXPECT_TRUE(std::equal(viewer.lines.end() - 3, viewer.lines.end(), std::begin(lastThree)));
    // The alpha is the time left of the 5 seconds, held between 0 and 1: 1.1 left gives 1, 0.5
    // gives 0.5 and -0.1 gives 0.
    const std::pair<double, float> times[] = {{3.9, 1.0f}, {4.5, 0.5f}, {5.1, 0.0f}};
    const double start = clock.seconds;
    for (const auto& [after, alpha] : times) {
        clock.seconds = start + after;
        // The step is zero, so the fading can come just from the clock set above.
        viewer.tick(0, 0);
        EXPECT_NEAR(viewer.alpha, alpha, 1e-3) << after;
    }
}

TEST_F(TextWidgets, NineSlicePanelsStretchTheirMiddle)
{
    auto* texture = static_cast<Texture*>(vyr->pResourceManager->find(true, u"gui-game-button"));
    auto* source = static_cast<Quad*>(texture->skins[0]);
    NineSlicePanel panel(source);
    panel.setBorders(25, 0, 0, 25);
    EXPECT_FLOAT_EQ(panel.width, source->width);
    // A height of 0 keeps the source's own height.
    panel.setSize(300, 0);
    EXPECT_FLOAT_EQ(panel.width, 300);
    EXPECT_FLOAT_EQ(panel.height, source->height);
    // The end caps keep 25 units; the middle row spans the whole height.
    const Vertex* v = panel.vertexBuffer.pVertices.get();
    // A row has 8 vertices, a top and bottom pair at each of its four x positions, so the middle
    // row starts at index 8. The panel is centred: a width of 300 runs from -150 to 150 and the
    // caps end at -125 and 125.
    const Vertex* middle = v + 8;
    EXPECT_FLOAT_EQ(middle[2].x, -150 + 25);
    EXPECT_FLOAT_EQ(middle[4].x, 150 - 25);
    EXPECT_FLOAT_EQ(middle[0].y, panel.height / 2);
    EXPECT_FLOAT_EQ(middle[1].y, -panel.height / 2);

    // A three-slice draws only its middle row; a full frame all three.
    Renderable item;
    for (int32_t border : {0, 10}) {
        panel.setBorders(25, border, border, 25);
        const int32_t before = vyr->vertices;
        panel.draw(&item);
        // Without top and bottom borders one row of 8 is drawn; with them it is 3 * 8 = 24.
        EXPECT_EQ(vyr->vertices - before, border == 0 ? 8 : 24);
    }
}

}  // namespace
