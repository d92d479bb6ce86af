#pragma once
#include "enemies/BossHenterpriseEncounter.h"

// The final meeting with the ship boss, the last wave of the campaign: it visits the top, left, bottom, right
// and top edges, one per damage stage, alternating aimed energy balls with egg pairs or bolt fans in its
// drifts and chicken swarms between them; in its last stage it loops random aim warnings and taper volleys.
// Its wreck explodes where it died.
class BossHenterpriseC : public BossHenterpriseEncounter {
    VYR_CLASS(BossHenterpriseC)
public:
    BossHenterpriseC();

    void tick(double time, double dt) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_onDeath(GameObject* attacker) override;
    void onDamageStageChanged() override;

    // The edge of the current damage stage: top, left, bottom, right, top.
    void updateFaceSigns();

    // Which timed shots the drift fires; toggled once per attack cycle (server only).
    int32_t attackMode = 0;

private:
    static const LaterMeeting kScript;
    void driftShot(double time);
};
