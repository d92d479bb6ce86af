#pragma once
#include "media/Renderable.h"

// A weapon outlet's beam whose length the outlet sets every frame; each kind reads the part of the shape
// it uses (the crazy beam the length, lightning also the bow, plasma also the noisy flag).
class BeamVisual : public Renderable {
public:
    BeamVisual() = default;

    virtual void setLength(float length, float bow, bool noisy) = 0;
};
