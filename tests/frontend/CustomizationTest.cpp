/*
 * Works the ship painting screen through clicks and checks what reaches the player's profile. A
 * click on a part button fills the palette with swatches for that part; a click on an enabled
 * swatch writes its value into the current profile's customization, where the tests read it. A
 * locked swatch opens a box instead and writes nothing.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "frontend/ContextCustomization.h"
#include "core/Vyr.h"
#include "frontend/MenuItemColorSwatch.h"
#include "media/TextPlacementLog.h"
#include "widgets/ContextConfirm.h"
#include "widgets/MenuItemButton.h"

namespace {

// Indices of the part buttons, in the order the screen reacts to them.
constexpr size_t kBody = 0;
// These numbers index partButtons and have to change along with its order.
constexpr size_t kFuselagePaintjob = 2;
constexpr size_t kEngineInner = 9;

class Customization : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The profile comes before the screen, since the swatches paint the current profile's
        // ship.
        global->profileManager.addProfile(u"Ava");
        screen = show(new ContextCustomization());
    }

    // Collects the swatches as they are now. Call it again after each click on a part button,
    // because that fills the palette anew.
    std::vector<MenuItemColorSwatch*> swatches() const
    {
        std::vector<MenuItemColorSwatch*> found;
        for (BasicLink* l = screen->palette->firstChild; l; l = l->next) {
            found.push_back(static_cast<MenuItemColorSwatch*>(l));
        }
        return found;
    }

    SpaceshipCustomizationData& paint() { return global->profileManager.getCurrentProfile().customization; }

    ContextCustomization* screen = nullptr;
};

TEST_F(Customization, PalettesFillRowsOfSixAndASwatchPaintsTheShip)
{
    EXPECT_TRUE(swatches().empty()) << "the screen starts with an empty palette";
    clickOn(screen->partButtons[kEngineInner]);
    EXPECT_EQ(swatches().size(), 26u) << "24 hues, black and white";
    clickOn(screen->partButtons[kBody]);
    const auto body = swatches();
    ASSERT_EQ(body.size(), 42u);
    EXPECT_EQ(body[6]->position.y, body[0]->position.y - 50) << "six to a row";
    // Swatch 41 is in row 41 / 6 = 6, counted from 0, and so six steps of 50 below the first.
    EXPECT_EQ(body[41]->position.y, body[0]->position.y - 6 * 50) << "seven rows";
    EXPECT_EQ(body[0]->value, 0xFF7F0000u) << "the dark shade of red first";
    EXPECT_EQ(body[41]->value, 0xFFC0C0C0u) << "the grey ramp last";

    clickOn(body[7]);
    EXPECT_EQ(paint().hullColor, body[7]->value);
    EXPECT_TRUE(body[7]->isSelected());
    EXPECT_FALSE(body[6]->isSelected());
}

TEST_F(Customization, WithTheDebugFeaturesUnlockedASwatchShowsItsColourInHex)
{
    clickOn(screen->partButtons[kEngineInner]);
    const bool lockedBefore = vyr->bDebugLocked;
    for (const bool locked : {true, false}) {
        vyr->bDebugLocked = locked;
        // The log covers just what is drawn between start() and stop(), here the one swatch.
        TextPlacementLog::start();
        swatches()[0]->render();
        bool shown = false;
        for (const TextPlacementLog::Entry& entry : TextPlacementLog::stop()) {
            shown = shown || entry.text == u"ff0000";
        }
        EXPECT_EQ(shown, !locked) << "the first hue is red";
    }
    vyr->bDebugLocked = lockedBefore;
}

TEST_F(Customization, LockedSwatchesAnswerWithTheLockedBoxUntilTheUnlockableIsOn)
{
    const int32_t before = paint().fuselagePattern;
    clickOn(screen->partButtons[kFuselagePaintjob]);
    auto locked = swatches();
    ASSERT_EQ(locked.size(), 5u);
    EXPECT_FALSE(locked[3]->enabled);
    clickOn(locked[3]);
    EXPECT_NE(dynamic_cast<ContextConfirm*>(manager->topScreen), nullptr);
    EXPECT_EQ(paint().fuselagePattern, before);
    // Closes the box, so that the next clicks reach the screen beneath it.
    tap(1);

    global->profileManager.getCurrentProfile().unlockableSwitch[unlockables::kCustomFuselage] = 1;
    // The part is chosen again to fill the palette with the unlockable switched on.
    clickOn(screen->partButtons[kFuselagePaintjob]);
    const auto open = swatches();
    clickOn(open[3]);
    EXPECT_EQ(paint().fuselagePattern, 3);
}

TEST_F(Customization, ThePreviewBanksOnAFourSecondTriangle)
{
    // The bank rises from -1 to 1 in two seconds and falls back in the next two; the times 0 and 4
    // agree because the cycle starts over.
    const std::pair<double, float> cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 0}, {4, -1}};
    for (const auto& [time, bank] : cases) {
        EXPECT_FLOAT_EQ(ContextCustomization::previewBank(time), bank) << time;
    }
}

}  // namespace
