// The themed GUI items and their two themes, with the program's data loaded.
#include <gtest/gtest.h>

#include <memory>

#include "MenuFixture.h"
#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/Event.h"
#include "platform/input/KeyCodes.h"
#include "scene/FocusManager.h"
#include "widgets/GUIitem.h"
#include "widgets/GUIitemButton.h"
#include "widgets/GUIitemTextField.h"
#include "widgets/GUIthemeMinimal.h"
#include "widgets/GUIthemeStandard.h"

namespace {

using GuiItemTest = MenuFixture;

// An item that records the codes of the events that bubble up to it.
class ListeningItem : public GUIitem {
public:
    using GUIitem::GUIitem;
    // Returns false for every event, so the true that sendEvent gives in the button test cannot
    // come from here.
    bool handleBubbleEvent(Event& event) override
    {
        heard.push_back(event.code);
        return false;
    }
    std::vector<int32_t> heard;
};

TEST_F(GuiItemTest, AStyleOutsideTheTablesIsFatalInBothThemes)
{
    GUIthemeStandard standard(global->fontSmall);
    GUIthemeMinimal minimal(global->fontTiny);
    // Turns the fatal error of the item's constructor into an exception; the failure line after it
    // is reached only if the style was accepted.
    FatalErrorTrap trap;
    for (GUItheme* theme : {static_cast<GUItheme*>(&standard), static_cast<GUItheme*>(&minimal)}) {
        for (int32_t style : {-1, 12}) {
            try {
                GUIitem item(*theme, style);
                ADD_FAILURE() << "style " << style << " was taken";
            } catch (const FatalError& error) {
                EXPECT_NE(error.message.find(u"Unhandled style"), std::u16string::npos);
            }
        }
    }
}

TEST_F(GuiItemTest, TheThickFrameWidensTheMarginOfLaterItemsAndTabsWidenTheirOwnBorders)
{
    GUIthemeStandard theme(global->fontSmall);
    // The order matters. Items take the margin when they are made: the thick one still gets 1
    // itself, but it raises the shared theme's margin, so the item made after it gets 2.
    GUIitem thick(theme, 3);
    GUIitem later(theme, 2);
    EXPECT_EQ(thick.frameMargin, 1);
    EXPECT_EQ(later.frameMargin, 2);
    GUIitem tab(theme, 10);
    EXPECT_EQ(tab.borders, (std::array<int32_t, 4>{10, 5, 5, 10}));
    // The tab was made from the same theme after this item, yet the borders here are still 5:
    // unlike the margin, the wider borders stay with the tab.
    EXPECT_EQ(later.borders, (std::array<int32_t, 4>{5, 5, 5, 5}));
}

TEST_F(GuiItemTest, AnItemUnderADisabledParentShowsAsDisabled)
{
    GUIthemeMinimal theme(global->fontTiny);
    VyrBase parent;
    auto* item = new GUIitem(theme, 2);
    parent.addChild(item);
    parent.bInputDisabled = true;
    // The tick picks the colour. The item's own flag stays false, so its disabled state comes from
    // the parent and ends when the parent is enabled again.
    item->tick(0, 0.1);
    EXPECT_TRUE(item->isDisabled());
    EXPECT_FALSE(item->bInputDisabled);
    EXPECT_EQ(item->currentColour, item->disabledColour);
}

TEST_F(GuiItemTest, AClickOnAButtonBecomesAnActivationItsParentHears)
{
    GUIthemeMinimal theme(global->fontTiny);
    ListeningItem parent(theme, 2);
    auto* button = new GUIitemButton(theme, 8);
    parent.addChildItem(button);
    // The click goes straight to the button. The parent hears one event, the activation, and not
    // the click itself.
    EXPECT_TRUE(vyr->pFocusManager->sendEvent(FocusManager::CLICK, vyr->pFocusManager, button));
    EXPECT_EQ(parent.heard, std::vector<int32_t>{GUIitem::EVENT_ACTIVATED});
}

TEST_F(GuiItemTest, ATextFieldEditsAtItsCaretAndEscapeRestoresItsSourceButKeepsEditing)
{
    GUIthemeMinimal theme(global->fontTiny);
    // The field keeps a pointer to this string and writes through it, so the string has to outlive
    // the edit.
    std::u16string source = u"ab";
    ListeningItem parent(theme, 2);
    auto* field = new GUIitemTextField(theme);
    parent.addChildItem(field);
    field->source = &source;
    // The tick lets the field take "ab" from its source before the focus comes, so the caret
    // starts behind both characters, at 2.
    field->tick(0, 0);
    vyr->pFocusManager->setFocus(field);
    EXPECT_TRUE(field->editing);
    EXPECT_EQ(field->caret, 2);
    // Each character gets a frame of its own, in which the field takes it from the input.
    const auto type = [this](char16_t c) {
        vyr->pInput->onCharacter(c);
        frame();
    };
    type(u'c');
    EXPECT_EQ(field->text, u"abc");
    // From 3 the caret goes to 2, 1 and 0; the fourth press finds it at the start already.
    tap(KeyCode::Left);
    tap(KeyCode::Left);
    tap(KeyCode::Left);
    tap(KeyCode::Left);
    EXPECT_EQ(field->caret, 0) << "the caret stops at the start";
    type(8);
    EXPECT_EQ(field->text, u"abc") << "backspace at the start removes nothing";
    // The 'c' was never written to the source, so the source still has the "ab" that Escape brings
    // back.
    tap(KeyCode::Escape);
    EXPECT_EQ(field->text, u"ab");
    EXPECT_TRUE(field->editing);
    // The caret is still at 0 after Escape, so 'x' lands in front. Tab then ends the edit, writes
    // "xab" to the source and tells the parent of the change.
    type(u'x');
    tap(KeyCode::Tab);
    EXPECT_FALSE(field->editing);
    EXPECT_EQ(source, u"xab");
    EXPECT_EQ(parent.heard.back(), GUIitem::EVENT_CHANGED);
    // Takes the focus off the field before it goes out of use with its parent at the end of the
    // test.
    vyr->pFocusManager->setFocus(nullptr);
}

}  // namespace
