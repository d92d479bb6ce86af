/*
 * Checks how the credits become text labels and how these scroll. addHeading and addLine put
 * labels into the scroller's text layer at cursorY and move that cursor down; tickContents lifts
 * the labels, sets their alpha by height and drops those that have left the top. The tests read
 * the labels straight from the layer. The detail level decides how many labels a line makes, so
 * the tests that look at single lines or count them set it first.
 */
#include "appdata/Global.h"
#include "core/TextUtils.h"
#include "frontend/CreditsScroller.h"
#include "frontend/MenuFixture.h"
#include "language/TextIds.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "widgets/TextLabel.h"

namespace {

class Credits : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        scroller = std::make_unique<CreditsScroller>();
    }
    // The scroller goes before the base class takes down its part, the reverse of SetUp. The
    // direction flag is put back because a test switches it on.
    void TearDown() override
    {
        scroller.reset();
        vyr->pLanguage->bRightToLeft = false;
        MenuFixture::TearDown();
    }

    int labels() const { return scroller->textLayer->countChildren(); }
    // The cast is unchecked: the layer must hold nothing but labels, and a line must have been
    // added before.
    TextLabel* lastLabel() const { return static_cast<TextLabel*>(scroller->textLayer->lastChild); }
    float mediumStep() const { return CreditsScroller::kLineStep * static_cast<float>(global->fontMedium->fontHeight); }
    void setDetail(int32_t level) { global->gameConfiguration.set(GameConfiguration::Option::Detail, level); }

    std::unique_ptr<CreditsScroller> scroller;
};

}  // namespace

TEST_F(Credits, LinesAreOneOrTwoLabelsByDetailAndHeadingsThree)
{
    struct Case {
        int32_t detail;
        int bodyLabels;
    };
    // Detail 0 makes one label for a line and detail 1 makes two, while a heading has three at
    // both, so the count after the blank line is 4 or 5.
    for (const Case& c : {Case{0, 1}, Case{1, 2}}) {
        setDetail(c.detail);
        scroller = std::make_unique<CreditsScroller>();
        const float start = scroller->cursorY;
        // The cursor starts 32 units above the bottom edge, which lies at minus half the height: a
        // height of 768 would give 32 - 384 = -352.
        EXPECT_FLOAT_EQ(start, static_cast<float>(32 - vyr->pVyrGraphics->virtualHeight / 2));
        scroller->addHeading(u"Title");
        EXPECT_EQ(labels(), 3);
        scroller->addLine(u"", u"");
        EXPECT_EQ(labels(), 3 + c.bodyLabels) << "a blank line is still a label";
        const float afterHeading =
            start - CreditsScroller::kLineStep * static_cast<float>(global->fontLarge->fontHeight);
        EXPECT_FLOAT_EQ(scroller->cursorY, afterHeading - mediumStep()) << "and takes a full step";
        // When a line has two labels, the plain white one is added last, which is why lastLabel()
        // finds it.
        EXPECT_EQ(lastLabel()->color, 0xFFFFFFFFu);
        EXPECT_FALSE(lastLabel()->shadowed);
    }
}

TEST_F(Credits, TwoColumnsMeetAtTheCentreAndSwapForRightToLeft)
{
    setDetail(0);
    scroller->addLine(u"A", u"B");
    FontQuad& font = *global->fontMedium;
    EXPECT_EQ(lastLabel()->text, u"A      B");
    // Six spaces part the columns. Moving the label left by the width of the first column and
    // three of the spaces puts the middle of the gap at x = 0.
    EXPECT_FLOAT_EQ(lastLabel()->position.x, -font.getTextSize(false, nullptr, 0x12, u"A   ").width);
    EXPECT_EQ(lastLabel()->alignment, 0x12);

    vyr->pLanguage->bRightToLeft = true;
    scroller->addLine(u"A", u"B");
    EXPECT_EQ(lastLabel()->text, u"B      A");
    // After the swap "B" stands first, so its width decides the shift and not that of "A".
    EXPECT_FLOAT_EQ(lastLabel()->position.x, -font.getTextSize(false, nullptr, 0x12, u"B   ").width);
    // With an empty second column there is no gap to align: the text is centred on x = 0.
    scroller->addLine(u"Only", u"");
    EXPECT_EQ(lastLabel()->position.x, 0);
    EXPECT_EQ(lastLabel()->alignment, 4);
}

