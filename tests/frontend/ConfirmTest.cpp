/*
 * Builds confirmation boxes and checks their panel width, the answer they report and the pieces a
 * question is cut into. One helper fills the captions and the result pointer and then calls
 * build(), so the children exist as soon as it returns. Two tests only inspect such boxes and
 * delete them; the others put a box on the menu stack and answer it with a key or a click.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "TestMenu.h"
#include "widgets/ContextConfirm.h"
#include "widgets/Panel.h"
#include "widgets/TextLabel.h"
#include "media/Skin.h"
#include "media/TextLayout.h"
#include "platform/input/KeyCodes.h"

namespace {

using Confirm = MenuFixture;

ContextConfirm* makeBox(const std::u16string& question, const std::u16string& first, const std::u16string& second,
                        int32_t* result)
{
    auto* box = new ContextConfirm();
    box->question = question;
    box->firstCaption = first;
    box->secondCaption = second;
    box->result = result;
    box->build();
    return box;
}

// The cast is unchecked: it relies on build() adding the panel before any other child.
float panelWidth(const ContextConfirm& box) { return static_cast<Panel*>(box.firstChild)->pSkin->width; }

TEST_F(Confirm, PanelsKeepTheirLeastWidth)
{
    // Starts at 5, so the -1 expected below can only have been written while the box was made.
    int32_t result = 5;
    ContextConfirm* withButtons = makeBox(u"Sure?", u"Yes", u"No", &result);
    EXPECT_EQ(result, -1);
    EXPECT_FLOAT_EQ(panelWidth(*withButtons), 330 + 100);
    EXPECT_FALSE(withButtons->skippable);
    ContextConfirm* bare = makeBox(u"Note.", u"", u"", nullptr);
    EXPECT_FLOAT_EQ(panelWidth(*bare), 192 + 100);
    EXPECT_TRUE(bare->skippable);
    delete withButtons;
    delete bare;
}

TEST_F(Confirm, AMessageBoxCentresItsButtonAndClosesOnFireWithoutAnswer)
{
    show(new TestMenu());
    int32_t result = 7;
    ContextConfirm* box = makeBox(u"Done.", u"OK", u"", &result);
    EXPECT_FLOAT_EQ(box->firstButton->position.x, 0);
    EXPECT_EQ(box->secondButton, nullptr);
    show(box);
    tap(KeyCode::Space);
    EXPECT_NE(manager->topScreen, box);
    EXPECT_EQ(result, -1);
}

TEST_F(Confirm, TheStackAsksBeforeCancellingAndYesOrNoDecides)
{
    for (bool yes : {true, false}) {
        auto* menu = show(new TestMenu());
        menu->confirmOnCancel = true;
        tap(KeyCode::Escape);
        auto* box = dynamic_cast<ContextConfirm*>(manager->topScreen);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->firstButton->caption, u"Yes");
        MenuItemButton* answer = yes ? box->firstButton : box->secondButton;
        pointAt(answer->position);
        click();
        frame();
        EXPECT_EQ(manager->lastChild == nullptr, yes);
        // Yes is used up by emptying the stack, which puts the answer back to -1; No still stands
        // at 1 here and leaves the menu on top.
        EXPECT_EQ(manager->confirmAnswer, yes ? -1 : 1);
        if (!yes) {
            EXPECT_EQ(manager->topScreen, menu);
            clearStack();
        }
        // Both passes share one fixture, so the quit flag and the answer must not carry over into
        // the second.
        manager->bQuit = false;
        manager->confirmAnswer = -1;
    }
}

TEST_F(Confirm, ColouredQuestionsKeepTheirPieces)
{
    // The marker and its braces do not reach the labels: the six digits ff0000 become 0xFFFF0000,
    // full alpha added, and apply to the text behind them.
    const std::u16string question = u"plain " + (kColorMarker + std::u16string(u"{ff0000}red"));
    ContextConfirm* box = makeBox(question, u"OK", u"", nullptr);
    std::vector<std::pair<std::u16string, UColor>> pieces;
    for (BasicLink* c = box->firstChild; c; c = c->next) {
        if (auto* label = dynamic_cast<TextLabel*>(static_cast<VyrBase*>(c))) {
            pieces.emplace_back(label->text, label->color);
        }
    }
    const std::vector<std::pair<std::u16string, UColor>> expected{{u"plain ", 0xFFFFFFFF}, {u"red", 0xFFFF0000}};
    EXPECT_EQ(pieces, expected);
    delete box;
}

}  // namespace
