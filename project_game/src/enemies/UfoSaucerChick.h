#pragma once
#include "enemies/UfoSaucer.h"

// A saucer flown by a chick: it fires two bolts against the starfield's travel on its own timer, and its
// pilot falls out as a live chick when it dies.
class UfoSaucerChick : public UfoSaucer {
    VYR_CLASS(UfoSaucerChick)
public:
    UfoSaucerChick();

    void local_construct() override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;

    // What the chick and the chicken saucers share: damage kinds, attack timer and drop table.
    static void setPilotTraits(Enemy& saucer);
};
