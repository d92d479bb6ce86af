/*
 * Drives menu items with scripted pointer moves, buttons, keys and characters, then checks the
 * values, flags and drawn text they leave. A test adds items to the fixture's menu, shows it, and
 * advances the engine a frame per input step, because items react only while a frame runs. Some
 * results need further frames, such as a popped screen or a click made by a key. The reading
 * direction is shared by all menus and refreshed when one is built, so tests that change it must
 * build another menu to restore it.
 */
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include "MenuFixture.h"
#include "TestMenu.h"
#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemLink.h"
#include "frontend/MenuItemSelector.h"
#include "frontend/MenuItemTextEntry.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Quad.h"
#include "media/TextPlacementLog.h"
#include "media/VyrGraphics.h"
#include "widgets/ContextConfirm.h"
#include "widgets/MenuItemCheckbox.h"
#include "widgets/MenuItemConfigCheckbox.h"
#include "widgets/ReadingDirection.h"

namespace {

class MenuItems : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu = new TestMenu();
    }

    // The menu goes with the stack once shown; a test that never shows it leaves it here.
    void TearDown() override
    {
        if (!menu->getParent()) {
            delete menu;
        }
        // Comes last because it deletes the screens on the stack; asking a shown menu for its
        // parent after that would read freed memory.
        MenuFixture::TearDown();
    }

    // Presses the mouse at one world point and lets go at another.
    void drag(const V3& from, const V3& to)
    {
        // Each of the four steps runs a frame, so the items see the arrival, the press, the move
        // and the release separately.
        pointAt(from);
        mouseButton(true);
        pointAt(to);
        mouseButton(false);
    }

    TestMenu* menu = nullptr;
};

TEST_F(MenuItems, AButtonClicksOnlyWhenThePressStartsAndEndsOnIt)
{
    MenuItemButton* a = menu->add(0, 0);
    MenuItemButton* b = menu->add(0, -100);
    MenuItemButton* off = menu->add(0, -200);
    off->disabled = true;
    show(menu);

    // From one button to the other: the first lost the press, the second never had it.
    drag(V3(0, 0, 0), V3(0, -100, 0));
    EXPECT_FALSE(a->clicked);
    EXPECT_FALSE(b->clicked);
    // Off the edge by less than a drag still clicks.
    drag(V3(125, 0, 0), V3(130, 0, 0));
    // The release at x 130 is past the edge, 5 units from the press at 125: the hover is gone, yet
    // the click counts.
    EXPECT_FALSE(a->hovered);
    EXPECT_TRUE(a->clicked);
    // A disabled button lights its hint but never clicks and keeps its colour.
    drag(V3(0, -200, 0), V3(0, -200, 0));
    EXPECT_TRUE(off->hovered);
    EXPECT_FALSE(off->clicked);
    EXPECT_EQ(off->currentColour, off->disabledColour);
}

TEST_F(MenuItems, ACheckboxFlipsWhenThePointerGoesDown)
{
    bool value = false;
    auto* box = new MenuItemCheckbox(0, 0, 0, value, u"box", u"");
    menu->addItem(box);
    show(menu);
    pointAt(V3(0, 0, 0));
    mouseButton(true);
    EXPECT_TRUE(value);
    EXPECT_TRUE(box->clicked);
    mouseButton(false);
    // The release must not flip the value a second time.
    EXPECT_TRUE(value);
    // A key-navigation click flips it as well.
    tap(kReturn);
    // The tap covers the key's press and release. The pointer press it causes comes a frame later,
    // and the box flips on that press.
    frame();
    EXPECT_FALSE(value);
}

TEST_F(MenuItems, AConfigCheckboxStoresItsOptionAtOnce)
{
    GameConfiguration& configuration = global->gameConfiguration;
    VyrGraphics& graphics = *vyr->pVyrGraphics;
    // The display settings as they are, so applying them restarts nothing.
    configuration.set(GameConfiguration::Option::FullScreen, graphics.bFullScreen);
    configuration.set(GameConfiguration::Option::Letterbox, graphics.bAllowLetterbox);
    configuration.set(GameConfiguration::Option::VSync, graphics.bUseVSync);
    // The option and the shadows both start off, so the single click has a visible change to make
    // in each.
    configuration.set(GameConfiguration::Option::Detail, 0);
    graphics.bTextShadow = false;
    auto* box = new MenuItemConfigCheckbox(0, 0, 0, GameConfiguration::Option::Detail, u"detail", u"");
    menu->addItem(box);
    show(menu);
    pointAt(V3(0, 0, 0));
    click();
    EXPECT_EQ(configuration.get(GameConfiguration::Option::Detail), 1);
    // Applied at once: the detail option switches the text shadows on.
    EXPECT_TRUE(graphics.bTextShadow);
    EXPECT_FALSE(box->clicked);
}

