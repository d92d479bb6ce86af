#pragma once
#include "core/VyrBase.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"

// Shows a client-side effect: where this side shows the game (a client role, or no role; never the server
// and never the second local client of a machine) `make` creates the effect, which is appended as the last
// child of one of the current session's groups. Effects are never registered or replicated: bodies
// that run on every peer call this, and each showing peer makes its own. Returns the effect, or null where
// none was made.
template <class Make>
auto showEffect(SessionScene::Group SessionScene::*group, Make make) -> decltype(make())
{
    decltype(make()) effect = nullptr;
    whereShown([&] {
        SessionWorld* world = SessionWorld::current();
        if (world != nullptr && world->*group != nullptr) {
            effect = make();
            (world->*group)->addChild(effect);
        }
    });
    return effect;
}
