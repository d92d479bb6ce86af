#pragma once
#include "enemies/BossSpecialNeeds.h"

// The special-needs boss's fight: it cries out above the view, sweeps across it twice dropping droppings, comes
// down into the upper middle, flashes a warning ring, fires a ring of droppings and then wanders between random
// points of the upper screen, dropping droppings four times a second, until it dies.
class BossSpecialNeedsA : public BossSpecialNeeds {
    VYR_CLASS(BossSpecialNeedsA)
public:
    enum NeedsState : int32_t { SWEEPS = 1, DESCEND = 2, WARN = 3, RING = 4, WANDER = 5 };
    enum Attack : int32_t { ATTACK_DROPPING = 0, ATTACK_WARNING = 1, ATTACK_RING = 2 };
    static constexpr int32_t kRingDroppings = 16;
    // Seconds between droppings while it sweeps or wanders.
    static constexpr double kDropInterval = 0.25;

    BossSpecialNeedsA();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

    // Replicated; nothing reads it.
    int32_t spareValue = 0;
    // Server: when the next dropping may fall.
    double nextDropTime = 0;

protected:
    // The numbers of the single fight; the two-boss wave's variant sets its own.
    void setStrength(int32_t health, int32_t worth);

private:
    void server_dropWhileFlying(double time);
    void server_moveOn();
    void sweep();
    void descend();
    void dropDroppings(const V3& from, int32_t count, float firstHeading, float speed);
};
