/*
 * Exercises the option screens as a player would, by clicking items, stepping selectors and
 * tapping keys, and checks the effect in the configuration, the audio output, the input service or
 * the screen stack. Items are found by type and by the order in which they were added, so a new
 * item in a screen can shift the indices used here. Some settings must act at once and others when
 * the screen is left, and the tests look before or after leaving accordingly. Engine-wide state
 * that a test changes, such as the input service, is put back by that test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "appdata/Global.h"
#include "base/PlayerControls.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/ContextAdvancedGraphics.h"
#include "frontend/ContextCareerTable.h"
#include "frontend/ContextControlDevices.h"
#include "frontend/ContextControlMethod.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextFlyMission.h"
#include "frontend/ContextGameplayOptions.h"
#include "frontend/ContextHighScoreOptions.h"
#include "frontend/ContextHighScores.h"
#include "frontend/ContextJoystick.h"
#include "frontend/ContextKeyPrompt.h"
#include "frontend/ContextKeyRedefine.h"
#include "frontend/ContextKeyboard.h"
#include "frontend/ContextMainWithCareer.h"
#include "frontend/ContextMouseButtons.h"
#include "frontend/ContextOptions.h"
#include "frontend/ContextSound.h"
#include "frontend/GameStartHook.h"
#include "frontend/MenuItemKeyBinding.h"
#include "frontend/MenuItemSlider.h"
#include "frontend/MenuItemValueSelector.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/TextLayout.h"
#include "media/VyrAudio.h"
#include "widgets/ContextConfirm.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/ContextSnow.h"
#include "widgets/MenuItem.h"
#include "widgets/MenuItemConfigCheckbox.h"
#include "widgets/TextLabel.h"

namespace {

using Option = GameConfiguration::Option;
using Control = GameConfiguration::Control;

// Key codes as the input service numbers them. The same numbers index its key state and are stored
// in the configuration as bindings.
constexpr int32_t kSpace = 57;
constexpr int32_t kEscape = 1;
constexpr int32_t kKeyJ = 36;
constexpr int32_t kReturn = 28;

class Options : public MenuFixture {
protected:
    // A player exists, so the main menu asks for no name; the options screen lies under every screen a test shows.
    void SetUp() override
    {
        MenuFixture::SetUp();
        global->profileManager.addProfile(u"Ava");
        show(new ContextOptions());
        // The handlers are shared by the whole program and capture this fixture, so they hold a
        // pointer that is good only until TearDown. They count calls and open no screen.
        GameStartHook::wizardHandler = [this] { ++wizardOpened; };
        GameStartHook::scoreUploadHandler = [this] { ++scoreUploadOpened; };
    }

    void TearDown() override
    {
        // Cleared before the fixture goes, or a later click could call into a destroyed object.
        GameStartHook::wizardHandler = nullptr;
        GameStartHook::scoreUploadHandler = nullptr;
        MenuFixture::TearDown();
    }

    // The items of a screen of one kind, in the order they were added.
    template <class Item>
    static std::vector<Item*> itemsOf(Context* screen)
    {
        // The cast also accepts derived classes: asking for selectors finds sliders too. Items
        // nested deeper than the screen's direct children are not found.
        std::vector<Item*> found;
        for (BasicLink* l = screen->firstChild; l; l = l->next) {
            if (auto* item = dynamic_cast<Item*>(static_cast<VyrBase*>(l))) {
                found.push_back(item);
            }
        }
        return found;
    }

    // A press on the left (-1) or right (+1) arrow of a selector, wide or narrow.
    void step(const MenuItem* selector, int direction)
    {
        constexpr float kArrowReach = 70;
        // A step of +1 clicks 70 units right of the selector's centre, -1 the same distance left.
        clickOn(selector, static_cast<float>(direction) * kArrowReach);
    }

    GameConfiguration& config() { return global->gameConfiguration; }

    int wizardOpened = 0;
    int scoreUploadOpened = 0;
};

TEST_F(Options, MainMenuOpensOptionsAndCreditsAndTheOptionsOpenEachSettingsScreen)
{
    // Shown over the options screen that SetUp put on the stack.
    auto* main = show(new ContextMainWithCareer());
    EXPECT_FALSE(main->optionsItem->disabled);
    EXPECT_FALSE(main->creditsItem->disabled);
    clickOn(main->creditsItem);
    ASSERT_NE(top<ContextCredits>(), nullptr);
    // The press is made anywhere, not on an item, and one more frame lets the credits leave the
    // stack.
    click();
    frame();
    EXPECT_EQ(manager->topScreen, main) << "a pointer press ends the credits";

    clickOn(main->optionsItem);
    auto* options = top<ContextOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->networkWizardItem->disabled);
    // The network item goes through the hook, so the counter rises and the options screen stays
    // usable for the next click.
    clickOn(options->networkWizardItem);
    EXPECT_EQ(wizardOpened, 1);
    EXPECT_NE(options->languageItem, nullptr) << "the generated data offers several languages";
    clickOn(options->languageItem);
    // Choosing the language item clears the stored choice to -1 and asks for an engine restart.
    EXPECT_EQ(vyr->defaultLanguage, -1);
    EXPECT_TRUE(bRestartEngine);
    // The restart flag is a global, so it is lowered here before it can reach another test.
    bRestartEngine = false;
}

TEST_F(Options, ThePlayerControlItemsAreCaptionedWithTheDottedPlayerTexts)
{
    // Both screens are constructed before the loop begins; the casts give the list one element
    // type.
    for (Context* screen :
         {static_cast<Context*>(new ContextKeyboard()), static_cast<Context*>(new ContextControlDevices())}) {
        show(screen);
        std::vector<std::u16string> captions;
        for (BasicLink* node = screen->firstChild; node; node = node->next) {
            if (const auto* item = dynamic_cast<const MenuItem*>(static_cast<VyrBase*>(node))) {
                captions.push_back(item->caption);
            }
        }
        // The captions must equal the dotted texts in full, since whole strings are compared.
        for (int32_t id : {TXT_CONTROLS1DOTS, TXT_CONTROLS2DOTS}) {
            EXPECT_NE(std::find(captions.begin(), captions.end(), vyr->pLanguage->getText(id)), captions.end()) << id;
        }
    }
}

TEST_F(Options, VolumesApplyAtOnceMuteSilencesAndTheSavedFileKeepsThem)
{
    auto* sound = show(new ContextSound());
    // The first of the three selectors is not used here; index 1 is the sound volume and index 2
    // the music volume.
    const auto sliders = itemsOf<MenuItemSelector>(sound);
    ASSERT_EQ(sliders.size(), 3u);
    AudioSystem& output = vyr->pAudio->getOutput();
    step(sliders[1], -1);
    step(sliders[1], -1);
    EXPECT_EQ(config().get(Option::SoundVolume), 22);
    // A volume runs in steps of 24 onto a scale of 10000 with integer division: 22 gives 220000 /
    // 24 = 9166.
    EXPECT_EQ(output.getGlobalVolume(AudioCategory::Samples), 22 * 10000 / 24);
    step(sliders[2], +1);
    EXPECT_EQ(config().get(Option::MusicVolume), 16);
    // Here 160000 / 24 = 6666.
    EXPECT_EQ(output.getGlobalVolume(AudioCategory::Music), 16 * 10000 / 24);

    const auto boxes = itemsOf<MenuItemConfigCheckbox>(sound);
    ASSERT_EQ(boxes.size(), 2u);
    clickOn(boxes[1]);
    EXPECT_EQ(config().get(Option::MuteAudio), 1);
    // Muting silences the output but leaves the volume settings alone, as the reloaded values 22
    // and 16 show.
    EXPECT_EQ(output.getGlobalVolume(AudioCategory::Samples), 0);
    EXPECT_EQ(output.getGlobalVolume(AudioCategory::Streams), 0);
    clickOn(boxes[0]);
    EXPECT_EQ(config().get(Option::InGameMusic), 0);

    // Saving has to come before the second configuration is made, because that one takes its
    // values from the file as it is constructed.
    global->saveUserData();
    GameConfiguration reloaded;
    EXPECT_EQ(reloaded.get(Option::SoundVolume), 22);
    EXPECT_EQ(reloaded.get(Option::MusicVolume), 16);
    EXPECT_EQ(reloaded.get(Option::MuteAudio), 1);
    EXPECT_EQ(reloaded.get(Option::InGameMusic), 0);
}

TEST_F(Options, AKeyBoundForPlayerTwoTakesItFromPlayerOneAndMovesPlayerTwo)
{
    // Players are counted from 0, so 1 is the second player.
    auto* keys = show(new ContextKeyRedefine(1));
    const auto items = itemsOf<MenuItemKeyBinding>(keys);
    ASSERT_EQ(items.size(), 7u);
    MenuItemKeyBinding* right = items[3];
    // Confirms that the item at index 3 is the control the rest of the test means.
    EXPECT_EQ(right->binding.get(), config().getKey(1, Control::Right));

    // Escape closes the prompt and changes nothing.
    const int32_t before = config().getKey(1, Control::Right);
    clickOn(right);
    ASSERT_NE(top<ContextKeyPrompt>(), nullptr);
    tap(kEscape);
    frame();
    EXPECT_EQ(manager->topScreen, keys);
    EXPECT_EQ(config().getKey(1, Control::Right), before);

    // Two keys in consecutive frames: the second one wins. Space was player 1's fire.
    clickOn(right);
    // The codes are set by hand instead of with tap, because J must still be down when space goes
    // down a frame later.
    vyr->pInput->setScriptedCode(kKeyJ, true);
    frame();
    vyr->pInput->setScriptedCode(kSpace, true);
    frame();
    vyr->pInput->setScriptedCode(kKeyJ, false);
    vyr->pInput->setScriptedCode(kSpace, false);
    // Both keys are up by now. The further frames give the prompt time to close, and would show
    // one that opened again.
    frame();
    frame();
    EXPECT_EQ(config().getKey(1, Control::Right), kSpace);
    // Zero stands for no key: binding space to player two removed it from player one's fire.
    EXPECT_EQ(config().getKey(0, Control::Fire), 0) << "a code serves one control";
    EXPECT_EQ(manager->topScreen, keys) << "nothing stands over the screen";

    PlayerControls controls;
    // The high bit marks a key as held down.
    vyr->pInput->keyState[kSpace] = 0x80;
    for (int i = 0; i < 8; ++i) {
        // The controls are read for player index 1 over several frames, each of length kFrame,
        // while the key stays held.
        controls.read(*vyr->pInput, config(), {1, 1.0f, false, kFrame});
    }
    // The input service outlives this test, so the key is released again.
    vyr->pInput->keyState[kSpace] = 0;
    EXPECT_GT(controls.target.x, 0) << "the second player's ship steers right";
}

// A key that goes down and up again within one frame is the prompt's answer too: Return, which also activates menu
// items, is bound (taken from player 1's missile) and the prompt does not open again.
TEST_F(Options, AReturnTappedWithinOneFrameIsBound)
{
    auto* keys = show(new ContextKeyRedefine(0));
    // The fifth binding item is fire.
    MenuItemKeyBinding* fire = itemsOf<MenuItemKeyBinding>(keys)[4];
    clickOn(fire);
    ASSERT_NE(top<ContextKeyPrompt>(), nullptr);
    tap(kReturn);
    // Several frames pass so that a prompt opened again by the same Return would be on top by the
    // check below.
    for (int i = 0; i < 4; ++i) {
        frame();
    }
    EXPECT_EQ(fire->binding.get(), kReturn);
    EXPECT_EQ(manager->topScreen, keys) << "the prompt opened again";
}

TEST_F(Options, BindingItemsCarryNoHintAndTheirPromptAsksForTheKey)
{
    for (Context* screen :
         {static_cast<Context*>(new ContextKeyboard()), static_cast<Context*>(new ContextKeyRedefine(0)),
          static_cast<Context*>(new ContextJoystick(1))}) {
        // The screens pile up on the stack, so each is tested over the one before it.
        show(screen);
        const auto items = itemsOf<MenuItemKeyBinding>(screen);
        ASSERT_FALSE(items.empty());
        for (const MenuItemKeyBinding* item : items) {
            // The caption is converted for the failure message, to show which item carries a hint.
            EXPECT_EQ(item->hint, u"") << wideToUtf8(item->caption);
        }
        clickOn(items.front());
        const auto* prompt = top<ContextKeyPrompt>();
        ASSERT_NE(prompt, nullptr);
        // The prompt is titled with the caption of the item that opened it, so the player sees
        // which control is being bound.
        EXPECT_EQ(prompt->title, items.front()->caption);
        EXPECT_EQ(prompt->question, std::u16string(languageText(TXT_CONTROLSHINT)));
        // Closes the prompt without binding anything, so the next screen is not shown over it.
        tap(kEscape);
        frame();
    }
}

TEST_F(Options, MouseButtonsStayAPermutation)
{
    auto* mouse = show(new ContextMouseButtons());
    const auto items = itemsOf<MenuItemValueSelector>(mouse);
    ASSERT_EQ(items.size(), 3u);
    // Fire moves from button 0 to button 1, which alternate fire held. That one takes button 0 in
    // exchange, and the missile keeps 2, so no button serves two actions.
    step(items[0], +1);
    EXPECT_EQ(config().getMouseButton(GameConfiguration::MouseAction::Fire), 1);
    EXPECT_EQ(config().getMouseButton(GameConfiguration::MouseAction::AltFire), 0) << "the two swapped";
    EXPECT_EQ(config().getMouseButton(GameConfiguration::MouseAction::Missile), 2);
}

// Each touch choice shows its own description, and the descriptions follow the choices as they step; the dead zone
// reaches the controllers as soon as its slider moves, not only when the screen is left.
TEST_F(Options, TouchDescriptionsFollowTheirChoicesAndTheDeadZoneAppliesAtOnce)
{
    // Both choices are set before the screen is made, so the expected first descriptions do not
    // depend on the defaults.
    config().set(Option::ControlMethod, 1);
    config().set(Option::FiringMethod, 0);
    auto* method = show(new ContextControlMethod());
    // Collects the texts afresh on each call, so it shows what the screen holds at that moment.
    // The bar after each label keeps the end of one text and the start of the next from forming a
    // false match.
    const auto shown = [&] {
        std::u16string texts;
        // A std::function, because the lambda calls itself and needs a type it can name.
        const std::function<void(const VyrBase*)> collect = [&](const VyrBase* node) {
            if (const auto* label = dynamic_cast<const TextLabel*>(node)) {
                texts += label->text + u"|";
            }
            // The labels may lie at any depth below the descriptions node, so the walk goes
            // through all children.
            for (const BasicLink* l = node->firstChild; l; l = l->next) {
                collect(static_cast<const VyrBase*>(l));
            }
        };
        collect(method->descriptions);
        return texts;
    };
    // The first line of a description, which the layout keeps whole on its line.
    const auto firstLine = [](int32_t id) {
        const std::u16string text = languageText(id);
        // A text without a bar is taken whole, since substr accepts npos as its length.
        return text.substr(0, text.find(u'|'));
    };
    const std::u16string drag = firstLine(TXT_ENUMCONTROLMETHOD1DESC);
    EXPECT_NE(shown().find(drag), std::u16string::npos) << wideToUtf8(shown());
    EXPECT_NE(shown().find(firstLine(TXT_ENUMFIRINGMETHOD0DESC)), std::u16string::npos);

    step(method->firingItem, +1);
    EXPECT_EQ(config().get(Option::FiringMethod), 1);
    EXPECT_NE(shown().find(firstLine(TXT_ENUMFIRINGMETHOD1DESC)), std::u16string::npos) << wideToUtf8(shown());
    // The old text has to be gone as well; finding the new one alone would also pass if
    // descriptions piled up.
    EXPECT_EQ(shown().find(firstLine(TXT_ENUMFIRINGMETHOD0DESC)), std::u16string::npos) << "replaced, not added";
    EXPECT_NE(shown().find(drag), std::u16string::npos);

    step(method->methodItem, -1);
    // The method stepped from 1 to 0, so the description found at the start must now be missing.
    EXPECT_EQ(config().get(Option::ControlMethod), 0);
    EXPECT_NE(shown().find(firstLine(TXT_ENUMCONTROLMETHOD0DESC)), std::u16string::npos) << wideToUtf8(shown());
    EXPECT_EQ(shown().find(drag), std::u16string::npos);
    clearStack();

    config().set(Option::JoystickDeadZone, 5);
    auto* devices = show(new ContextControlDevices());
    // With at(0), a screen without sliders raises an exception instead of reading past the vector.
    step(itemsOf<MenuItemSlider>(devices).at(0), +1);
    EXPECT_EQ(config().get(Option::JoystickDeadZone), 6);
    // The slider's 24 steps cover a dead zone up to one half: step 6 gives 6 / 24 * 0.5 = 0.125.
    EXPECT_DOUBLE_EQ(vyr->pInput->joystickDeadZone, 6.0 / 24 * 0.5) << "applied while the screen stays";
}

// The option screens' toggles are plain checkboxes that click like every item; only the mute box, which applies the
// configuration at once, stays silent.
TEST_F(Options, EveryOptionToggleClicksButTheMuteBox)
{
    // From the last box to the first, so the letterbox box is clicked while full screen is still on.
    config().set(Option::FullScreen, 1);
    const auto clicksOf = [&](Context* screen) {
        std::vector<bool> clicks;
        const std::vector<MenuItemConfigCheckbox*> boxes = itemsOf<MenuItemConfigCheckbox>(screen);
        // The boxes are clicked backwards and each result goes in at the front, so the returned
        // list is in the order the boxes were added.
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            clickOn(*box);
            clicks.insert(clicks.begin(), (*box)->clicked);
        }
        // The clicked flags have been copied by now, so the items are no longer needed.
        clearStack();
        return clicks;
    };
    EXPECT_EQ(clicksOf(show(new ContextGameplayOptions())), std::vector<bool>(4, true));
    // The second box is the mute box. The extra parentheses keep the macro from splitting the
    // braced list at its comma.
    EXPECT_EQ(clicksOf(show(new ContextSound())), (std::vector<bool>{true, false}));
    EXPECT_EQ(clicksOf(show(new ContextAdvancedGraphics())), std::vector<bool>(5, true));
}

TEST_F(Options, LetterboxFollowsFullScreenAndAJoystickIsNeverShared)
{
    auto* graphics = show(new ContextAdvancedGraphics());
    // Full screen is on when the screen opens, so a single click turns it off.
    clickOn(graphics->fullScreenItem);
    EXPECT_EQ(config().get(Option::FullScreen), 0);
    EXPECT_TRUE(graphics->letterboxItem->disabled);
    // Remembered so that the click on the greyed box can be shown to have no effect.
    const int32_t letterbox = config().get(Option::Letterbox);
    clickOn(graphics->letterboxItem);
    EXPECT_EQ(config().get(Option::Letterbox), letterbox) << "greyed, it keeps its value";
    // The last checkbox is the frame-rate one.
    clickOn(itemsOf<MenuItemConfigCheckbox>(graphics).back());
    EXPECT_TRUE(manager->showFrameRate()) << "the frame-rate text follows its box at once";
    // Unlike the frame-rate text, the window mode is looked at after Escape, because leaving the
    // screen is what applies it.
    tap(kEscape);
    EXPECT_FALSE(vyr->pVyrGraphics->bFullScreen) << "leaving applies the display settings";

    // The players start on different joysticks. One step gives player 0 choice 1, which player 1
    // holds, so there is a clash to settle.
    config().setJoystickChoice(0, 0);
    config().setJoystickChoice(1, 1);
    auto* joystick = show(new ContextJoystick(0));
    step(itemsOf<MenuItemTextSelector>(joystick)[0], +1);
    EXPECT_EQ(config().getJoystickChoice(0), 1);
    tap(kEscape);
    // The clash is settled on leaving: player 1 goes from 1 to 2, and the player who chose keeps
    // the new joystick.
    EXPECT_EQ(config().getJoystickChoice(1), 2) << "the other player moves on when the screen closes";
}

TEST_F(Options, ResettingTheHighScoresAsksFirstAndClearsTheHighlight)
{
    // A score high enough to take the first place, which is also the entry marked as the latest.
    config().addHighScore(5000000, 12, 0, false, 0, u"Ava");
    global->lastHighScoreIndex = 0;
    auto* table = show(new ContextHighScores());
    clickOn(table->optionsButton);
    auto* more = top<ContextHighScoreOptions>();
    ASSERT_NE(more, nullptr);
    // No is answered first, because a yes would wipe the entry that the no must leave in place.
    for (const bool yes : {false, true}) {
        clickOn(more->resetItem);
        auto* confirm = top<ContextConfirm>();
        ASSERT_NE(confirm, nullptr);
        // The first button confirms and the second declines.
        clickOn(yes ? confirm->firstButton : confirm->secondButton);
        frame();
        // After a reset the top place holds 100000 again, and the highlight index becomes -1,
        // meaning no entry.
        EXPECT_EQ(config().getHighScore(0).score, yes ? 100000 : 5000000);
        EXPECT_EQ(global->lastHighScoreIndex, yes ? -1 : 0);
    }
}

TEST_F(Options, TheScoreUploadOpensOnceTheNetworkIsSetUpAndTheWizardBefore)
{
    auto* more = show(new ContextHighScoreOptions());
    EXPECT_FALSE(more->uploadItem->disabled);
    // The same click leads to two places: to the wizard while the network is not set up, to the
    // upload afterwards.
    for (const bool wizardDone : {false, true}) {
        SCOPED_TRACE(wizardDone);
        config().set(Option::NetworkWizardDone, wizardDone ? 1 : 0);
        // Both counters start each round at zero, so the checks show that one handler ran once and
        // the other not at all.
        wizardOpened = 0;
        scoreUploadOpened = 0;
        clickOn(more->uploadItem);
        EXPECT_EQ(wizardOpened, wizardDone ? 0 : 1);
        EXPECT_EQ(scoreUploadOpened, wizardDone ? 1 : 0);
        EXPECT_EQ(manager->topScreen, more) << "the screen stays below what it opens";
    }
}

TEST_F(Options, AControllerAttachedAtTheStartIsNamedAndItsButtonIsBoundInThePromptOnePluggedInLaterIsNot)
{
    constexpr int kButton = 3;
    // A virtual pad with 6 axes, 15 buttons and no hats. SDL returns its device index, or a
    // negative number on failure.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The pad has to be open before its buttons can be set through the handle.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    config().setJoystickChoice(0, 0);
    // The running service started before the pad was plugged in: it keeps its list.
    EXPECT_EQ(show(new ContextJoystick(0))->names[0], u"(1) --");

    // Kept so that the original input service can be put back at the end of the block.
    VyrInput* running = vyr->pInput;
    {
        // A game started with the pad attached.
        VyrInput started;
        // Swapped in before the screen is made, so that the screen takes its names from the
        // service that saw the pad.
        vyr->pInput = &started;
        auto* screen = show(new ContextJoystick(0));
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(screen->names[0].rfind(u"(1) ", 0), 0u);
        EXPECT_EQ(screen->names[0].find(u"--"), std::u16string::npos) << "a named controller";
        // The third binding item of the joystick screen is the missile.
        MenuItemKeyBinding* missile = itemsOf<MenuItemKeyBinding>(screen)[2];
        clickOn(missile);
        ASSERT_NE(top<ContextKeyPrompt>(), nullptr);
        SDL_JoystickSetVirtualButton(stick, kButton, SDL_PRESSED);
        // SDL applies a virtual button's state when the joysticks are updated, so the update comes
        // before the frame that reads it.
        SDL_JoystickUpdate();
        frame();
        // Press and release fall in separate frames, so the prompt sees the button down before it
        // goes up.
        SDL_JoystickSetVirtualButton(stick, kButton, SDL_RELEASED);
        SDL_JoystickUpdate();
        frame();
        frame();
        EXPECT_EQ(manager->topScreen, screen);
        // Button codes start at 272, above the keyboard's 256, so button 3 is stored as 275.
        constexpr int32_t kFirstButtonCode = 256 + 16;
        EXPECT_EQ(config().getJoystickKey(0, GameConfiguration::JoystickControl::Missile), kFirstButtonCode + kButton);
        // The local service ends with this block, so the engine must point back to the running one
        // first.
        vyr->pInput = running;
    }
    // Events are directed to the running service again, now that the local one is gone.
    setInputEventSink(running);
    // The handle is closed before the device behind it is detached.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    // Attaching and detaching leave device events in SDL's queue. They are dropped so that no
    // later test handles them.
    SDL_FlushEvents(SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED);
}

}  // namespace

TEST_F(Options, SettingsScreenTitlesAreCentredOnTheirLineSoTheFirstRowLeavesThemClear)
{
    for (Context* screen :
         {static_cast<Context*>(new ContextKeyRedefine(0)), static_cast<Context*>(new ContextSound())}) {
        show(screen);
        // The first label a screen adds is its title, which is why the checks look at the front of
        // the list.
        const std::vector<TextLabel*> labels = itemsOf<TextLabel>(screen);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front()->font, global->fontLarge);
        EXPECT_EQ(labels.front()->alignment, 5 | TEXT_MIDDLE);
    }
}

TEST_F(Options, TheMainMenuIsUnderTheSnowEveryOtherScreenOnlyOverTheStars)
{
    // All the screens are constructed before the first is shown, then stacked one over another.
    const std::pair<Context*, bool> cases[] = {{new ContextMainWithCareer(), true},
                                               {new ContextOptions(), false},
                                               {new ContextSound(), false},
                                               {new ContextKeyRedefine(1), false},
                                               {new ContextHighScoreOptions(), false},
                                               {new ContextCredits(), false},
                                               {new ContextHighScores(), false},
                                               {new ContextCareerTable(), false},
                                               {new ContextFlyMission(), false}};
    int index = 0;
    for (const auto& [screen, snow] : cases) {
        show(screen);
        EXPECT_EQ(screen->background, static_cast<VyrBase*>(global->menuBackground)) << index;
        // The casts bring the pointers to one type. A screen without snow must have no foreground
        // at all, and the index in the message tells which case failed.
        EXPECT_EQ(screen->foreground, snow ? static_cast<VyrBase*>(global->snow) : nullptr) << index;
        ++index;
    }
}
