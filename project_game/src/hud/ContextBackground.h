#pragma once
#include <cstdint>
#include <memory>

#include "core/Color.h"
#include "scene/ContextBlender.h"
#include "core/InterpolatedValue.h"
#include "session/SessionBackground.h"

class Renderable;
class Starfield;

// The scene behind the game world on every peer: the scrolling starfield of space flight (with a second
// layer that fades in during hyperspace where the detail setting allows), the background kind of the
// current planet, and the planet's extra effect layer in the controller's overlay group. Kind, speed,
// direction and style change only through replicated calls; only clients (or a game without roles) tick
// and draw the layers.
class ContextBackground : public ContextBlender, public SessionBackground {
    VYR_CLASS(ContextBackground)
public:
    enum BackgroundKind : int32_t { KIND_NONE = 0, KIND_SPACE, KIND_WATER, KIND_CAVE, KIND_STORM, KIND_EARTH };
    static constexpr int32_t kDefaultStyle = 0;

    ContextBackground();
    ~ContextBackground() override;

    // The background kind of a planet: its background layer, open space outside 0..11.
    static int32_t kindOfPlanet(int32_t planet);

    void local_setBackgroundLayer(int32_t newKind);
    void local_setStarfieldSpeed(float newSpeed, bool hyperspace);
    void local_setStarfieldDirection(float angle);
    // Only the default style exists; the picture follows the session's background unlockables.
    void local_setStarfieldStyle(int32_t style);

    void connect(VyrBase* group, const uint8_t* unlockables) override;
    bool showsOpenSpace() const override { return kind == KIND_NONE || kind == KIND_SPACE; }
    void local_showPlanet(int32_t planet, int32_t style) override;
    // The style first, then the planet's kind.
    void setPlanetLook(int32_t planet, int32_t style) override;
    void setStarfieldSpeed(float newSpeed, bool hyperspace) override;
    float hyperspaceShare() const override { return hyperspaceBlend.value; }
    void setStarfieldDirection(float angle) override;

    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The session's switched-on unlockables as the game began; set by the controller before the style.
    const uint8_t* sessionUnlockables = nullptr;
    // Where the planet's effect layer goes; none is added while it is null.
    VyrBase* overlayGroup = nullptr;

    InterpolatedValue hyperspaceBlend{InterpolationCurve::Linear, 0.25f, false};
    std::unique_ptr<Starfield> starfield;
    std::unique_ptr<Starfield> hyperspaceLayer;
    // The backdrops of the planets with levels, each covering the whole view: water and storm cloud as tiles,
    // the descent to the earth as one tall picture that slides as the level camera goes down.
    std::unique_ptr<Starfield> waterLayer;
    std::unique_ptr<Starfield> stormLayer;
    std::unique_ptr<Renderable> earthLayer;
    float speed = 0;
    float direction;
    int32_t kind = KIND_NONE;
    double flashClock = 0;
    double nextFlash = 10.0;
    InterpolatedValue flashLevel{InterpolationCurve::QuadIn, 1.0f, false};
    // The earth's rising sparks, in the background's own frame.
    VyrBase sparkGroup;
    // The context time at which the next spark may appear.
    double nextSpark = 0;

    // How far the earth level has been descended: 0 with the level camera at y 720 or above, 1 at -720 or below.
    static float earthDescent(float cameraY);
    // The earth's step at context time t with the level camera at that height: a new spark when one is due, then
    // the sparks move.
    void tickEarth(double t, double dt, float cameraY);

private:
    // A client, or a game without roles: the peers that show the background.
    static bool presents();
    static bool detailed();
    void tickStorm(double dt);
    void tickWater(float cameraY);
    void placeEarth(float descent);
    void renderFlash();
    // Covers the whole view with the colour.
    void fillView(UColor colour);
};
