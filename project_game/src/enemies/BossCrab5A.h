#pragma once
#include <array>

#include "core/ObjectLink.h"
#include "enemies/BossCrab5.h"

// The crab boss's fight: it glides in from above and loops slowly near the top of the view; its four tentacles
// throw energy balls at the players for 22 s, then it charges a golden force field for 4 s, and so on.
class BossCrab5A : public BossCrab5 {
    VYR_CLASS(BossCrab5A)
public:
    enum CrabState : int32_t { THROWING = 1, FORCE_FIELD = 2 };
    static constexpr int32_t kTentacles = 4;

    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;

    std::array<ObjectLink, kTentacles> tentacles{ObjectLink(this), ObjectLink(this), ObjectLink(this),
                                                 ObjectLink(this)};

private:
    void makeTentacles();
    void setOutOnItsLoop();
    // The server's golden force field around the boss.
    void raiseForceField();
};
