#pragma once
#include <cstdint>

#include "effects/BezierPath.h"
#include "objects/Enemy.h"

// A lightning strike along a path: 0.1 s after its set-up a warning beam shows the path for a second, then the bolt
// strikes every player circle within 16 units of the path once, flashes and thunders, and the thunder is gone. It
// cannot be hurt and counts for nothing.
class Thunder : public Enemy {
    VYR_CLASS(Thunder)
public:
    enum State : int32_t { STATE_WARNING = 1, STATE_STRIKE = 2 };
    static constexpr double kSetUpDelay = 0.1;
    static constexpr double kWarningSeconds = 1.0;
    // The strike samples the path this far apart and reaches this far beyond a circle's edge.
    static constexpr float kSampleStep = 36;
    static constexpr float kStrikeMargin = 16;
    // The most points a strike samples: 4096 steps, far past the longest path a level holds.
    static constexpr float kMostSamples = 4096;

    Thunder();

    void netReplicate(Packet& packet) override;
    void local_onStateChange() override;
    void onStateChange() override { local_onStateChange(); }

    // Replicated calls. Its creators send the enemy's own construct call first.
    using Enemy::construct;
    // A level's thunder fills its path before it sends `construct`; the editor object id it
    // sends is not needed here.
    void construct(int32_t editorObjectId);
    void local_constructThunder(int32_t editorObjectId);
    // A bolt of one segment between two points with their tangents.
    void constructStrike(const V3& from, const V3& fromTangent, const V3& to, const V3& toTangent);
    void local_constructStrike(const V3& from, const V3& fromTangent, const V3& to, const V3& toTangent);

    BezierPath path;

private:
    void server_strike();
    void showStrike();
};
