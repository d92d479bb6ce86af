#pragma once
#include <cstdint>
#include <vector>

#include "net/RPC.h"
#include "base/GameObject.h"

// A game object for tests: its replicated set-up gives it one circle per radius (offsets along x, 10 apart) and
// enters them in the enemy or the player circle list; every peer counts the crashes and the damage it sees.
class TestCraft : public GameObject {
    VYR_CLASS(TestCraft)
public:
    struct Crash {
        int32_t own;
        int32_t other;
    };

    void construct(bool enemySide, float x, float y, int32_t circles, float radius);
    void local_construct(bool enemySide, float x, float y, int32_t circles, float radius);
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override;
    int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap, const V3& hitPosition,
                       CollisionCircle* hitCircle) override;
    void local_onStateChange() override { ++stateChanges; }

    bool enemySide = false;
    std::vector<Crash> crashes;
    int32_t damageTaken = 0;
    V3 lastHitAt;
    int32_t stateChanges = 0;
};

class RPCTestCraftConstruct : public RPC {
    VYR_CLASS(RPCTestCraftConstruct)
public:
    // The most circles a craft is made with: a peer's count beyond it fails the call.
    static constexpr int32_t kMostCircles = 16;
    explicit RPCTestCraftConstruct(TestCraft* target = nullptr, bool enemySide = false, float x = 0, float y = 0,
                                   int32_t circles = 0, float radius = 0)
        : RPC(true, true, false, target), enemySide(enemySide), x(x), y(y), circles(circles), radius(radius)
    {
    }
    void doArgs(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &TestCraft::classRecord; }
    void run() override { static_cast<TestCraft*>(target)->local_construct(enemySide, x, y, circles, radius); }

    bool enemySide;
    float x;
    float y;
    int32_t circles;
    float radius;
};
