#pragma once
#include <cstdint>

class VyrBase;

// What the session asks of the scene behind its world. The presentation's background implements it; the session
// makes that background by its registered class name and never sees the class itself.
class SessionBackground {
public:
    virtual ~SessionBackground() = default;

    // Where the planet's effect layer goes, and the session's switched-on unlockables the picture follows.
    virtual void connect(VyrBase* overlayGroup, const uint8_t* unlockables) = 0;
    // Whether it shows open space (or nothing yet): its camera then follows half the world's zoom.
    virtual bool showsOpenSpace() const = 0;
    // This peer's background shows the look of the planet at once: the starfield style, then the planet's kind.
    virtual void local_showPlanet(int32_t planet, int32_t style) = 0;
    // Replicated to the background on every peer: the planet's starfield style and background kind, the
    // starfield's speed (and hyperspace mode), its direction.
    virtual void setPlanetLook(int32_t planet, int32_t style) = 0;
    virtual void setStarfieldSpeed(float speed, bool hyperspace) = 0;
    virtual void setStarfieldDirection(float angle) = 0;
    // How far the picture has blended into hyperspace: 0 in normal flight, rising towards 1 in hyperspace.
    virtual float hyperspaceShare() const = 0;
};
