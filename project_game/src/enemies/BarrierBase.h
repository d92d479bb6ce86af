#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ObjectLink.h"
#include "objects/EnemyDamageStage.h"

class Skin;
class SpriteQuad;

// What both barrier families share: an armoured obstacle that never attacks, moves only by its navigator,
// takes at most 500 from a capped hit, shows its damage stage, can be drawn bent into an arc, and may be tied
// to another object with which it vanishes (which spoils the wave's clean-sweep bonus). Its health grows with
// the planet; it counts for nothing in the wave's totals, but the wave waits for it.
class BarrierBase : public EnemyDamageStage {
    VYR_CLASS(BarrierBase)
public:
    struct Circle {
        V3 offset;
        float radius;
    };

    BarrierBase();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void local_vanish() override;
    void updateStageLook() override;

    // Replicated call: the link (or none), the health factor, the scale, the bend and the heading offset.
    void construct(VyrBase* newLink, float healthFactor, float barrierScale, float newBend, float newAngleOffset);
    virtual void local_constructBarrier(VyrBase* newLink, float healthFactor, float barrierScale, float newBend,
                                 float newAngleOffset);

    int32_t baseHealth = 0;
    // Pitch offset of the impact sound.
    float impactPitch = 0;
    // The circles each kind puts on (offsets in the barrier's frame, radii before its scale).
    std::vector<Circle> circles;
    ObjectLink link{this};
    bool vanishWithLink = false;
    // Arc angle of the drawn barrier (0: flat) and the turn added to the heading, radians.
    float bend = 0;
    float angleOffset = 0;

protected:
    // The frame that shows the current stage.
    virtual Skin* stageFrame() const = 0;
    // Places the parts drawn beside the barrier; `heading` is the rotation without the bend.
    virtual void placeParts(float) {}
    // The family's own burst when the barrier is destroyed, at `at` for a barrier of scale `s`.
    virtual void deathBurst(const V3& at, float s) = 0;

private:
    // The stage frame as a plain skin, or as a bent strip with the frame's texture.
    void showFrame(Skin* frame);

    SpriteQuad* bentSkin = nullptr;
};
