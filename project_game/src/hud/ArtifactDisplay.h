#pragma once
#include <cstdint>
#include <memory>

#include "media/Renderable.h"

class RingPulse;

// The picture of a won artifact (0..2) or of the assembled device (3) between two spinning corona rings, shown
// over the game for nine seconds: hidden for two, grown in half a second, standing for six, shrunk in half a
// second; then it removes itself. The rings follow the picture's transform, so they grow and shrink with it.
class ArtifactDisplay : public Renderable {
    VYR_CLASS(ArtifactDisplay)
public:
    static constexpr double kHiddenUntil = 2.0;
    static constexpr double kShrinkFrom = 8.5;
    static constexpr double kGone = 9.0;

    explicit ArtifactDisplay(int32_t artifact = 0);
    ~ArtifactDisplay() override;

    void tick(double time, double dt) override;
    // The two rings, then the picture.
    void render() override;
    void onXformChanged() override;

    // The picture's scale at the seconds since it was made.
    static float scaleAt(double seconds);

    std::unique_ptr<RingPulse> corona1;
    std::unique_ptr<RingPulse> corona2;
};
