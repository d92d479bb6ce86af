#pragma once
#include <cstdint>
#include <string>

#include "effects/BeamVisual.h"

class ElectricityArcSkin;

// A beam drawn as an electric arc from the outlet along +x: thicker the longer it is, its texture
// scrolling every frame. The lightning beam jitters; the plasma beam sways as a travelling wave.
class ArcBeamVisual : public BeamVisual {
public:
    ArcBeamVisual(int32_t arcMode, int32_t knots, const std::u16string& frame);

    void tick(double time, double dt) override;
    // Rebuilds the arc for the length and bow, its origin on its left end.
    void setLength(float length, float bow, bool noisy) override;

    ElectricityArcSkin* arc() const;
    // 1 for a 256-unit beam, a quarter more for every further 256 units.
    static float widthScaleFor(float length);

protected:
    // The texture scroll of this frame.
    virtual float scrollAt(double time) = 0;
};
