/*
 * Runs the engine from a command line that fixes the frame length and names an input script, then
 * checks what reached a screen and its button. The set-up writes the script, parses the options
 * and only after that creates the engine, the graphics and the stack. The engine's frame() then
 * plays the script, ticks the screen, which notes keys, characters and ended contacts, and
 * delivers focus events to the button. The test compares those notes with the script.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/Context.h"
#include "scene/ContextManager.h"
#include "core/EngineFixture.h"
#include "core/Event.h"
#include "media/MemoryIniFile.h"
#include "core/RunOptions.h"
#include "core/TimeKeeper.h"
#include "media/TouchRecord.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

namespace {

// A button in virtual-screen units that records the focus events it receives.
class Button : public VyrBase {
public:
    bool isMouseInside() override
    {
        const V3 p = vyr->pInput->pointerPos;
        return p.x >= 50 && p.x <= 150 && p.y >= 50 && p.y <= 150;
    }
    bool handleEvent(Event& e) override
    {
        codes.push_back(e.code);
        return true;
    }
    std::vector<int> codes;
};

// A screen that reads the input as game screens do: pressed codes, typed characters, finished contacts.
class ScriptedScreen : public Context {
public:
    // The member initialiser of button has run before this body, so the pointer is valid here.
    ScriptedScreen() { addChild(button); }

    void tickContents(double t, double step) override
    {
        Context::tickContents(t, step);
        const VyrInput& input = *vyr->pInput;
        for (int code = 1; code < VyrInput::kCodeCount; ++code) {
            // True only in the frame of the press: code 57 goes down in frame 15 and stays down,
            // yet it is noted once.
            if (input.isKeyPressed(code)) {
                pressed.push_back({vyr->frameCounter, code});
            }
        }
        // Holds one character at a time, so the two letters of "hi" arrive in separate ticks.
        if (input.typedChar != 0) {
            typed.push_back(input.typedChar);
        }
        if (TouchRecord* contact = input.getTouch(0); contact && contact->bReleased) {
            ended.push_back({contact->bClicked, contact->bDragged});
        }
    }

    Button* button = new Button();
    std::vector<std::pair<int, int>> pressed;
    std::u16string typed;
    std::vector<std::pair<bool, bool>> ended;
};

// The number that starts a line is the frame it takes effect in, as counted by frameCounter: "5
// tap 30" is noted as frame 5, code 30.
constexpr char kScript[] =
    "# frame action\n"
    "2 move 100 100\n"
    "3 click 100 100\n"
    "5 tap 30\n"
    "6 text hi\n"
    "10 move 300 300\n"
    "11 down 300 300\n"
    "12 move 330 300\n"
    "13 up 330 300\n"
    "15 key 57 down\n"
    "20 quit\n";

class ScriptedRun : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        writeFile(folder.path / "input.txt", kScript);
        const std::string script = (folder.path / "input.txt").string();
        const char* argv[] = {"zarvok", "--fixed-step", "0.02", "--input-script", script.c_str()};
        std::vector<std::u16string> parameters;
        std::string error;
        // The options are shared state, filled before the engine is created so that they are in
        // place when it starts.
        ASSERT_TRUE(parseCommandLine(5, argv, runOptions(), parameters, error)) << error;
        new VyrEngine(nullptr, makeSteppedTimeSource());
        vyr->pUserConfig->setBool(u"VyrGraphics", u"bFullScreen", false);
        vyr->pUserConfig->setInt(u"VyrGraphics", u"videoModeWidth", 800);
        vyr->pVyrGraphics = new VyrGraphics();
        manager = new ContextManager();
        screen = new ScriptedScreen();
        manager->push(screen);
    }

    void TearDown() override
    {
        // The stack only detaches this screen, which is not marked deleteWhenFinished, so the
        // fixture deletes it next, while the graphics still exist.
        delete manager;
        delete screen;
        delete vyr->pVyrGraphics;
        vyr->pVyrGraphics = nullptr;
        // The run options outlive the engine, so a step or script left in them would carry over
        // into later tests.
        runOptions().fixedStep = 0;
        runOptions().inputScript.clear();
        EngineFixture::TearDown();
    }

    ContextManager* manager = nullptr;
    ScriptedScreen* screen = nullptr;
};

TEST_F(ScriptedRun, KeysCharactersMovesAndClicksReachTheScreen)
{
    const double start = vyr->pTimeKeeper->getTime();
    int frames = 0;
    // The script asks to quit in frame 20; the bound of 100 ends the loop if that request does not
    // come.
    while (!vyr->pInput->isScriptQuitRequested() && frames < 100) {
        vyrEngine()->frame(manager);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    // Every frame lasted the fixed step; a context sees the previous frame's duration.
    EXPECT_NEAR(vyr->pTimeKeeper->getTime() - start, 20 * 0.02, 1e-6);
    EXPECT_NEAR(screen->time, 19 * 0.02, 1e-6);

    EXPECT_EQ(screen->pressed, (std::vector<std::pair<int, int>>{{5, 30}, {15, 57}}));
    EXPECT_EQ(screen->typed, u"hi");
    // The click on the button, then the drag elsewhere.
    EXPECT_EQ(screen->ended, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    // Focus on the press, the click, the key and two characters, the pointer leaving, the press elsewhere.
    EXPECT_EQ(screen->button->codes, (std::vector<int>{3, 4, 6, 6, 6, 7, 2}));
    EXPECT_EQ(vyr->pInput->pointerPos, V3(330, 300, 0));
    EXPECT_NEAR(screen->mousePosition.x, 330 - 400, 1e-3);
}

}  // namespace
