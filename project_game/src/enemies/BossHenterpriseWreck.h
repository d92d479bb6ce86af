#pragma once
#include "enemies/BossHenterprise.h"

// The burning wreck a beaten ship boss leaves. The retreating wreck (first and second meetings) announces the
// retreat, fades the music and keeps blasting along its lower hull while it drifts out of the view; the final
// wreck stays where the ship died, blasts ever faster for 13 seconds and ends in one screen-filling blast.
// Hits do it no harm (its health stays 0) and it adds nothing to the wave's counts, but it keeps the wave open
// until it is gone.
class BossHenterpriseWreck : public BossHenterprise {
    VYR_CLASS(BossHenterpriseWreck)
public:
    enum WreckState : int32_t { WRECK_SPARKS = 1, WRECK_BURNING = 2, WRECK_BLOWN_UP = 3 };

    BossHenterpriseWreck();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;

    // Replicated call: the facing of the ship and the form of the wreck.
    void construct(float angle, bool isFinal);
    virtual void local_constructWreck(float angle, bool isFinal);

    // One blast at p towards d, where the game is shown; r sizes it (0..1, larger for the final blast) and k
    // scales its times.
    void blast(SessionScene::Group SessionScene::*group, const V3& p, float d, float r, float k);

    // The game time of the next hull blast (clients only).
    double nextBlastTime = 0;
    bool finalWreck = false;

private:
    void hullBlast(double time);
    void rimSparks();
    void finalBlast();
};
