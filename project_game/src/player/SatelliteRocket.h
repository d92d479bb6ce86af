#pragma once
#include <array>

#include "core/InterpolatedValue.h"
#include "media/Renderable.h"
#include "player/SatelliteWeapon.h"

// The rocket satellite: three rockets, one a press and at most one every three seconds; the rockets left wait in
// a queue beside it and move up while it reloads.
class SatelliteRocket : public SatelliteWeapon {
    VYR_CLASS(SatelliteRocket)
public:
    static constexpr size_t kRockets = 3;

    SatelliteRocket();

    void tick(double time, double dt) override;
    void render() override;
    void local_fire(const V3& at, float angle) override;

    std::array<Renderable, kRockets> rockets;
    InterpolatedValue reload{InterpolationCurve::Linear, 0.33f, false};

private:
    // Clients: the rockets left slide along their queue as the reload runs.
    void placeRockets(float t);
};
