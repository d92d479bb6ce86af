#pragma once

// A scenery plant that can be made to convulse: each impulse bends it with the intensity and dies away at
// the time factor's pace.
class BendingPlant {
public:
    virtual ~BendingPlant() = default;

    virtual void addBendImpulse(float intensity, double timeFactor) = 0;
};
