#pragma once
#include "base/GameObject.h"
#include "objects/NavigationHost.h"
#include "objects/Navigator.h"
#include "base/ReplicatedCall.h"

// A game object moved by a navigator, as enemies are: its replicated set-up makes the navigator (a child,
// so the object's tick ticks it) on every peer, and every tick takes the navigator's pose.
class TestMover : public GameObject, public NavigationHost {
    VYR_CLASS(TestMover)
public:
    void construct();
    void local_construct();
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    Navigator* getNavigator() const override { return navigator; }

    Navigator* navigator = nullptr;
};

GAME_CALL(RPCTestMoverConstruct, &TestMover::local_construct);
