#pragma once
#include <vector>

#include "app/GameGlobal.h"
#include "app/Loader.h"
#include "scene/Context.h"
#include "scene/ContextManager.h"
#include "scene/VyrEngine.h"
#include "support/FakeTimeSource.h"

// The program's global object with the generated data, loaded by its own loader frame by frame on a fake clock.
namespace programData {

// One engine frame of the screen stack, `seconds` later.
inline void screenFrame(FakeTimeSource::State& clock, double seconds)
{
    clock.seconds += seconds;
    vyrEngine()->frame(global->contextManager);
}

// Ends every screen on the stack and lets the stack pop them; deletes those that the stack keeps.
inline void clearScreens(FakeTimeSource::State& clock, double seconds)
{
    ContextManager* manager = global->contextManager;
    std::vector<Context*> kept;
    for (BasicLink* s = manager->firstChild; s; s = s->next) {
        auto* screen = static_cast<Context*>(s);
        screen->finished = true;
        if (!screen->deleteWhenFinished) {
            kept.push_back(screen);
        }
    }
    screenFrame(clock, seconds);
    for (Context* screen : kept) {
        delete screen;
    }
    manager->bQuit = false;
}

// Makes the global object, runs the loader to its end and clears the start-up screens away; false when the
// loader did not finish.
inline bool launch(FakeTimeSource::State& clock, double seconds)
{
    GameGlobal::launch();
    auto* loader = dynamic_cast<Loader*>(global->contextManager->lastChild);
    for (int i = 0; loader && i < 200 && !loader->finished; ++i) {
        screenFrame(clock, seconds);
    }
    if (!loader || !loader->finished) {
        return false;
    }
    clearScreens(clock, seconds);
    return true;
}

}  // namespace programData
