/*
 * Tests name entry and the player list against the shared profile manager. Characters are fed one
 * per frame, as the entry form handles them, and mouse or touch input goes in as window
 * coordinates. The checks look at the form's name, the profile that is current afterwards and the
 * state of the buttons. Changes to buttons and lists are mostly seen after a further frame, so the
 * tests run one before they look.
 */
#include <string>

#include "appdata/Global.h"
#include "frontend/ContextEnterName.h"
#include "frontend/ContextPlayers.h"
#include "frontend/MenuFixture.h"
#include "widgets/MenuItemButton.h"
#include "frontend/MenuItemLetter.h"
#include "frontend/ProfileListView.h"
#include "media/VyrInput.h"

namespace {

class Players : public MenuFixture {
protected:
    // One frame follows each character, so the form deals with it before the next arrives.
    void type(const std::u16string& text)
    {
        for (char16_t c : text) {
            vyr->pInput->onCharacter(c);
            frame();
        }
    }

    // Names are P0, P1 and so on, starting again from P0 at each call; a second call repeats
    // names. The digit is a single character, so the count should stay at ten or below.
    void addProfiles(int count)
    {
        for (int i = 0; i < count; ++i) {
            global->profileManager.addProfile(u"P" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        }
    }

    ProfileManager& profiles() const { return global->profileManager; }

    // A finger down and up on a world point of the top screen.
    void touch(const V3& world)
    {
        // The point goes from the top screen's world to pointer units and then to window pixels,
        // where the fraction is cut off.
        const V3 w = vyr->pInput->virtualToWindow(manager->topScreen->worldToPointer(world));
        const auto x = static_cast<int32_t>(w.x);
        const auto y = static_cast<int32_t>(w.y);
        // Down and up carry the same finger number, 7, so they count as one touch, and each gets
        // its own frame.
        vyr->pInput->onTouch(x, y, 7, InputEventSink::TouchPhase::Down);
        frame();
        vyr->pInput->onTouch(x, y, 7, InputEventSink::TouchPhase::Up);
        frame();
    }
};

}  // namespace

TEST_F(Players, NameEntryTakesUpToThirtyTwoCharactersOfAnyKindAndBackspace)
{
    auto* entry = show(new ContextEnterName(true));
    type(u"\u00c9l\u00e8ve \u4e2d");
    EXPECT_EQ(entry->name, u"\u00c9l\u00e8ve \u4e2d") << "accented and non-Latin characters are names too";
    // Ten backspaces for seven characters: the last three meet an empty name.
    type(u"\b\b\b\b\b\b\b\b\b\b");
    EXPECT_EQ(entry->name, u"") << "backspace on an empty name does nothing";
    // Forty characters are typed, and those past the limit are dropped.
    type(std::u16string(40, u'x'));
    EXPECT_EQ(entry->name.size(), ContextEnterName::kMaxNameLength);
    type(u"\t");
    EXPECT_EQ(entry->name.size(), ContextEnterName::kMaxNameLength) << "control characters are not typed";
}

TEST_F(Players, NameEntryConfirmsATrimmedNameByOkOrReturnButNeverBlanks)
{
    // Switched off first, so that the value 1 below must come from creating the player.
    global->gameConfiguration.set(GameConfiguration::Option::Tutorial, 0);
    auto* entry = show(new ContextEnterName(true));
    type(u"   ");
    EXPECT_TRUE(entry->okButton->disabled);
    type(u"\r");
    EXPECT_EQ(manager->lastChild, entry) << "a name of blanks cannot be confirmed";
    // The three blanks typed before are still there, so the name is trimmed at both ends.
    type(u"Ann  ");
    EXPECT_FALSE(entry->okButton->disabled);
    type(u"\r");
    frame();
    EXPECT_NE(manager->lastChild, entry);
    EXPECT_EQ(profiles().getProfileName(profiles().getCurrentIndex()), u"Ann");
    EXPECT_EQ(global->gameConfiguration.get(GameConfiguration::Option::Tutorial), 1) << "new players get the help";

    entry = show(new ContextEnterName(true));
    type(u"Bo");
    // The handler is called directly, without the pointer; the two frames let the form finish.
    entry->okButton->onClick();
    frame();
    frame();
    EXPECT_EQ(profiles().getProfileName(profiles().getCurrentIndex()), u"Bo");

    entry = show(new ContextEnterName(true));
    // Code 1 is Escape. The profile count stays at two, Ann and Bo, so the cancelled form added
    // nobody.
    tap(1);
    EXPECT_NE(manager->lastChild, entry) << "the cancelable form leaves on Escape";
    EXPECT_EQ(profiles().countProfiles(), 2);
}

TEST_F(Players, SwitchingToTouchRebuildsTheBoxWithLettersAndKeepsTheName)
{
    vyr->pInput->setInputMode(VyrInput::MODE_MOUSE);
    auto* entry = show(new ContextEnterName(true));
    type(u"ab");
    // Counts afresh at each call, because the form replaces its items while the form object itself
    // stays the same.
    auto letters = [entry] {
        int count = 0;
        for (BasicLink* c = entry->firstChild; c; c = c->next) {
            count += dynamic_cast<MenuItemLetter*>(static_cast<VyrBase*>(c)) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(letters(), 0);
    vyr->pInput->setInputMode(VyrInput::MODE_TOUCH);
    // The form notices the new mode during this frame and rebuilds itself.
    frame();
    EXPECT_EQ(letters(), 28);
    EXPECT_EQ(entry->name, u"ab");
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::MODE_POINTER);

    // The on-screen "c" key at row 0, third column; then backspace, the last key of the fourth row.
    touch(V3(-74, 50, 0));
    EXPECT_EQ(entry->name, u"abc");
    touch(V3(222, -100, 0));
    EXPECT_EQ(entry->name, u"ab");
    EXPECT_EQ(letters(), 28);
}

TEST_F(Players, ListOffersAddAndDeleteWithinTheLimits)
{
    addProfiles(1);
    auto* list = show(new ContextPlayers());
    EXPECT_TRUE(list->deleteButton->disabled) << "the last profile stays";
    EXPECT_FALSE(list->addButton->disabled);
    // One and seven make eight, the number at which adding is switched off.
    addProfiles(7);
    frame();
    EXPECT_TRUE(list->addButton->disabled) << "eight profiles are the most this screen makes";
    EXPECT_FALSE(list->deleteButton->disabled);

    // The button is greyed at eight profiles, so it is enabled by hand to test what its click
    // opens.
    list->addButton->disabled = false;
    list->addButton->onClick();
    frame();
    auto* entry = dynamic_cast<ContextEnterName*>(static_cast<Context*>(manager->lastChild));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->cancelable);
}

TEST_F(Players, DeletingTheCurrentProfileChoosesTheNextOrTheFirst)
{
    addProfiles(3);  // P0, P1, P2; P2 current
    auto* list = show(new ContextPlayers());
    profiles().setCurrentProfile(1);
    // Setting the result stands in for the dialog; the next frame acts on it. Deleting P1 leaves
    // P0 and P2, and index 1 now means P2.
    list->deleteButton->confirmResult = 0;  // the question answered YES
    frame();
    EXPECT_EQ(profiles().countProfiles(), 2);
    EXPECT_EQ(profiles().getProfileName(profiles().getCurrentIndex()), u"P2") << "the next moved into its slot";
    // P2 is the last row, so nothing moves into its slot and the choice goes back to index 0.
    list->deleteButton->confirmResult = 0;
    frame();
    EXPECT_EQ(profiles().getCurrentIndex(), 0) << "the last of the list was current";
    EXPECT_EQ(profiles().getProfileName(0), u"P0");
}

TEST_F(Players, PressingANameMakesItCurrentAndKeysReachEveryRow)
{
    addProfiles(3);
    auto* list = show(new ContextPlayers());
    // Rows run downwards, so the second row lies one step below the first.
    pointAt(V3(0, ProfileListView::kFirstRowY - ProfileListView::kRowStep, 0));
    mouseButton(true);
    // Checked while the button is still held: the press chooses the row, not the release.
    EXPECT_EQ(profiles().getCurrentIndex(), 1);
    mouseButton(false);

    ProfileListView* rows = nullptr;
    for (BasicLink* c = list->firstChild; c; c = c->next) {
        // Keeps the first list view found among the children.
        rows = rows ? rows : dynamic_cast<ProfileListView*>(static_cast<VyrBase*>(c));
    }
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->getNavigationPoint(2), list->worldToPointer(V3(-150, 75, 0)));
    // Three profiles have rows 0 to 2, so index 3 is past the end and gives the marker for no
    // point.
    EXPECT_EQ(rows->getNavigationPoint(3), Focusable::kNoPoint);
}
