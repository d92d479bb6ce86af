/*
 * Lays out text lines downwards and then moves them all upwards together. The add methods place
 * labels at cursorY and lower it by the height of the font they used, so the order of calls is the
 * order on screen. Labels belong to textLayer, which tickContents walks to shift, fade and finally
 * mark each one for deletion. Font choice happens once, when a line is added.
 */
#include "frontend/CreditsScroller.h"

#include <algorithm>

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "language/TextIds.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "widgets/TextLabel.h"

namespace {

constexpr float kFadeBand = 128;
// Lines are invisible up to this height above the bottom edge and fully shown from kFadeInEnd on.
constexpr float kFadeInStart = 32;
constexpr float kFadeInEnd = 160;
// A line is removed once it is this far above the top edge.
constexpr float kRemoveAbove = 64;
constexpr int32_t kLineCentred = 4;
constexpr int32_t kAlignMiddleLeft = 0x12;
constexpr int32_t kFirstCreditName = TXT_CREDITS10B01;
constexpr int32_t kLastCreditName = TXT_CREDITS10B172;
constexpr int32_t kSingleLines = 20;
// The depth of the heading's first copy.
constexpr float kDeepestHeading = 10.0f;

// Marks a numbered credit slot that holds no name.
bool isSkippedEntry(const std::u16string& s) { return s.empty() || s == u"--"; }

}  // namespace

CreditsScroller::CreditsScroller() : textLayer(new VyrBase())
{
    deleteWhenFinished = true;
    addChild(textLayer);
    const int32_t halfHeight = vyr->pVyrGraphics->virtualHeight / 2;
    // For a virtual height of 600 the first line goes to y = -268 and the camera looks at y =
    // -300, so the text starts 32 above the middle of the view.
    cursorY = static_cast<float>(32 - halfHeight);
    if (camera) {
        camera->position.y = camera->target.y = static_cast<float>(-halfHeight);
    }
}

// Leaves cursorY alone, so that several copies of one text can share a height; the caller lowers
// it once afterwards.
void CreditsScroller::addLabel(const std::u16string& s, FontQuad* font, float x, float z, UColor colour,
                               int32_t alignment, bool shadowed)
{
    auto* label = new TextLabel(x, cursorY, z, s, font, colour);
    label->alignment = alignment;
    label->shadowed = shadowed;
    textLayer->addChild(label);
}

void CreditsScroller::addHeading(const std::u16string& s)
{
    FontQuad* font = headingFont(s);
    addLabel(s, font, 0, kDeepestHeading, 0xFFC0C0C0, 5, true);
    addLabel(s, font, 0, 5.0f, 0xFF808080, 5, true);
    addLabel(s, font, 0, 0, 0xFFFFFFFF, 5, false);
    cursorY -= kLineStep * static_cast<float>(font->fontHeight);
}

FontQuad* CreditsScroller::headingFont(const std::u16string& s)
{
    // The deepest copy stands nearer the camera, whose distance is half the screen width: it shows that much wider.
    const auto screenWidth = static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    // On a screen 1000 wide this is 500 / 490, about 1.02. A heading measuring 985 would show
    // about 1005 wide and so gets the medium font.
    const float nearness = screenWidth / 2 / (screenWidth / 2 - kDeepestHeading);
    const float width = global->fontLarge->getTextSize(false, nullptr, 0, s).width * nearness;
    return width <= screenWidth ? global->fontLarge : global->fontMedium;
}

CreditsScroller::Line CreditsScroller::layLine(const std::u16string& text1, const std::u16string& text2, FontQuad* font)
{
    Line line{text1, font, 0, kLineCentred};
    // A single space counts as a second text. addCredits passes one to keep a role in the left
    // column with nothing beside it.
    if (!text2.empty()) {
        // In a right-to-left language the columns swap, so text1 is still the one read first.
        const bool rightToLeft = vyr->pLanguage->bRightToLeft;
        const std::u16string& left = rightToLeft ? text2 : text1;
        const std::u16string& right = rightToLeft ? text1 : text2;
        line.shown = left + u"      " + right;
        // Half of the six-space gap is measured with the left text, which puts the middle of the
        // gap at x = 0 whatever the lengths of the two texts.
        line.x = -font->getTextSize(false, nullptr, kAlignMiddleLeft, left + u"   ").width;
        line.alignment = kAlignMiddleLeft;
    }
    return line;
}