TEST_F(MenuItems, RightToLeftLanguagesMirrorItemsAndCaptions)
{
    // Set before the menu is built, since building one is what picks up the language's direction;
    // the fixture's own menu was built left to right.
    vyr->pLanguage->bRightToLeft = true;
    auto* mirrored = new TestMenu();
    MenuItemButton* button = mirrored->add(100, 0);
    auto* field = new MenuItemTextEntry(100, -50, 0, nullptr, 16, u"field", u"");
    mirrored->addItem(field);
    EXPECT_EQ(readingDirectionF, -1.0f);
    EXPECT_EQ(alignMiddleStart, 0x18);
    EXPECT_FLOAT_EQ(button->position.x, -100);
    // Mirroring turns x 100 into -100, but a centred caption has no side to swap; the field's
    // caption moves to the right.
    EXPECT_EQ(button->captionLocation, MenuItem::CAPTION_CENTRE);
    EXPECT_EQ(field->captionLocation, MenuItem::CAPTION_RIGHT);
    delete mirrored;
    vyr->pLanguage->bRightToLeft = false;
    // Built only to set the shared direction values back for whatever runs next.
    delete new TestMenu();
    EXPECT_EQ(readingDirection, 1);
    EXPECT_EQ(captionStart, MenuItem::CAPTION_LEFT);
}

TEST_F(MenuItems, ARightToLeftSelectorCountsUpOnItsLeftArrowAndHidesThatArrowAtTheTop)
{
    vyr->pLanguage->bRightToLeft = true;
    // Replaces the menu built left to right; storing the new one in the same member leaves its
    // deletion to the tear-down.
    delete menu;
    menu = new TestMenu();
    int32_t value = 2;
    // Starting at 2 in a range of 1 to 3, one step up reaches the top, where the arrow that counts
    // up has to vanish.
    auto* selector = new MenuItemSelector(0, 0, 0, value, 1, 3, 1, u"n", u"");
    menu->addItem(selector);
    show(menu);
    const float arrow = MenuItem::kDefaultWidth / 2 - 24;
    pointAt(V3(-arrow, 0, 0));
    click();
    EXPECT_EQ(value, 3) << "the left arrow counts up";
    // The arrows show as the pointer's glow builds up over the item.
    for (int i = 0; i < 32; ++i) {
        frame();
    }
    // Records one frame only, after the glow has built up, so arrows drawn before the value
    // reached its top cannot count.
    TextPlacementLog::start();
    frame();
    std::u16string arrows;
    for (const TextPlacementLog::Entry& entry : TextPlacementLog::stop()) {
        if (entry.text == u"\u0007" || entry.text == u"\u0008") {
            arrows += entry.text;
        }
    }
    EXPECT_EQ(arrows.find(u'\u0007'), std::u16string::npos) << "no left arrow at the top";
    EXPECT_NE(arrows.find(u'\u0008'), std::u16string::npos) << "the right arrow counts down from it";
    pointAt(V3(arrow, 0, 0));
    click();
    EXPECT_EQ(value, 2);
    vyr->pLanguage->bRightToLeft = false;
    delete new TestMenu();
}

TEST_F(MenuItems, ATextEntryTakesAllowedCharactersUpToItsLength)
{
    std::u16string name = u"ab";
    auto* entry = new MenuItemTextEntry(0, 0, 0, &name, 4, u"name", u"");
    menu->addItem(entry);
    show(menu);
    auto type = [this](char16_t c) {
        vyr->pInput->onCharacter(c);
        frame();
    };
    // Away from the field nothing is typed.
    pointAt(V3(0, 200, 0));
    type(u'x');
    EXPECT_EQ(name, u"ab");
    pointAt(V3(0, 0, 0));
    // The backtick and tilde are refused while there is room. The space and c then fill the field
    // to its 4 characters, so the rest is dropped.
    for (char16_t c : std::u16string(u"`~ c!d")) {
        type(c);
    }
    EXPECT_EQ(name, u"ab c");
    // Five backspaces for four characters: the last one meets an empty text and must change
    // nothing.
    for (int i = 0; i < 5; ++i) {
        type(8);
    }
    EXPECT_EQ(name, u"");
    // By default only the printable characters of English.
    type(u'\u0161');
    // The field is empty here, so the length limit cannot be what refuses the character.
    EXPECT_EQ(name, u"");
}

TEST_F(MenuItems, AnUnknownCaptionLocationIsFatal)
{
    MenuItemButton* item = menu->add(0, 0);
    item->captionLocation = 7;
    // Pushed without show, which would run a frame and raise the error before the trap and the try
    // block are in place.
    manager->push(menu);
    FatalErrorTrap trap;
    try {
        frame();
        FAIL() << "drawing the caption must stop the program";
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Invalid caption location."), std::u16string::npos);
    }
    // Made valid again in case the tear-down draws the item once more, when the trap is gone.
    item->captionLocation = MenuItem::CAPTION_CENTRE;
}

