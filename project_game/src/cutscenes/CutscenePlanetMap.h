#pragma once
#include <array>

#include "appdata/GameIds.h"
#include "core/InterpolatedValue.h"
#include "cutscenes/Cutscene.h"
#include "effects/BezierPath.h"

class MapRouteStrip;

// The solar-system map: the ship waits 4 s at its stop, travels 8 s along the route to the next one, drawing
// the travelled route behind it, rests, and the screen fades out at 16 s. The stops reached so far are marked
// and named.
class CutscenePlanetMap : public Cutscene {
public:
    // A stop for each planet of the campaign.
    static constexpr size_t kStops = campaign::kPlanets;

    // Step 0..10 travels from route distance[step] to distance[step + 1].
    CutscenePlanetMap(int32_t step, SoundStream* stream);

    void tickContents(double now, double dt) override;
    void onStateChange() override;

    BezierPath routePath;
    std::array<float, kStops> distances{};
    MapRouteStrip* ribbon = nullptr;
    InterpolatedValue routeProgress{InterpolationCurve::SineInOut, 0.125f, false};

private:
    void buildRoute();
    // The marker and the name of each stop up to the step's destination.
    void markStops(int32_t step);
};
