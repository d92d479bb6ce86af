#pragma once
#include "enemies/BossSpecialForces.h"

// The special-forces boss's fight: it comes down from above into the upper half of the view, then loops a
// warning ring, a volley of grenades, a flight to a random point, a shake, a pair of knives thrown at a player
// and another flight, until it dies.
class BossSpecialForcesA : public BossSpecialForces {
    VYR_CLASS(BossSpecialForcesA)
public:
    enum ForcesState : int32_t {
        ENTER = 1,
        FLY_TO_SHAKE = 2,
        WARN = 3,
        GRENADES = 4,
        FLY_TO_WARN = 5,
        SHAKE = 6,
        KNIVES = 7
    };
    enum Attack : int32_t { ATTACK_WARNING = 0, ATTACK_GRENADES = 1, ATTACK_SHAKE = 2, ATTACK_KNIVES = 3 };
    static constexpr int32_t kGrenades = 4;
    // The two knives fly this far to either side of the boss's position.
    static constexpr float kKnifeSpacing = 25;

    BossSpecialForcesA();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

    float knifeSpeed = 150;

protected:
    // The numbers of the single fight; the two-boss wave's variant sets its own.
    void setStrength(int32_t health, int32_t worth, float newKnifeSpeed);

private:
    void enter();
    void warn(const V3& from);
    void throwGrenades(const V3& from);
    void shake(const V3& from);
    void throwKnives(const V3& from);
};
