#pragma once
#include <cstdint>

#include "base/LevelObjectLink.h"
#include "core/InterpolatedValue.h"
#include "objects/EnemyDamageStage.h"

class Texture;

// An underwater enemy of a level, bound to the level object that placed it (which may mirror its hull). Every
// 10 seconds it fires a burst of three torpedoes one second apart, rocking back after each launch; its sprite
// shows two damage stages and in the second it sways.
class Submarine : public EnemyDamageStage {
    VYR_CLASS(Submarine)
public:
    static constexpr int32_t kHealth = 4500;
    static constexpr float kTorpedoSpeed = 100.0f;

    Submarine();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    // Replicated call: the submarine is bound to the level object with the editor identity.
    void construct(int32_t editorUID);
    virtual void local_constructSubmarine(int32_t editorUID);

    // Whether the level object mirrors the hull (not when the object is missing).
    bool isFlipped() const;
    // The hull's angle where the game is shown: the heading, rocked after a launch and swaying in the second
    // stage.
    float shownAngle(float heading, double time) const;

    Texture* sheet = nullptr;
    LevelObjectLink editorObject{this, LevelObjectLink::LISTED};
    // Runs from 1 to 0 over the second after each launch.
    InterpolatedValue recoil{InterpolationCurve::Linear, 1.0f, false};
};