TEST_F(Credits, LinesFadeInAtTheBottomFadeOutAtTheTopAndLeave)
{
    setDetail(0);
    scroller->addLine(u"x", u"");
    TextLabel* label = lastLabel();
    // Y grows upward. Alpha climbs from 0 at 32 units above the bottom to 255 at 160, and falls
    // from 255 at 128 below the top to 0 at the top. Half way, 64 of 128 units give 127.5, cut to
    // 127.
    const Camera::Rect view = scroller->camera->getVisibleRect(0);
    struct Case {
        float y;
        uint32_t alpha;
    };
    // Positions after the tick, which moves lines by 20 units a second; the step is zero here.
    for (const Case& c : {Case{view.bottom + 32, 0}, Case{view.bottom + 96, 127}, Case{view.bottom + 160, 255},
                          Case{view.top - 128, 255}, Case{view.top - 64, 127}, Case{view.top, 0}}) {
        label->setPosition(V3(0, c.y, 0));
        scroller->tickContents(0, 0);
        EXPECT_EQ(label->color >> 24, c.alpha) << c.y - view.bottom;
        EXPECT_EQ(label->bHidden, c.alpha == 0);
    }
    // Exactly 64 units above the top is still kept; the half second below lifts the label to 74,
    // past the limit.
    label->setPosition(V3(0, view.top + 64, 0));
    scroller->tickContents(0, 0);
    EXPECT_FALSE(label->bPendingDelete);
    scroller->tickContents(0, 0.5);  // 10 units up
    EXPECT_TRUE(label->bPendingDelete) << "gone once more than 64 units above the top";
    // The tick before only marked the label; after this one it is out of the layer.
    scroller->tickContents(0, 0);
    EXPECT_EQ(labels(), 0) << "an empty layer tells the owner the credits are over";
}

TEST_F(Credits, GameCreditsSkipEmptyAndDashedNames)
{
    setDetail(0);
    scroller->addCredits();
    // One heading, 10 fixed lines, the closing pair and 174 names; English dashes all 20 translators' rows, which
    // leave no line, their heading with them.
    EXPECT_EQ(labels(), 3 + 10 + 1 + 174);
}

TEST_F(Credits, TheFirstBlocksRolesStandLeftWithItsNameBesideTheLast)
{
    setDetail(0);
    scroller->addCredits();
    // The gap between the columns. A role without a name is paired with a single space, not an
    // empty string, as an empty second column would centre the role instead of leaving it on the
    // left.
    const std::u16string space = u"      ";
    for (const std::u16string& line :
         {std::u16string(languageText(TXT_CREDITS1A1)) + space + u" ",
          std::u16string(languageText(TXT_CREDITS1A2)) + space + u" ",
          std::u16string(languageText(TXT_CREDITS1A3)) + space + std::u16string(languageText(TXT_CREDITS1B))}) {
        bool shown = false;
        for (BasicLink* node = scroller->textLayer->firstChild; node; node = node->next) {
            shown = shown || static_cast<const TextLabel*>(node)->text == line;
        }
        EXPECT_TRUE(shown) << wideToUtf8(line);
    }
}

TEST_F(Credits, AHeadingWiderThanTheScreenInTheLargeFontTakesTheMediumFont)
{
    const auto width = static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    std::u16string wide = u"W";
    // Finds the shortest run of W that is too wide in the large font.
    while (global->fontLarge->getTextSize(false, nullptr, 0, wide).width <= width) {
        wide += u'W';
    }
    // The same run must fit in the medium font, or the test would say nothing about the change of
    // font.
    ASSERT_LE(global->fontMedium->getTextSize(false, nullptr, 0, wide).width, width);
    const float start = scroller->cursorY;
    scroller->addHeading(wide);
    EXPECT_EQ(lastLabel()->font, global->fontMedium);
    EXPECT_FLOAT_EQ(scroller->cursorY,
                    start - CreditsScroller::kLineStep * static_cast<float>(global->fontMedium->fontHeight));
    // The smaller font holds for the one heading only; the next is measured afresh and gets the
    // large font again.
    scroller->addHeading(u"Title");
    EXPECT_EQ(lastLabel()->font, global->fontLarge);
}

TEST_F(Credits, EveryCreditsLineFitsTheScreenInEveryWesternLanguage)
{
    // The languages written in the code page of the fonts loaded.
    setDetail(0);
    const float half = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2;
    for (int32_t language : {1, 2, 3, 4, 8, 9, 0}) {
        vyr->pLanguage->setLanguage(language);
        // A new scroller for each language, so that no labels of the language before are measured.
        scroller = std::make_unique<CreditsScroller>();
        scroller->addCredits();
        for (BasicLink* node = scroller->textLayer->firstChild; node; node = node->next) {
            const auto* label = static_cast<const TextLabel*>(node);
            const float width = label->font->getTextSize(false, nullptr, 0, label->text).width;
            // Alignment bit 4 means that x is the middle of the text; otherwise x is its left
            // edge. A centred label 400 wide at x = 0 thus begins at -200.
            const bool centred = (label->alignment & 0x4) != 0;
            const float left = centred ? label->position.x - width / 2 : label->position.x;
            EXPECT_GE(left, -half) << language << ": " << wideToUtf8(label->text);
            EXPECT_LE(left + width, half) << language << ": " << wideToUtf8(label->text);
        }
    }
}
