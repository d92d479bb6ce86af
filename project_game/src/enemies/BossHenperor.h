#pragma once
#include <array>

#include "media/Renderable.h"
#include "objects/Enemy.h"

class SpriteQuad;
class Texture;

// The body of the emperor-hen boss: a huge hen in an apron, drawn from separate parts (body, two bendable
// arms, two limbs, the apron) that all take the boss's transform, breathing in a two-second cycle that bobs
// and squashes it and swings its arms. Its rewards are the pick-ups it carries; killing it blows it apart in
// red.
class BossHenperor : public Enemy {
    VYR_CLASS(BossHenperor)
public:
    BossHenperor();
    ~BossHenperor() override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void onXformChanged() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    float bodyScale = 1.25f;
    int32_t maxHealth = 140000;
    Renderable bodyPart;
    std::array<Renderable, 2> armParts;
    std::array<Renderable, 2> limbParts;
    Texture* bodySheet = nullptr;
    Texture* apronSheet = nullptr;
    Renderable apronPart;
    float apronPhase = 0;
    // The breathing cycle, 0..1; replicated so late joiners breathe in step.
    float breathPhase = 0;

private:
    // The arms swing and the limbs turn with the breath; the breathing sounds play as it passes their marks.
    void animateParts(float oldPhase, float c, double dt);
    std::array<SpriteQuad*, 2> armStrips{};
};
