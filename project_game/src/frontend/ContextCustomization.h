#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "widgets/ContextMenu.h"

class MenuItemButton;
class MenuItemColorSwatch;
class SpaceshipVisual;
struct SpaceshipCustomizationData;

// The paint of the current profile's ship: a button for each of the twelve parts of the paint, a turning
// preview in the middle and, on the right, the palette of the last part pressed. A choice is written into the
// profile at once. The parts of a customisation unlockable that is off carry the unlock mark and their
// swatches refuse to be chosen.
class ContextCustomization : public ContextMenu {
public:
    static constexpr size_t kParts = 12;

    ContextCustomization();

    void tickContents(double time, double dt) override;

    // Empties the palette and starts its first row.
    void clearPalette();
    // Puts the swatch at the next place of the palette, six to a row.
    void addSwatch(MenuItemColorSwatch* swatch);
    // Twelve hues in three shades each.
    void addShadedHues(uint32_t& target, bool enabled);
    // Twenty-four saturated hues, always choosable.
    void addHueCircle(uint32_t& target);
    // Six steps from the first colour to the last.
    void addGreyRamp(uint32_t& target, uint32_t first, uint32_t last, bool enabled);
    // Five levels, written as 0..4 and shown from black to white.
    void addLevels(uint32_t& target, bool enabled);
    // The swatches of one part paint job: plain, then the named sheets with the letters A.. in turn.
    void addPaintjobs(uint32_t& target, const char16_t* sheetPrefix, int32_t count, bool enabled);

    // The preview's bank at time t: a triangle wave between -1 and 1 over four seconds.
    static float previewBank(double time);

    VyrBase* palette;
    SpaceshipVisual* preview;
    MenuItemButton* defaultButton;
    std::array<MenuItemButton*, kParts> partButtons{};
    int32_t paletteX = 0;
    int32_t paletteY = 0;

private:
    struct Part;
    static const std::array<Part, kParts>& parts();
    static SpaceshipCustomizationData& paint();
    static bool isUnlocked(int32_t unlockable);
    void openPalette(const Part& part);
};
