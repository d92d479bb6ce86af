#pragma once
#include <cstdint>
#include <vector>

#include "objects/Enemy.h"

// An enemy for tests: one circle of radius 10 at its centre, moved by its navigator once it was given commands;
// every peer records the reactions it runs.
class TestEnemy : public Enemy {
    VYR_CLASS(TestEnemy)
public:
    static constexpr float kRadius = 10;

    void local_construct() override;
    void tick(double time, double dt) override;
    using Enemy::server_offerKey;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition) override;
    void local_vanish() override { ++vanishes; }
    void local_attack(const V3& from, int32_t parameter) override;

    std::vector<bool> damageReactions;
    int32_t zeroDamageReactions = 0;
    int32_t vanishes = 0;
    std::vector<double> attackTimes;
    std::vector<int32_t> attackParameters;
    double now = 0;
};
