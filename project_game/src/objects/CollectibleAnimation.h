#pragma once
#include <cstdint>
#include <string>

class Renderable;
class Texture;

// The looping frame animation of a pick-up: a phase that runs one cycle per second from a random start, mapped
// to a frame of a texture sheet; the owner's skin is replaced only when the frame changes. Animations run on
// clients only.
class CollectibleAnimation {
public:
    // How the phase picks one of n frames: floor(phase x (n - 1)), or min(floor(phase x n), n - 1).
    enum Spread : int32_t { SPREAD_SHORT = 0, SPREAD_FULL = 1 };

    CollectibleAnimation(const std::u16string& sheetName, Spread spread);

    // Shows the first frame on the owner.
    void start(Renderable& owner);
    // Advances the phase by the step and shows the frame it reaches when that changed; true when it changed.
    bool advance(Renderable& owner, double step);
    int32_t getFrame() const { return frame; }

    Texture* sheet;
    Spread spread;
    float phase;
    int32_t frame = 0;
};
