#pragma once
#include "enemies/UfoSaucer.h"

// A saucer flown by an alien. It attacks only when its navigation asks: a warning beam down the screen
// (attack -1), then the blue tapered beam itself (attack 0). Nothing bails out.
class UfoSaucerAlien : public UfoSaucer {
    VYR_CLASS(UfoSaucerAlien)
public:
    enum AttackType : int32_t { ATTACK_WARNING = -1, ATTACK_BEAM = 0 };

    UfoSaucerAlien();

    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

private:
    // Every peer: the blue tapered beam bullet, anchored to the saucer.
    void fireBeam(const V3& from);
};
