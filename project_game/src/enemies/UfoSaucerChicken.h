#pragma once
#include "enemies/UfoSaucer.h"

// A saucer flown by a chicken whose crest shows over the dome: it drops eggs aimed at a random player, and its
// pilot falls out as a live chicken when it dies.
class UfoSaucerChicken : public UfoSaucer {
    VYR_CLASS(UfoSaucerChicken)
public:
    UfoSaucerChicken();

    void tick(double time, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;

    Renderable topSprite;

private:
    void server_dropEgg(const V3& from);
};
