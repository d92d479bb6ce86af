#pragma once
#include "effects/ExhaustTrail.h"
#include "objects/EnemyDamageStage.h"

class Texture;

// An armoured sphere with three exhaust jets that fires three bolts 120 degrees apart, in a direction the shared
// draw picks, every 3 to 5 seconds. Its sprite shows three damage stages; a single hit takes at most 2000 when
// the hit asks for the cap.
class SphereShip5 : public EnemyDamageStage {
    VYR_CLASS(SphereShip5)
public:
    SphereShip5();

    void tick(double time, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    // Nuts, screws and panels fly off and the hull clangs: a machine's change of damage stage.
    static void showMachineStageEffects(const V3& at);
    // Ten nuts, screws and panels thrown up from a machine, where the game is shown.
    static void throwMachineDebris(const V3& at);

    Texture* sheet = nullptr;
    // The two jets at the rear corners (drawn under the body) and the one at the rear centre (drawn over it).
    ExhaustTrail sideExhaustA{10};
    ExhaustTrail sideExhaustB{10};
    ExhaustTrail centreExhaust{20};

private:
    void placeJets();
};
