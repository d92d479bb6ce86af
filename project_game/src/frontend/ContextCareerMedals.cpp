/*
 * Shows the profile's medals on three pages, one for each difficulty, that stand side by side in
 * one 3D layer. Nothing is rebuilt when the player changes page: glideTo sends the layer's camera
 * to another point, and the state decides whether the difficulty buttons show and what Back does.
 * The screen starts in the overview; a difficulty button leads to its page, and Back returns from
 * there or, in the overview, closes the screen.
 */
#include "frontend/ContextCareerMedals.h"

#include "appdata/Global.h"
#include "scene/BlenderCamera.h"
#include "scene/ContextBlender.h"
#include "scene/ObjectMover.h"
#include "core/Vyr.h"
#include "frontend/MedalIcon.h"
#include "widgets/MenuItemButton.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"

namespace {

// A medal kind and its offset from the centre of its page; the same layout serves all three pages.
struct MedalPlace {
    int32_t kind;
    float dx;
    float dy;
};

// In creation order.
constexpr std::array<MedalPlace, MedalIcon::kKinds> kPlaces{{{12, 0, 120},
                                                             {0, -320, -100},
                                                             {1, -250, -100},
                                                             {2, 160, 150},
                                                             {3, 280, -130},
                                                             {4, -260, 50},
                                                             {5, 275, 30},
                                                             {7, -310, 190},
                                                             {8, -140, 170},
                                                             {6, 310, 200},
                                                             {10, -130, -60},
                                                             {9, 130, -50},
                                                             {11, 0, -90}}};
constexpr double kGlideTime = 1.0;

// Read when needed, because the virtual width is known only once the graphics exist.
float medalScreenWidth() { return static_cast<float>(vyr->pVyrGraphics->virtualWidth); }

}  // namespace

ContextCareerMedals::ContextCareerMedals() : medalLayer(new ContextBlender())
{
    const float w = medalScreenWidth();
    addChild(medalLayer);
    // The camera stands 1.5 widths back here and 0.5 on a single page. Three times the distance
    // takes in three times the width, which is all the pages together.
    glideTo(V3(0, 0, -1.5f * w));
    ProfileData& profile = global->profileManager.getCurrentProfile();
    for (int32_t page = 0; page < 3; ++page) {
        // Pages 0, 1 and 2 are centred at -w, 0 and w, so the middle one is straight ahead.
        const V3 origin(static_cast<float>(page - 1) * w, 0, 0);
        for (const MedalPlace& place : kPlaces) {
            // The count is read once, as the icon is made.
            auto* icon = new MedalIcon(place.kind, page, origin, V3(place.dx, place.dy, 0),
                                       profile.getMedalCount(page, place.kind));
            medalLayer->addChild(icon);
            // The icon is a child of the layer, not of this menu, so it is also given to the menu
            // as something to focus.
            addFocusable(icon);
        }
    }
    makeMenuScreen(languageText(TXT_CAREERMEDALS))->fitWidth(static_cast<int32_t>(0.35f * w), true);
    backButton = addCornerItem(new MenuItemButton(cornerItemX(false), static_cast<float>(-cornerY), 0, languageText(TXT_BACK), u""));
    // Two item spacings above the Back button, which sits at -cornerY.
    const auto y = static_cast<float>(2 * itemSpacing - cornerY);
    for (int32_t d = 0; d < 3; ++d) {
        // With w 800 the buttons stand at -264, 0 and 264. The text ids of the three difficulties
        // must stay consecutive for the sum to find them.
        auto* button = new MenuItemButton(0.33f * w * static_cast<float>(d - 1), y, 0, languageText(TXT_ENUMDIFFICULTY0 + d), u"");
        addItem(button);
        pageButtons[static_cast<size_t>(d)] = button;
    }
    enterState(STATE_OVERVIEW);
}

void ContextCareerMedals::glideTo(const V3& target)
{
    // Adds a mover to the camera, so the camera travels there over the following ticks instead of
    // jumping.
    medalLayer->getBlenderCamera()->addChild(new ObjectMover(target.x, target.y, target.z));
}

void ContextCareerMedals::tickContents(double t, double step)
{
    for (MenuItemButton* button : pageButtons) {
        // Set before the base tick, so a button hidden by the state is already hidden when the
        // menu handles input.
        button->bHidden = state != STATE_OVERVIEW;
    }
    ContextMenu::tickContents(t, step);
    const float w = medalScreenWidth();
    for (int32_t d = 0; d < 3; ++d) {
        if (takeClick(pageButtons[static_cast<size_t>(d)])) {
            // Matches the page origins above: with w 800, button 2 sends the camera to x 800 and z
            // -400.
            glideTo(V3(static_cast<float>(d - 1) * w, 0, -0.5f * w));
            enterState(STATE_PAGE);
        }
    }
    if (!takeClick(backButton)) {
        return;
    }
    if (state == STATE_PAGE) {
        glideTo(V3(0, 0, -1.5f * w));
        // The way in changes state at once, but the way out hands gotoState the one second of
        // kGlideTime. The difficulty buttons stay hidden for as long as the state is not the
        // overview.
        gotoState(STATE_OVERVIEW, kGlideTime);
    } else {
        finished = true;
    }
}