TEST_F(MenuItems, AMenuButtonClosesOnlyItsOwnScreen)
{
    show(menu);
    auto* second = new TestMenu();
    auto* back = new MenuButton(0, 0, 0, u"BACK", u"");
    second->addItem(back);
    show(second);
    drag(V3(0, 0, 0), V3(0, 0, 0));
    // Gives the stack a frame to remove the finished screen and bring the first menu back to the
    // top.
    frame();
    EXPECT_EQ(manager->topScreen, menu);
    EXPECT_FALSE(menu->finished);
}

TEST_F(MenuItems, AButtonWithAQuestionClicksAfterYesOnly)
{
    MenuItemButton* item = menu->add(0, 0);
    item->confirmTitle = u"Title";
    item->confirmMessage = u"Really?";
    show(menu);
    // NO comes first, so the second round also shows that a refusal does not keep the question
    // from being asked again.
    for (bool yes : {false, true}) {
        drag(V3(0, 0, 0), V3(0, 0, 0));
        auto* confirm = dynamic_cast<ContextConfirm*>(manager->lastChild);
        ASSERT_TRUE(confirm);
        EXPECT_FALSE(item->clicked);
        // -1 stands for no answer yet. In the second round it also proves that the 1 left by NO
        // was reset when the box opened.
        EXPECT_EQ(item->confirmResult, -1);
        frame();
        MenuItemButton* answer = yes ? confirm->firstButton : confirm->secondButton;
        drag(answer->position, answer->position);
        frame();
        EXPECT_EQ(manager->topScreen, menu);
        EXPECT_EQ(item->clicked, yes);
        // YES is taken back once the button clicked; NO stays as the box wrote it.
        EXPECT_EQ(item->confirmResult, yes ? -1 : 1);
    }
}

TEST_F(MenuItems, ALinkEndsTheProgramAndLeavesItsPage)
{
    auto* link = new MenuItemLink(0, 0, 0, u"web", u"");
    link->link = u"readme.htm";
    menu->addItem(link);
    show(menu);
    drag(V3(0, 0, 0), V3(0, 0, 0));
    EXPECT_TRUE(manager->bQuit);
    EXPECT_EQ(global->linkText, u"readme.htm");
    // Taken back so that the tear-down clears the screens with no quit pending.
    manager->bQuit = false;
}

}  // namespace

TEST_F(MenuItems, ACaptionBesideItsFrameThatWouldRunOffTheScreenTakesTheSmallFont)
{
    const std::u16string caption = u"A caption too wide for the edge";
    const float halfScreen = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2;
    // The centre lies 148 units from the left screen edge, too close for the caption; the other
    // item, a quarter screen right of the middle, has ample room.
    MenuItemButton* nearEdge = menu->add(20 - halfScreen + 128, 100);
    MenuItemButton* centred = menu->add(halfScreen / 2, -100);
    for (MenuItemButton* item : {nearEdge, centred}) {
        item->caption = caption;
        item->captionLocation = MenuItem::CAPTION_LEFT;
    }
    show(menu);
    TextPlacementLog::start();
    frame();
    std::vector<float> widths;
    for (const TextPlacementLog::Entry& entry : TextPlacementLog::stop()) {
        if (entry.text == caption && !entry.cover) {
            widths.push_back(entry.right - entry.left);
        }
    }
    ASSERT_FALSE(widths.empty());
    const float small = global->fontSmall->getTextSize(false, nullptr, 0, caption).width;
    const float medium = global->fontMedium->getTextSize(false, nullptr, 0, caption).width;
    // Guards the test's premise: a medium caption that was narrower might fit beside both items,
    // and no font change would be due.
    ASSERT_GT(medium, halfScreen / 2) << "the caption does not fit left of the item near the edge";
    // The narrowest drawing must be the item near the edge in the small font, the widest the other
    // item in the medium font.
    EXPECT_NEAR(*std::min_element(widths.begin(), widths.end()), small, 1.0f);
    EXPECT_NEAR(*std::max_element(widths.begin(), widths.end()), medium, 1.0f) << "with room it keeps its font";
}

TEST_F(MenuItems, TheMenuFontsDrawTheSelectorArrows)
{
    for (FontQuad* font : {global->fontSmall, global->fontMedium, global->fontLarge}) {
        // Selectors write their arrows as characters 7 and 8, so the menu fonts need a real glyph
        // at both codes.
        for (char16_t arrow : {u'\u0007', u'\u0008'}) {
            const Quad* glyph = font->getSymbol(arrow)->pBaseQuad;
            ASSERT_NE(glyph, nullptr) << int(arrow);
            EXPECT_GT(glyph->width, 4) << "an arrow, not an empty cell: " << int(arrow);
        }
    }
}
