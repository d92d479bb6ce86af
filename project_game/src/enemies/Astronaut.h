#pragma once
#include <array>

#include "core/InterpolatedVector.h"
#include "media/Renderable.h"
#include "objects/EnemyDamageStage.h"

// A tough enemy in a space suit, drawn from five pieces (body, two bendable arms, two limbs) that break away
// stage by stage as it is damaged. It pulses in size, waves its arms, is knocked back by every hit and fires
// bursts of green bolts in random directions.
class Astronaut : public EnemyDamageStage {
    VYR_CLASS(Astronaut)
public:
    Astronaut();

    void tick(double time, double dt) override;
    void render() override;
    void onXformChanged() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    Renderable bodySprite;
    std::array<Renderable, 2> armSprites;
    std::array<Renderable, 2> limbSprites;
    InterpolatedVector knockback{InterpolationCurve::QuadOut, 4.0f};
    // Arm shake after a hit: 1 on a hit, falling by 2 a second.
    float wobble = 0;
    // The pulse, 0..1, one beat a second.
    float phase = 0;

private:
    // Clients: the arms bend with the pulse and shake after hits; the limbs turn with them.
    void waveArms(double time, double dt, float pulse);
    static void showSkin(Renderable& sprite, const std::u16string& frame);
};
