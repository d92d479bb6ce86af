#pragma once
#include <array>

#include "enemies/BossJellyfish.h"

class BossJellyfishTentacle;

// The jellyfish boss's fight, looping until it dies: it comes up from below to its station and sways, fans its
// tentacles and fires four volleys of straight bolts, leaves upwards while a swarm of small jellyfish crosses the
// view, sweeps across the view itself, comes back to its other station, curls its tentacles and fires eight
// volleys of spread bolts, and leaves upwards again.
class BossJellyfishA : public BossJellyfish {
    VYR_CLASS(BossJellyfishA)
public:
    static constexpr int32_t kTentacles = 4;
    static constexpr int32_t kSwarm = 8;

    BossJellyfishA();

    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;

    BossJellyfishTentacle* tentacle(size_t i) const;

    V3 stationA;
    V3 stationB;
    std::array<ObjectLink, kTentacles> tentacles{ObjectLink{this}, ObjectLink{this}, ObjectLink{this},
                                                 ObjectLink{this}};
    // The volleys fired in the current attack state.
    int32_t volleyCount = 0;

private:
    void comeToStation(const V3& from, const V3& fromTangent, const V3& station, const V3& stationTangent);
    // The tentacles reach out (ends and end angles in tentacle order) and the engine revs up before the volleys.
    void raiseTentacles(const std::array<V3, kTentacles>& ends, const std::array<float, kTentacles>& angles,
                        int32_t volleys);
    // Tentacles to rest, the boss leaves upwards from the station, the engine calms; then `next` after the delay.
    void leaveUpwards(const V3& station, int32_t next, double delay);
    void swarm();
    // Counts a volley, schedules the next (or `next` after the last) and fires it from the server.
    void volley(int32_t volleys, double spacing, int32_t next, int32_t spread);
    void restTentacles();
    void setEnginePitch(float ratio);
};
