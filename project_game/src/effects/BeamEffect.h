#pragma once
#include "core/ObjectLink.h"
#include "media/Renderable.h"

class BeamSkin;
class Quad;

// A scrolling beam shown after a delay for a life; with followTarget it goes as soon as its target does.
// The creator sets the target, the length (through `beamSkin`), the placement, colour and life.
class BeamEffect : public Renderable {
    VYR_CLASS(BeamEffect)
public:
    BeamEffect(const Quad* reference, float scrollSpeed);

    void tick(double time, double dt) override;
    // Nothing while the delay runs.
    void render() override;

    BeamSkin* beamSkin() const;

    double life = 0;
    double delay = 0;
    ObjectLink target{this};
    bool followTarget = false;
};
