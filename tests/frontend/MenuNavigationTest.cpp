#include <gtest/gtest.h>

#include <array>

#include "MenuFixture.h"
#include "TestMenu.h"
#include "media/VyrGraphics.h"
#include "platform/input/KeyCodes.h"

namespace {

constexpr int32_t kDown = 208;
constexpr int32_t kUp = 200;
constexpr int32_t kRight = 205;

class MenuNavigation : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ContextMenu::menuNavigationMode = ContextMenu::MODE_POINTER;
        ContextMenu::lastModeChangeFrame = -1;
        menu = new TestMenu();
    }

    // The menu goes with the stack once shown; a test that never shows it leaves it here.
    void TearDown() override
    {
        if (!menu->getParent()) {
            delete menu;
        }
        MenuFixture::TearDown();
    }

    V3 pointer() const { return vyr->pInput->pointerPos; }
    V3 pointOf(MenuItemButton* item) const { return item->getNavigationPoint(0); }
    // The pointer is on the item's navigation point (up to the window's whole pixels).
    bool isPointerOn(MenuItemButton* item) const
    {
        const V3 d = pointer() - pointOf(item);
        return std::abs(d.x) < 0.5f && std::abs(d.y) < 0.5f;
    }

    TestMenu* menu = nullptr;
};

TEST_F(MenuNavigation, ArrowsWalkAColumnAndReturnClicksThePointedButton)
{
    std::array<MenuItemButton*, 3> column{menu->add(0, 0), menu->add(0, -50), menu->add(0, -100)};
    show(menu);

    tap(kDown);
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::MODE_KEYS);
    EXPECT_TRUE(isPointerOn(column[0]));
    EXPECT_TRUE(column[0]->hovered);
    tap(kDown);
    EXPECT_TRUE(isPointerOn(column[1]));
    tap(kUp);
    tap(kUp);
    EXPECT_TRUE(isPointerOn(column[0]));
    // Nothing above the first item: the pointer stays.
    tap(kUp);
    EXPECT_TRUE(isPointerOn(column[0]));

    // The release clicks through a pointer press and release in the next two frames.
    tap(kReturn);
    frame();
    frame();
    EXPECT_TRUE(column[0]->clicked);
    EXPECT_FALSE(column[1]->clicked);
}

TEST_F(MenuNavigation, KeysRightAfterAModeChangeAreIgnored)
{
    MenuItemButton* top = menu->add(0, 0);
    MenuItemButton* below = menu->add(0, -50);
    show(menu);
    // Down on the keyboard changes the mode; down on the first controller in the next frame is ignored,
    // down on the second controller in the frame after that moves on.
    for (int32_t code : {kDown, 257, 305}) {
        vyr->pInput->setScriptedCode(code, true);
        frame();
        EXPECT_TRUE(isPointerOn(code == 305 ? below : top)) << code;
    }
}

TEST_F(MenuNavigation, UpAndRightTogetherGoRight)
{
    MenuItemButton* above = menu->add(0, 100);
    MenuItemButton* right = menu->add(300, 0);
    show(menu);
    const V3 centre = menu->worldToPointer(V3(0, 0, 0));
    vyr->pInput->setInputMode(VyrInput::MODE_MOUSE);
    vyr->pInput->setMousePosition(centre.x, centre.y, centre.z);
    vyr->pInput->setScriptedCode(kUp, true);
    vyr->pInput->setScriptedCode(kRight, true);
    frame();
    EXPECT_TRUE(isPointerOn(right));
    EXPECT_FALSE(isPointerOn(above));
}

TEST_F(MenuNavigation, ScoresFavourCloseAndAlignedPoints)
{
    const V3 from(100, 100, 0);
    struct Case {
        V3 to;
        int32_t direction;
        float score;
    };
    const Case cases[] = {
        {{100, 200, 0}, ContextMenu::DIRECTION_UP, 2.56f},
        {{100, 200, 0}, ContextMenu::DIRECTION_DOWN, -2.56f},
        {{200, 100, 0}, ContextMenu::DIRECTION_UP, 0},  // level with the pointer
        {{200, 100, 0}, ContextMenu::DIRECTION_RIGHT, 2.56f},
        {{102, 101, 0}, ContextMenu::DIRECTION_RIGHT, -1},  // under the pointer
        {{102, 101, 0}, ContextMenu::DIRECTION_NEAREST, 256 / std::sqrt(5.0f)},
        {{100.5f, 100, 0}, ContextMenu::DIRECTION_NEAREST, 256},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContextMenu::navigationScore(from, c.to, c.direction), c.score, 1e-4) << c.to.x << "," << c.to.y;
    }
}

TEST_F(MenuNavigation, TiesGoToTheFirstItemAndOffScreenItemsAreUnreachable)
{
    MenuItemButton* first = menu->add(-100, -100);
    menu->add(100, -100);
    MenuItemButton* offScreen = menu->add(0, -1000);
    show(menu);
    EXPECT_EQ(menu->findNeighbourPoint(menu->worldToPointer(V3(0, 0, 0)), ContextMenu::DIRECTION_DOWN), pointOf(first));
    EXPECT_LE(pointOf(offScreen).y, 0);
    EXPECT_EQ(menu->findNeighbourPoint(pointOf(first), ContextMenu::DIRECTION_DOWN), pointOf(first));
}

TEST_F(MenuNavigation, AnEmptyMenuKeepsThePointerButTakesKeys)
{
    show(menu);
    const V3 before = pointer();
    tap(kDown);
    EXPECT_EQ(pointer(), before);
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::MODE_KEYS);
    // Moving the mouse hands the menus back to the pointer.
    pointAt(V3(50, 50, 0));
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::MODE_POINTER);
}

TEST_F(MenuNavigation, AReturnPressFromTheScreenBeforeDoesNotClick)
{
    MenuItemButton* item = menu->add(0, 0);
    show(menu);
    tap(kDown);
    vyr->pInput->setScriptedCode(kReturn, true);
    frame();
    auto* next = new TestMenu();
    MenuItemButton* nextItem = next->add(0, 0);
    show(next);
    vyr->pInput->setScriptedCode(kReturn, false);
    frame();
    frame();
    frame();
    EXPECT_FALSE(nextItem->clicked);
    EXPECT_FALSE(item->clicked);
    // The new screen starts with the pointer on its item nearest to the top centre.
    EXPECT_TRUE(isPointerOn(nextItem));
}

TEST_F(MenuNavigation, TheSecondControllerButtonCancelsUnlessTheScreenAsks)
{
    for (bool asks : {false, true}) {
        auto* screen = new TestMenu();
        screen->confirmOnCancel = asks;
        show(screen);
        vyr->pInput->setScriptedCode(273, true);
        frame();
        vyr->pInput->setScriptedCode(273, false);
        EXPECT_EQ(screen->finished, !asks);
        screen->finished = true;
        frame();
    }
}

}  // namespace
