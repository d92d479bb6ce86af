#pragma once
#include <string>
#include <vector>

#include "gfx/RenderTestEngine.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/ContextManager.h"
#include "scene/FocusManager.h"
#include "support/EngineFrame.h"

// A screen that writes its activations, deactivations and ticks into a shared journal.
class JournalScreen : public Context {
public:
    JournalScreen(std::string screenName, std::vector<std::string>& j) : name(std::move(screenName)), journal(j) {}

    void onActivate(bool firstTime) override { journal.push_back(name + (firstTime ? " first" : " again")); }
    void onDeactivate(bool removed) override { journal.push_back(name + (removed ? " removed" : " covered")); }
    void tickContents(double t, double step) override
    {
        ++ticks;
        Context::tickContents(t, step);
    }

    std::string name;
    std::vector<std::string>& journal;
    int ticks = 0;
};

// An engine with graphics on the null device, a screen stack, and frames whose duration the test sets.
class ScreenFixture : public RenderTestEngine {
protected:
    void SetUp() override
    {
        RenderTestEngine::SetUp();
        startGraphics(false);
        manager = new ContextManager();
    }

    void deleteBeforeGraphics() override
    {
        delete manager;
        for (Context* screen : owned) {
            delete screen;
        }
    }

    // A screen the test owns (deleted at the end unless the stack deletes it).
    JournalScreen* makeScreen(const std::string& name)
    {
        auto* screen = new JournalScreen(name, journal);
        owned.push_back(screen);
        return screen;
    }

    // The frame timer says the last frame lasted `seconds`.
    void setFrameDuration(double seconds) { passEngineFrame(seconds); }

    // One ticking frame as the engine runs it: input, the stack, the focus pass.
    void frame(double seconds = 0.0625)
    {
        setFrameDuration(seconds);
        ++vyr->frameCounter;
        vyr->pInput->poll();
        manager->doTick(0, 0);
        vyr->pFocusManager->update(manager);
    }

    ContextManager* manager = nullptr;
    std::vector<Context*> owned;
    std::vector<std::string> journal;
};
