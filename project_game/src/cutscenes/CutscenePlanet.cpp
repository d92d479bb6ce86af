/*
 * Plays a planet scene from two plain structs: the layout is used up in the constructor to build
 * the stage, and the script is kept and read on each tick.
 */
#include "cutscenes/CutscenePlanet.h"

#include "cutscenes/ShipPuppet.h"

namespace {
constexpr double kGlideAt = 0.1;
constexpr double kThrottleDownAt = 9.1;
}  // namespace

// The script holds only a span of the lines, so the table behind it must outlive the scene, as a
// constexpr table at file level does.
CutscenePlanet::CutscenePlanet(const Layout& layout, const Script& planetScript) : script(planetScript)
{
    addStarfield();
    if (layout.withSun) {
        addSun(layout.sunAt, 1.5f, 2.0f);
    }
    addSprite(layout.planetFrame, layout.planetAt);
    addShip(layout.shipAt, layout.shipAngle, layout.exhaustPower);
    placeCamera(layout.cameraX);
}

void CutscenePlanet::tickContents(double now, double dt)
{
    // The moves of a moment come before its line, except the exit, which follows the caption it shares a moment with.
    if (script.arrival && crosses(now, dt, kGlideAt)) {
        flyIn(script.glideTo.x, script.glideTo.y, script.cameraTo);
    }
    if (script.arrival && crosses(now, dt, kThrottleDownAt)) {
        throttle(0.25f, 1.0f);
    }
    playLines(script.lines, now, dt);
    if (crosses(now, dt, script.exitAt)) {
        if (script.arrival) {
            dive(script.exitTo.x, script.exitTo.y, script.diveAngle);
        } else {
            // A departure uses only the x of its exit point, so y and diveAngle have no effect
            // there.
            flyOff(script.exitTo.x);
        }
    }
    playEnding(script.ending, now, dt);
    Cutscene::tickContents(now, dt);
}
