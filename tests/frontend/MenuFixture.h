#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameGlobal.h"
#include "app/Loader.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "language/GameTexts.h"
#include "media/Renderable.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/ContextManager.h"
#include "scene/VyrEngine.h"
#include "support/FakeTimeSource.h"
#include "support/ProgramData.h"
#include "support/TempFolder.h"

// The input code of the Return key.
constexpr int32_t kReturn = 28;

// The whole program's engine and global object on a fake clock, with the generated data loaded by the
// loader and the start-up screens cleared away, so a test pushes its own screens and drives them with
// scripted keys and pointer events, one frame at a time.
class MenuFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64;

    void SetUp() override
    {
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        setProgramFolderOverride(utf8ToWide(VYR_TEST_BIN_DIR));
        new VyrEngine(makeWindow(), std::make_unique<FakeTimeSource>(clock), &gameTexts());
        const bool loaded = programData::launch(clock, kFrame);
        manager = global->contextManager;
        ASSERT_TRUE(loaded) << "the loader did not finish";
    }

    // The window the engine draws into; none (the null device) here.
    virtual SDL_Window* makeWindow() { return nullptr; }

    void TearDown() override
    {
        if (manager) {
            clearStack();
        }
        delete global;
        global = nullptr;
        delete vyr;
        setUserDataBaseOverride(u"");
        setProgramFolderOverride(u"");
    }

    // Ends every screen on the stack and lets the stack pop them; deletes those that the stack keeps.
    void clearStack() { programData::clearScreens(clock, kFrame); }

    void frame(double seconds = kFrame)
    {
        clock.seconds += seconds;
        vyrEngine()->frame(manager);
    }

    template <class Screen>
    Screen* show(Screen* screen)
    {
        manager->push(screen);
        frame();
        return screen;
    }

    // Holds the code down for one frame, then lets it go in the next.
    void tap(int32_t code)
    {
        vyr->pInput->setScriptedCode(code, true);
        frame();
        vyr->pInput->setScriptedCode(code, false);
        frame();
    }

    // Moves the mouse onto a world point of the top screen.
    void pointAt(const V3& world)
    {
        const V3 w = vyr->pInput->virtualToWindow(manager->topScreen->worldToPointer(world));
        vyr->pInput->onMouseMove(static_cast<int32_t>(w.x), static_cast<int32_t>(w.y));
        frame();
    }

    void mouseButton(bool down)
    {
        VyrInput& input = *vyr->pInput;
        input.onMouseButton(input.rawMouseX, input.rawMouseY, 0, down);
        frame();
    }

    void click()
    {
        mouseButton(true);
        mouseButton(false);
    }

    // The top screen when it is of the kind, else null.
    template <class Screen>
    Screen* top() const
    {
        return dynamic_cast<Screen*>(manager->topScreen);
    }

    // Clicks the item (dx to the right of its centre) and lets the stack show what the click opened.
    void clickOn(const Renderable* item, float dx = 0)
    {
        pointAt(item->position + V3(dx, 0, 0));
        click();
        frame();
    }

    TempFolder folder;
    FakeTimeSource::State clock;
    ContextManager* manager = nullptr;
};
