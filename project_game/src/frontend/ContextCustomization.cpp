/*
 * Edits the current profile's ship paint: a part's button fills the palette with swatches for one
 * field, and a preview ship shows the result. The table in parts() ties a button to its caption,
 * place, unlockable and palette function, and partButtons uses the same indices. Since paint()
 * refers straight into the profile, there is no copy to write back, and the preview is repainted
 * from it every tick. A locked part still opens its palette, but with disabled swatches.
 */
#include "frontend/ContextCustomization.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/PlayerPaint.h"
#include "core/Color.h"
#include "core/TextUtils.h"
#include "effects/SpaceshipVisual.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemPaintColor.h"
#include "frontend/MenuItemPaintjob.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/TextLayout.h"
#include "widgets/TextLabel.h"

namespace {

constexpr float kPartButtonWidth = 160;
// Five steps from the first swatch to the last make a row of six.
constexpr int32_t kSwatchesPerRowInset = 5;
constexpr int32_t kPaletteInset = 24;
constexpr char16_t kPartUnlockMark = 0x0E;
constexpr int32_t kNoUnlockable = -1;
constexpr uint32_t kDarkGrey = 0xFF202020;
constexpr uint32_t kLightGrey = 0xFFC0C0C0;
constexpr uint32_t kPaintBlack = 0xFF000000;
constexpr uint32_t kPaintWhite = 0xFFFFFFFF;
// The part buttons in the order the screen reacts to them: the engine's two last.
constexpr std::array<size_t, 12> kReactionOrder{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 8, 9};

// Packs fractions into an opaque colour, alpha in the top byte, then red, green and blue.
// Fractions outside 0 to 1 are clamped and the result is cut, not rounded: 0.5 gives 127.
uint32_t colourOf(float r, float g, float b)
{
    const auto channel = [](float c) { return static_cast<uint32_t>(255 * std::clamp(c, 0.0f, 1.0f)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Lets the palette functions, which take a uint32_t&, write into a signed field directly. The
// language permits access to an int32_t through its unsigned counterpart; a converted copy would
// lose the write.
uint32_t& word(int32_t& field) { return reinterpret_cast<uint32_t&>(field); }

}  // namespace

// One part of the paint: its button's caption, the unlockable it needs (kNoUnlockable for none), where its button
// sits (row, right column) and the palette its button opens.
struct ContextCustomization::Part {
    int32_t captionId;
    int32_t unlockable;
    int32_t row;
    bool right;
    // Receives whether the part is unlocked and passes it on to the swatches where the part can be
    // locked.
    std::function<void(ContextCustomization&, bool enabled)> open;
};

// The entry order is the index used by partButtons and kReactionOrder, so moving an entry affects
// both. Each pair of row and column must occur exactly once, because the constructor finds a
// button's entry by that pair. The functions call paint() when they run, so this static table
// stays right when the current profile changes.
const std::array<ContextCustomization::Part, ContextCustomization::kParts>& ContextCustomization::parts()
{
    using C = ContextCustomization;
    // In the order of the screen's part buttons.
    static const std::array<Part, kParts> table = {{
        {TXT_CUSTOMIZATIONBODYCOLOR, kNoUnlockable, 0, false,
         [](C& c, bool on) {
             c.addShadedHues(paint().hullColor, on);
             c.addGreyRamp(paint().hullColor, kDarkGrey, kLightGrey, on);
         }},
        {TXT_CUSTOMIZATIONCOCKPITCOLOR, kNoUnlockable, 0, true,
         [](C& c, bool on) {
             c.addHueCircle(paint().cockpitColor);
             c.addGreyRamp(paint().cockpitColor, kDarkGrey, kLightGrey, on);
         }},
        {TXT_CUSTOMIZATIONFUSELAGEPAINTJOB, unlockables::kCustomFuselage, 2, true,
         [](C& c, bool on) {
             c.addPaintjobs(word(paint().fuselagePattern), u"spaceshipClassicPaintjobFuselage", 4, on);
         }},
        {TXT_CUSTOMIZATIONFUSELAGECOLOR, unlockables::kCustomFuselage, 2, false,
         [](C& c, bool on) {
             c.addShadedHues(paint().fuselageColor, on);
             c.addGreyRamp(paint().fuselageColor, kDarkGrey, kLightGrey, on);
         }},
        {TXT_CUSTOMIZATIONPODSPAINTJOB, unlockables::kCustomPods, 3, true,
         [](C& c, bool on) { c.addPaintjobs(word(paint().podsPattern), u"spaceshipClassicPaintjobPods", 3, on); }},
        {TXT_CUSTOMIZATIONPODSCOLOR, unlockables::kCustomPods, 3, false,
         [](C& c, bool on) {
             c.addShadedHues(paint().podsColor, on);
             c.addGreyRamp(paint().podsColor, kDarkGrey, kLightGrey, on);
         }},
        {TXT_CUSTOMIZATIONWINGPAINTJOB, unlockables::kCustomWing, 4, true,
         [](C& c, bool on) { c.addPaintjobs(word(paint().wingPattern), u"spaceshipClassicPaintjobWing", 4, on); }},
        {TXT_CUSTOMIZATIONWINGCOLOR, unlockables::kCustomWing, 4, false,
         [](C& c, bool on) {
             c.addShadedHues(paint().wingColor, on);
             c.addGreyRamp(paint().wingColor, kDarkGrey, kLightGrey, on);
         }},
        {TXT_CUSTOMIZATIONEXHAUSTCOLOR1, kNoUnlockable, 1, false,
         [](C& c, bool) { c.addHueCircle(paint().exhaustColor1); }},
        {TXT_CUSTOMIZATIONEXHAUSTCOLOR2, kNoUnlockable, 1, true,
         [](C& c, bool) {
             uint32_t& inner = paint().exhaustColor2;
             c.addHueCircle(inner);
             // The colour circle contains neither black nor white, so both are added after it.
             c.addSwatch(new MenuItemPaintColor(true, inner, kPaintBlack, kPaintBlack));
             c.addSwatch(new MenuItemPaintColor(true, inner, kPaintWhite, kPaintWhite));
         }},
        {TXT_CUSTOMIZATIONSPECULAR, unlockables::kCustomSpecular, 5, true,
         [](C& c, bool on) { c.addLevels(word(paint().specularLevel), on); }},
        {TXT_CUSTOMIZATIONPAINTOPACITY, unlockables::kCustomPaintIntensity, 5, false,
         [](C& c, bool on) { c.addLevels(word(paint().paintIntensity), on); }},
    }};
    return table;
}

SpaceshipCustomizationData& ContextCustomization::paint()
{
    return global->profileManager.getCurrentProfile().customization;
}

bool ContextCustomization::isUnlocked(int32_t unlockable)
{
    // The switch decides, not the purchase: an entry that is bought but switched off counts as
    // locked. Testing kNoUnlockable first also keeps -1 from being used as an index.
    return unlockable == kNoUnlockable ||
           global->profileManager.getCurrentProfile().unlockableSwitch[static_cast<size_t>(unlockable)] != 0;
}

ContextCustomization::ContextCustomization() : palette(new VyrBase()), preview(new SpaceshipVisual())
{
    makeMenuScreen(languageText(TXT_CUSTOMIZATIONTITLE))->alignment |= TEXT_MIDDLE;
    const float bottom = static_cast<float>(-cornerY);
    defaultButton = new MenuItemButton(0, bottom, 0, languageText(TXT_CUSTOMIZATIONDEFAULT), u"");
    defaultButton->confirmMessage = languageText(TXT_CONFIRM);
    addCornerItem(defaultButton);
    addCornerItem(new MenuButton(cornerItemX(false), bottom, 0, languageText(TXT_BACK), u""));

    preview->loadClassicSprites();
    preview->setExhaustMode(1.0f);
    preview->rotation.z = std::numbers::pi_v<float> / 2;
    preview->onXformChanged();
    addChild(preview);

    const int32_t s = itemSpacing;
    // Buttons are placed by their middle: 80 is half of kPartButtonWidth, which puts the left
    // column's outer edge at -cornerX.
    const float left = static_cast<float>(80 - cornerX);
    const auto top = static_cast<int32_t>(2.5 * s);
    // The buttons join the focus chain row by row, left before right.
    for (int32_t row = 0; row < static_cast<int32_t>(kParts / 2); ++row) {
        for (const bool right : {false, true}) {
            const auto found = std::find_if(parts().begin(), parts().end(),
                                            [&](const Part& p) { return p.row == row && p.right == right; });
            const Part& part = *found;
            const std::u16string text = languageText(part.captionId);
            // The mark is chosen here once, so it shows the state at the time the screen was
            // built, whereas openPalette asks isUnlocked again at each click.
            const std::u16string caption = isUnlocked(part.unlockable)
                                               ? text
                                               : formatString(u"%s%s", std::u16string(1, kPartUnlockMark) + u" ", text);
            auto* button = new MenuItemButton(right ? left + kPartButtonWidth : left, static_cast<float>(top - row * s),
                                              0, caption, u"");
            button->setWidth(kPartButtonWidth);
            addItem(button);
            // Stored under the table index, not in the order of creation, so that partButtons[i]
            // belongs to parts()[i].
            partButtons[static_cast<size_t>(found - parts().begin())] = button;
        }
    }
    addChild(palette);
    // Also sets the position of the first swatch, which addSwatch relies on.
    clearPalette();
}

void ContextCustomization::tickContents(double time, double dt)
{
    if (takeClick(defaultButton)) {
        // Resets the paint of every part, locked ones included. The assignment fills the profile's
        // own struct, so references to its fields stay valid.
        paint() = SpaceshipCustomizationData{};
    }
    // Clicks are taken before the base tick, which then already runs with the new swatches. If two
    // buttons were clicked at once, the later one in this order would win, since opening a palette
    // clears the one before.
    for (const size_t i : kReactionOrder) {
        if (takeClick(partButtons[i])) {
            openPalette(parts()[i]);
        }
    }
    preview->setBank(previewBank(time), SpaceshipVisual::BANK_CUSTOMIZE);
    preview->setPaint(PlayerPaint::fromProfile(paint()));
    ContextMenu::tickContents(time, dt);
}

void ContextCustomization::openPalette(const Part& part)
{
    clearPalette();
    part.open(*this, isUnlocked(part.unlockable));
}

// A triangle wave from -1 to 1 and back with a period of 4: time 0 gives -1, time 1 gives 0, time
// 2 gives 1 and time 3 gives 0 again.
float ContextCustomization::previewBank(double time)
{
    const double u = time / 4 - std::floor(time / 4);
    return static_cast<float>(u < 0.5 ? 4 * u - 1 : 4 * (1 - u) - 1);
}

// Emptying the palette and moving back to its top left place belong together; otherwise the next
// swatches would continue where the old ones ended. The top row is level with the first part
// buttons.
void ContextCustomization::clearPalette()
{
    palette->deleteChildren();
    paletteX = cornerX - kSwatchesPerRowInset * itemSpacing - kPaletteInset;
    paletteY = static_cast<int32_t>(2.5 * itemSpacing);
}

// Places a swatch at the current position and moves on. The palette owns it as a child, so
// clearPalette can delete it, while the focus is registered with the screen itself.
void ContextCustomization::addSwatch(MenuItemColorSwatch* swatch)
{
    swatch->setPosition(static_cast<float>(paletteX), static_cast<float>(paletteY), 0);
    palette->addChild(swatch);
    addFocusable(swatch);
    paletteX += itemSpacing;
    // The sixth swatch lies at cornerX - 24, still inside; one more step passes cornerX as long as
    // itemSpacing exceeds 24, and a new row begins. The palette functions count on rows of six.
    if (paletteX > cornerX) {
        paletteY -= itemSpacing;
        paletteX = cornerX - kSwatchesPerRowInset * itemSpacing - kPaletteInset;
    }
}

// Adds 36 swatches, six rows of six, with one shade of six hues to a row. A grey ramp added
// afterwards fills the seventh row.
void ContextCustomization::addShadedHues(uint32_t& target, bool enabled)
{
    static constexpr float kHues[12][3] = {{1, 0, 0}, {1, 0, 0.5f}, {1, 0, 1}, {0.5f, 0, 1}, {0, 0, 1}, {0, 0.5f, 1},
                                           {0, 1, 1}, {0, 1, 0.5f}, {0, 1, 0}, {0.5f, 1, 0}, {1, 1, 0}, {1, 0.5f, 0}};
    // Dark, as is and light, for the first six hues and then for the last six.
    static constexpr float kShades[3][2] = {{0.5f, 0}, {1, 0}, {0.5f, 0.5f}};
    for (const size_t first : {size_t(0), size_t(6)}) {
        for (const auto& shade : kShades) {
            for (size_t h = first; h < first + 6; ++h) {
                // A shade is a factor and an offset: the hue (1, 0, 0.5) becomes (0.5, 0, 0.25)
                // when dark and (1, 0.5, 0.75) when light.
                const auto f = [&](size_t c) { return kHues[h][c] * shade[0] + shade[1]; };
                const uint32_t colour = colourOf(f(0), f(1), f(2));
                addSwatch(new MenuItemPaintColor(enabled, target, colour, colour));
            }
        }
    }
}

// Takes no enabled flag, as its swatches are always enabled; the parts that use it need no
// unlockable.
void ContextCustomization::addHueCircle(uint32_t& target)
{
    constexpr int32_t kSteps = 4;
    // Six runs of four steps around the colour circle from red: each run moves one channel.
    const auto run = [&](auto fractions) {
        // The end of a run is left out because the next run starts there: the first gives blue 0,
        // 0.25, 0.5 and 0.75, and the second opens with 1. That makes 24 different colours, four
        // full rows.
        for (int32_t i = 0; i < kSteps; ++i) {
            const auto [r, g, b] = fractions(static_cast<float>(i) / kSteps);
            const uint32_t colour = colourOf(r, g, b);
            addSwatch(new MenuItemPaintColor(true, target, colour, colour));
        }
    };
    using F = std::array<float, 3>;
    run([](float t) { return F{1, 0, t}; });
    run([](float t) { return F{1 - t, 0, 1}; });
    run([](float t) { return F{0, t, 1}; });
    run([](float t) { return F{0, 1, 1 - t}; });
    run([](float t) { return F{t, 1, 0}; });
    run([](float t) { return F{1, 1 - t, 0}; });
}

void ContextCustomization::addGreyRamp(uint32_t& target, uint32_t first, uint32_t last, bool enabled)
{
    constexpr int32_t kSteps = 5;
    // Both ends are included, so five steps give six swatches, exactly one row.
    for (int32_t i = 0; i <= kSteps; ++i) {
        const uint32_t colour = lerpColor(first, last, static_cast<float>(i) / kSteps);
        addSwatch(new MenuItemPaintColor(enabled, target, colour, colour));
    }
}

void ContextCustomization::addLevels(uint32_t& target, bool enabled)
{
    constexpr int32_t kLevels = 4;
    for (int32_t i = 0; i <= kLevels; ++i) {
        const uint32_t colour = lerpColor(kPaintBlack, kPaintWhite, static_cast<float>(i) / kLevels);
        // The grey is only what the swatch shows; the value handed over for the field is the level
        // from 0 to 4, not a colour.
        addSwatch(new MenuItemPaintColor(enabled, target, colour, static_cast<uint32_t>(i)));
    }
}

// The value for the field is the paintjob's number. Number 0 comes first and has no sheet letter;
// the others take letters from A on, so a count of 4 pairs 1 with A and 4 with D. A larger count
// needs sheets with the matching letters.
void ContextCustomization::addPaintjobs(uint32_t& target, const char16_t* sheetPrefix, int32_t count, bool enabled)
{
    addSwatch(new MenuItemPaintjob(enabled, target, 0, u""));
    for (int32_t i = 1; i <= count; ++i) {
        const std::u16string sheet = sheetPrefix + std::u16string(1, static_cast<char16_t>(u'A' + i - 1));
        addSwatch(new MenuItemPaintjob(enabled, target, static_cast<uint32_t>(i), sheet));
    }
}
