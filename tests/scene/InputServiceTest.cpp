/*
 * Feeds mouse, touch, key, controller and character input to the engine's input object and checks
 * what it reports. Handlers such as onMouseButton, onTouch and setScriptedCode take the input as
 * it arrives, and poll() turns it into the pressed, down and released state of one frame. Most
 * tests therefore deliver input, call the fixture's poll() and then read, and a state that lasts
 * one frame must be read before the next poll. Controller state is written straight into the raw
 * fields and read without a poll.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/EngineFixture.h"
#include "core/Logger.h"
#include "core/TextUtils.h"
#include "language/GameTexts.h"
#include "media/Language.h"
#include "media/MemoryIniFile.h"
#include "media/TouchRecord.h"
#include "media/VyrInput.h"
#include "platform/input/KeyCodes.h"
#include "scene/VyrEngine.h"
#include "support/EngineFrame.h"
#include "support/TempFolder.h"

namespace {

class InputService : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The input object is taken from the engine, so the engine has to be started first.
        start();
        input = vyr->pInput;
    }

    // One ticking frame's input step, with the given frame duration behind it.
    void poll(double frameDuration = 0.02)
    {
        // Time has to pass before the poll, since key repeat is measured by it; the duration is in
        // seconds.
        passEngineFrame(frameDuration);
        ++vyr->frameCounter;
        input->poll();
    }

    VyrInput* input = nullptr;
};

TEST_F(InputService, ClickBetweenPollsShowsPressedThenReleasedThenIsGone)
{
    // Press and release both arrive before the first poll. They are spread over two frames, so a
    // click shorter than a frame is still seen as pressed.
    input->onMouseButton(100, 100, 0, true);
    input->onMouseButton(100, 100, 0, false);
    // The service starts in touch mode; the button event switches it to mouse mode at once,
    // without a poll.
    EXPECT_EQ(input->inputMode, VyrInput::MODE_MOUSE);

    poll();
    ASSERT_NE(input->getTouch(0), nullptr);
    EXPECT_TRUE(input->isTouchPressed(0));
    EXPECT_TRUE(input->isTouchDown(0));
    EXPECT_FALSE(input->isTouchReleased(0));
    EXPECT_TRUE(input->mouseButtons[0]);

    // The released record stays for exactly this frame, so that bClicked can be read, and the
    // third poll removes it.
    poll();
    EXPECT_TRUE(input->isTouchReleased(0));
    EXPECT_TRUE(input->getTouch(0)->bClicked);
    EXPECT_FALSE(input->isTouchDown(0));
    EXPECT_FALSE(input->mouseButtons[0]);

    poll();
    EXPECT_EQ(input->getTouch(0), nullptr);
    EXPECT_FALSE(input->isAnyPointerPressed());
}

TEST_F(InputService, MovingMoreThanTwentyPixelsIsADrag)
{
    // The limit belongs to the click: 20 pixels still click, 21 make a drag.
    const std::pair<int, bool> cases[] = {{20, true}, {21, false}};
    for (auto [distance, clicks] : cases) {
        input->onMouseButton(100, 100, 0, true);
        poll();
        poll();
        input->onMouseMove(100 + distance, 100);
        poll();
        input->onMouseButton(100 + distance, 100, 0, false);
        poll();
        ASSERT_TRUE(input->isTouchReleased(0)) << distance;
        EXPECT_EQ(input->getTouch(0)->bClicked, clicks) << distance;
        EXPECT_EQ(input->getTouch(0)->bDragged, !clicks) << distance;
        // One more poll removes the released record, so the next distance starts without a
        // contact.
        poll();
    }
}

TEST_F(InputService, ReleasingAnyButtonEndsTheLeftButtonRecord)
{
    input->onMouseButton(50, 50, 0, true);
    poll();
    input->onMouseButton(50, 50, 1, true);
    poll();
    EXPECT_TRUE(input->isTouchDown(0));
    EXPECT_TRUE(input->mouseButtons[1]);
    // Button 0 gets no release event of its own; the release of button 1 alone ends touch 0.
    input->onMouseButton(50, 50, 1, false);
    poll();
    EXPECT_TRUE(input->isTouchReleased(0));
    const auto events = input->mouseButtonEvents;
    input->onMouseButton(50, 50, 7, true);  // buttons above 3 are ignored
    input->onMouseButton(50, 50, 7, false);
    EXPECT_EQ(input->mouseButtonEvents, events);
}

TEST_F(InputService, LowerCodeWinsThenRepeatsAfterTheDelayAndAtTheRate)
{
    // The times are powers of two, so the sums of the frame times are exact and no repeat slips by
    // a frame through rounding.
    input->repeatDelay = 0.25;
    input->repeatRate = 0.125;
    input->setScriptedCode(KeyCode::Down, true);
    // Return is set second and still wins: the code decides, not the order of the events.
    input->setScriptedCode(KeyCode::Return, true);
    poll();
    EXPECT_EQ(input->getKeyWithRepeat(), KeyCode::Return);

    // Frames of 1/16 s: the first repeat 0.25 s after the press, then every 0.125 s.
    std::vector<int> repeatedAt;
    for (int frame = 1; frame <= 9; ++frame) {
        poll(0.0625);
        if (input->getKeyWithRepeat() == KeyCode::Return) {
            repeatedAt.push_back(frame);
        }
    }
    // Four frames of 0.0625 s reach the delay of 0.25 s, and every two frames after that reach the
    // rate of 0.125 s. Frame 9 falls between two repeats.
    EXPECT_EQ(repeatedAt, (std::vector<int>{4, 6, 8}));
    input->setScriptedCode(KeyCode::Return, false);
    poll(0.0625);
    // Down is still held, but it does not step in as a new press when Return goes up.
    EXPECT_EQ(input->getKeyWithRepeat(), 0);
}

TEST_F(InputService, ModifierCombinations)
{
    using namespace KeyCode;
    // The combination is a number from a list, not a set of bits: Shift is 1 and Ctrl is 2, but
    // both together are 5, while 3 means Alt alone. Left and right keys count alike.
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, 0},
        {{RightShift}, 1},
        {{LeftCtrl}, 2},
        {{RightAlt}, 3},
        {{RightCtrl, LeftAlt}, 4},
        {{LeftCtrl, LeftShift}, 5},
        {{LeftAlt, RightShift}, 6},
        {{LeftCtrl, LeftAlt, LeftShift}, 7},
    };
    for (const auto& [keys, combination] : cases) {
        for (int code : keys) {
            input->setScriptedCode(code, true);
        }
        poll();
        EXPECT_EQ(input->modifiers, combination);
        // No poll follows the release, so the next poll sees these keys go up together with the
        // next case's keys going down.
        for (int code : keys) {
            input->setScriptedCode(code, false);
        }
    }
    input->setScriptedCode(KeyCode::LeftCtrl, true);
    input->setScriptedCode(45, true);
    poll();
    EXPECT_TRUE(input->isKeyPressedWithModifiers(45, 2));
    // The combination must match exactly, so a held Ctrl makes the test for no modifiers fail.
    EXPECT_FALSE(input->isKeyPressedWithModifiers(45, 0));
    poll();
    EXPECT_FALSE(input->isKeyPressed(45));
    EXPECT_TRUE(input->isKeyDownWithModifiers(45, 2));
}

// A key's edges between two polls: pressed when it went down, released when it came up, neither while it stays.
TEST_F(InputService, KeyEdgesBetweenPolls)
{
    struct Step {
        bool down;
        bool pressed;
        bool released;
    };
    const Step steps[] = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (const Step& step : steps) {
        input->setScriptedCode(45, step.down);
        poll();
        EXPECT_EQ(input->isKeyPressed(45), step.pressed);
        EXPECT_EQ(input->isKeyReleased(45), step.released);
    }
}

TEST_F(InputService, StickDeadZoneAndHats)
{
    input->numJoysticks = 1;
    input->joystickDeadZone = 0.2;
    // The range beyond the dead zone is stretched to 0..1: raw 600 of 1000 gives (0.6 - 0.2) / (1
    // - 0.2) = 0.5, and raw 200 lies on the edge and gives 0.
    const std::pair<int, float> sticks[] = {{200, 0.0f}, {600, 0.5f}, {1000, 1.0f}, {-600, -0.5f}};
    for (auto [raw, expected] : sticks) {
        input->joystickState[0].lX = raw;
        input->joystickState[0].lY = -raw;  // y grows downward in the raw state
        EXPECT_NEAR(input->getJoystickAxes(0).x, expected, 1e-6) << raw;
        EXPECT_NEAR(input->getJoystickAxes(0).y, expected, 1e-6) << raw;
    }
    // A dead zone of 1 leaves a range of 1 - 1 = 0 to divide by; the result must be a zero vector
    // although the stick is still at -600.
    input->joystickDeadZone = 1;
    EXPECT_EQ(input->getJoystickAxes(0), V3());

    input->joystickDeadZone = 0.2;
    input->joystickState[0].lX = 0;
    // Hat angles are hundredths of a degree, clockwise from up. 33100 counts as straight up
    // although 331 degrees is closer to 315 than to 360, so the angle is not rounded to the
    // nearest eighth. A diagonal has 1 in both parts, and both 65535 and 0xFFFFFFFF mean centred.
    const std::pair<uint32_t, V3> hats[] = {
        {4500, {1, 1, 0}}, {33100, {0, 1, 0}}, {65535, {0, 0, 0}}, {0xFFFFFFFF, {0, 0, 0}}, {18000, {0, -1, 0}},
        {27000, {-1, 0, 0}},
    };
    for (auto [pov, expected] : hats) {
        input->joystickState[0].pov[0] = pov;
        EXPECT_EQ(input->getJoystickHat(0), expected) << pov;
    }
    // Stick and hat pushed up together still make a direction of at most 1.
    input->joystickState[0].pov[0] = 0;
    input->joystickState[0].lY = -1000;
    EXPECT_EQ(input->getJoystickDirection(0), V3(0, 1, 0));
    // Only one controller is counted, so index 1 answers with a zero vector.
    EXPECT_EQ(input->getJoystickDirection(1), V3());
}

TEST_F(InputService, PointerPositionInMouseAndTouchMode)
{
    // Touch mode without a contact: the pointer stays where it is.
    EXPECT_EQ(input->inputMode, VyrInput::MODE_TOUCH);
    // The pointer starts in the middle of the 800 by 480 virtual screen.
    EXPECT_EQ(input->pointerPos, V3(400, 240, 0));
    poll();
    EXPECT_EQ(input->pointerPos, V3(400, 240, 0));
    EXPECT_EQ(input->pointerDelta, V3());

    // The window is the virtual screen with y down; beyond its edges the pointer stays on the edge.
    input->onMouseMove(100, 80);
    poll();
    EXPECT_EQ(input->pointerPos, V3(100, 400, 0));
    // Window y 80 becomes 480 - 80 = 400, so the pointer moved by 100 - 400 = -300 and 400 - 240 =
    // 160.
    EXPECT_EQ(input->pointerDelta, V3(-300, 160, 0));
    input->onMouseMove(900, -50);
    poll();
    // Window y -50 would be 530 and x would be 900; both are held at the edge.
    EXPECT_EQ(input->pointerPos, V3(800, 480, 0));

    // A touch takes the pointer back to touch mode, following the first contact.
    input->onTouch(200, 240, 7, InputEventSink::TouchPhase::Down);
    EXPECT_EQ(input->inputMode, VyrInput::MODE_TOUCH);
    poll();
    EXPECT_EQ(input->pointerPos, V3(200, 240, 0));
    input->onTouch(210, 240, 7, InputEventSink::TouchPhase::Move);
    poll();
    EXPECT_NEAR(input->pointerDelta.x, 10, 1e-3);
    // findTouch looks up the contact number given by the event, getTouch the position in the list;
    // here both lead to the same record.
    EXPECT_EQ(input->findTouch(7), input->getTouch(0));
    input->onTouch(210, 240, 7, InputEventSink::TouchPhase::Up);
    input->onTouch(0, 0, 99, InputEventSink::TouchPhase::Up);  // unknown contact: nothing happens
    poll();
    EXPECT_TRUE(input->isTouchReleased(0));
    // In its release frame the contact can still be reached by index but no longer by its number.
    EXPECT_EQ(input->findTouch(7), nullptr);
}

TEST_F(InputService, APointerPutByTheGameMovesTheMouseToThePixelItLiesIn)
{
    input->setInputMode(VyrInput::MODE_MOUSE);
    input->setMousePosition(100.7f, 50.6f, 0);
    // The fraction is cut off after y is turned over: 480 - 50.6 = 429.4 gives 429.
    EXPECT_EQ(input->rawMouseX, 100);
    EXPECT_EQ(input->rawMouseY, 429);
}

TEST_F(InputService, SettingTheSameModeDoesNothing)
{
    const size_t before = log().size();
    input->setInputMode(VyrInput::MODE_TOUCH);
    // A real change of mode writes a log line, so an unchanged log size shows that the call
    // returned early.
    EXPECT_EQ(log().size(), before);
    input->setInputMode(VyrInput::MODE_MOUSE);
    EXPECT_NE(log().find("VyrInput::setInputMode(): Setting input mode to 1"), std::string::npos);
}

TEST_F(InputService, FindingNoControllerIsLoggedAsPartOfTheServicesStart)
{
    EXPECT_NE(log().find("VyrInput::VyrInput(): Did not find any joysticks."), std::string::npos);
}

TEST_F(InputService, AControllerBeyondTheFourthIsLoggedAndLeftOut)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    constexpr int kAttached = 5;
    for (int i = 0; i < kAttached; ++i) {
        ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0), 0) << SDL_GetError();
    }
    {
        // The fixture's input object was built before the pads were attached, so a second one is
        // built here to enumerate them.
        VyrInput counted;
        EXPECT_EQ(counted.numJoysticks, 4);
    }
    // Detaching moves later devices down by one index, so counting down from 4 keeps the remaining
    // indices valid.
    for (int i = kAttached - 1; i >= 0; --i) {
        SDL_JoystickDetachVirtual(i);
    }
    // The plug and unplug notices of the virtual pads are not for the tests that follow.
    SDL_FlushEvents(SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED);
    SDL_FlushEvents(SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMAPPED);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);

    // Read from the log file itself; the local name hides the fixture's log() from here on.
    const std::string log = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    const std::string label = "VyrInput::enumerateCallback(): ";
    int used = 0;
    for (size_t at = log.find(label + "Using '"); at != std::string::npos; at = log.find(label + "Using '", at + 1)) {
        ++used;
    }
    EXPECT_EQ(used, 4);
    // The search starts at the last controller taken into use, so the next enumeration found is
    // that of the fifth.
    const size_t fifth = log.find(label + "Enumerating joystick: ", log.rfind(label + "Using '"));
    ASSERT_NE(fifth, std::string::npos);
    const size_t tooMany = log.find(label + "Too many joysticks.");
    ASSERT_NE(tooMany, std::string::npos);
    EXPECT_GT(tooMany, fifth) << "the fifth controller is enumerated, then refused";
    // The first match includes the label and the last one does not, so they are the same entry
    // when they differ by the label's length.
    EXPECT_EQ(log.rfind("Too many joysticks."), tooMany + label.size()) << "logged once";
    // Controllers are numbered from 0, so number 4 would be the fifth.
    EXPECT_EQ(log.find("as joystick 4."), std::string::npos);
}

TEST_F(InputService, LosingTheFocusDropsEveryContact)
{
    input->onTouch(10, 10, 1, InputEventSink::TouchPhase::Down);
    input->onTouch(20, 20, 2, InputEventSink::TouchPhase::Down);
    input->onMouseButton(10, 10, 1, true);
    poll();
    // The second mouse button adds no contact, so only the two touches are counted.
    EXPECT_EQ(input->pointers.countChildren(), 2);
    // The contacts and the button go with the mode change itself, before any poll.
    vyrEngine()->changeVYRmode(Vyr::MODE_PAUSED);
    EXPECT_EQ(input->pointers.countChildren(), 0);
    EXPECT_FALSE(input->mouseButtons[1]);
    vyrEngine()->changeVYRmode(Vyr::MODE_OK);
    poll();
    // No release events were ever sent, and still the old contacts do not come back after the
    // pause.
    EXPECT_EQ(input->getTouch(0), nullptr);
}

TEST_F(InputService, SynthesizedClickAtThePointer)
{
    // One call stands for press and release, and runs through the same three frames as a real
    // click at the current pointer position.
    input->synthesizeClick();
    poll();
    ASSERT_TRUE(input->isTouchPressed(0));
    EXPECT_EQ(input->getTouch(0)->logicalPos, V3(400, 240, 0));
    poll();
    EXPECT_TRUE(input->isTouchReleased(0));
    EXPECT_TRUE(input->getTouch(0)->bClicked);
    poll();
    EXPECT_EQ(input->getTouch(0), nullptr);
}

TEST_F(InputService, ConfigurationKeysAreWrittenWithDefaults)
{
    MemoryIniFile& c = *vyr->pUserConfig;
    EXPECT_TRUE(c.getBool(u"VyrInput", u"bTrackKeyboard"));
    EXPECT_TRUE(c.getBool(u"VyrInput", u"bTrackJoystick"));
    EXPECT_DOUBLE_EQ(c.getDouble(u"VyrInput", u"joystickDeadZone"), 0.2);
    EXPECT_DOUBLE_EQ(c.getDouble(u"VyrInput", u"repeatRate"), 0.1);
    EXPECT_DOUBLE_EQ(c.getDouble(u"VyrInput", u"repeatDelay"), 0.25);
    // The label counts from 1, so index 3 is shown as controller 4.
    EXPECT_EQ(input->joystickNames[3], u"(4) --");
}

TEST_F(InputService, TheLanguageNamesTheInputCodes)
{
    EXPECT_EQ(input->keyNames[1], u"");
    Language language(gameTexts());
    // The names reach the engine's input object through this call, although the Language is a
    // local object that is not handed to the engine here.
    language.setLanguage(0);
    EXPECT_EQ(input->keyNames[1], u"Esc");
    EXPECT_EQ(input->keyNames, language.keyNames);
}

}  // namespace

// Characters typed faster than the frames come all reach the next frame, in the order typed; none is lost, and
// the frame's typed character is the first of them.
TEST_F(InputService, CharactersTypedBetweenTwoFramesAllReachTheNextFrameInOrder)
{
    // No poll comes between the characters, so all four, the space included, wait for the same
    // frame.
    for (char16_t c : std::u16string(u"Av a")) {
        input->onCharacter(c);
    }
    poll();
    EXPECT_EQ(input->typedText, u"Av a");
    EXPECT_EQ(input->typedChar, u'A');
}