void CreditsScroller::addLine(const std::u16string& text1, const std::u16string& text2)
{
    Line line = layLine(text1, text2, global->fontMedium);
    // A line that would run past the screen's edge in the medium font takes the small one.
    const float width = line.font->getTextSize(false, nullptr, 0, line.shown).width;
    const float half = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2;
    const float left = line.alignment == kLineCentred ? -width / 2 : line.x;
    // Both edges are tested because two columns are rarely symmetrical. With half = 400, a line
    // from -150 that is 600 wide ends at 450 and is laid again. The whole layout is redone since x
    // depends on the font's widths; the small font is not measured again.
    if (left < -half || left + width > half) {
        line = layLine(text1, text2, global->fontSmall);
    }
    if (global->gameConfiguration.get(GameConfiguration::Option::Detail) >= 1) {
        addLabel(line.shown, line.font, line.x, 5.0f, 0xFF808080, line.alignment, false);
    }
    addLabel(line.shown, line.font, line.x, 0, 0xFFFFFFFF, line.alignment, false);
    // Uses the font finally chosen, so a line in small type also takes up less height.
    cursorY -= kLineStep * static_cast<float>(line.font->fontHeight);
}

void CreditsScroller::addCredits()
{
    addHeading(languageText(TXT_ZARVOK));
    addLine(languageText(TXT_NETHRUNECAPS), u"");
    // An empty line still gets a label and lowers cursorY, which makes the gap between blocks.
    addLine(u"", u"");
    addLine(languageText(TXT_COPYRIGHT), u"");
    addLine(u"", u"");
    // The first block's roles stand in the left column, its name beside the last of them.
    addLine(languageText(TXT_CREDITS1A1), u" ");
    addLine(languageText(TXT_CREDITS1A2), u" ");
    addLine(languageText(TXT_CREDITS1A3), languageText(TXT_CREDITS1B));
    addLine(languageText(TXT_CREDITS2A), languageText(TXT_CREDITS2B1));
    addLine(languageText(TXT_CREDITS3A), languageText(TXT_CREDITS3B));
    addLine(languageText(TXT_CREDITS4A), languageText(TXT_CREDITS4B));
    for (int32_t n = 1; n <= kSingleLines; ++n) {
        // The ids are counted up from TXT_CREDITS5B1, so these texts must stay consecutive and in
        // order in the id list.
        const std::u16string name = languageText(TXT_CREDITS5B1 + n - 1);
        if (!isSkippedEntry(name)) {
            addLine(n == 1 ? languageText(TXT_CREDITS5A) : u"", name);
        }
    }
    addLine(languageText(TXT_CREDITS10A), languageText(TXT_CREDITS10B00));
    // Both ends are included. An empty left text makes the names start just right of the middle,
    // and an empty name leaves a blank line.
    for (int32_t id = kFirstCreditName; id <= kLastCreditName; ++id) {
        addLine(u"", languageText(id));
    }
}

float CreditsScroller::fadeAlpha(float y, float bottom, float top)
{
    // The top band is tested first and so wins if a low view makes the bands overlap. With bottom
    // -300 and top 300, y = 236 gives 255 * 64 / 128 = 127.5, and y = -204 gives the same on the
    // way in.
    if (y > top - kFadeBand) {
        return 255 * std::clamp((top - y) / kFadeBand, 0.0f, 1.0f);
    }
    if (y < bottom + kFadeInEnd) {
        return 255 * std::clamp((y - (bottom + kFadeInStart)) / kFadeBand, 0.0f, 1.0f);
    }
    return 255;
}

void CreditsScroller::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    // Without a camera there is no visible band to measure against, so the lines stand still.
    if (!camera) {
        return;
    }
    const Camera::Rect view = camera->getVisibleRect(0);
    const V3 move = scrollVelocity * static_cast<float>(step);
    for (BasicLink* node = textLayer->firstChild; node; node = node->next) {
        auto* label = static_cast<TextLabel*>(node);
        label->setPosition(label->position + move);
        const float y = label->position.y;
        // The fraction is cut off, so a value below 1 becomes 0 and the label is hidden.
        const auto alpha = static_cast<uint32_t>(fadeAlpha(y, view.bottom, view.top));
        // Only the top byte changes; white letters and grey relief keep their own colour while
        // fading.
        label->color = (label->color & 0x00FFFFFFu) | alpha << 24;
        label->bHidden = alpha == 0;
        if (y - kRemoveAbove > view.top) {
            // Marking instead of deleting keeps node->next valid for the rest of the walk.
            label->bPendingDelete = true;
        }
    }
}
