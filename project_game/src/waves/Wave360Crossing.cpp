/*
 * Sends a series of enemies across the view on random straight chords. The intro puts warnings in
 * the lower corners; the creation method draws an angle and an offset for each crosser, finds
 * where that line meets the spawn rectangle on both sides, and queues a flight from one point to
 * the other followed by removal. One group holds all crossers and releases them over time.
 */
#include "waves/Wave360Crossing.h"

#include <cmath>

#include "base/GlobalFunctions.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Chick.h"
#include "enemies/UfoSaucerChicken.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave360Crossing, Wave);
GAME_REGISTER_OWN_CALL(RPCWave360CrossingShowIntro, Wave360Crossing, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWave360CrossingCreateWave, Wave360Crossing, RPCWaveCreateWave);

namespace {
constexpr float k360CrossingSpeed = 100;
constexpr float k360BannerRadius = 200;
}  // namespace

Wave360Crossing::Wave360Crossing()
{
    titleTextId = TXT_WAVE360CROSSING;
    cleanSweepEligible = true;
}

void Wave360Crossing::local_showIntro()
{
    Wave::local_showIntro();
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    const float screenWidth = graphics ? float(graphics->virtualWidth) : 0.0f;
    const float screenHeight = graphics ? float(graphics->virtualHeight) : 0.0f;
    for (const float side : {-1.0f, 1.0f}) {
        // Multiplying by the zoom keeps the banners near the corners when the view is larger. At
        // 480 high and zoom 1 they lie 192 below the centre.
        showBanner(V3(side * 0.4f * screenWidth * zoom, -0.4f * screenHeight * zoom, 0), k360BannerRadius, false);
    }
}

void Wave360Crossing::local_createWave()
{
    Formation formation(controller());
    const WorldRect r = formation.spawnRect(zoom);
    auto* group = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 1.0, 2.0, 1, true); });
    NetRandom& random = THEROLE->random;
    for (int32_t i = 0; i < kCrossers; ++i) {
        // A line at a random angle (never straight up) passing at most a quarter of the height from the centre.
        const float a = random.getF(3 * kHalfPi) - kPi / 4;
        // The offset is measured at a right angle to the line, so the line passes the centre at
        // exactly the drawn distance. With a visible height of 480 that is at most 120.
        const float b = a + kHalfPi;
        const WorldRect visible = controller().getVisibleRect();
        const float distance = random.getF((visible.top - visible.bottom) / 4);
        const V3 p(distance * std::cos(b), distance * std::sin(b), 0);
        // The crosser enters on the side of angle a and flies towards a + pi. For a = 90 degrees
        // and distance 50, p is (-50, 0): it comes in at the top and leaves at the bottom, 50 left
        // of the centre. As a spans -45 to 225 degrees, no flight is within 45 degrees of straight
        // up.
        const V3 from = pointOnRectEdge(p.x, p.y, 0, a, r.left, r.top, r.right, r.bottom);
        const V3 to = pointOnRectEdge(p.x, p.y, 0, a + kPi, r.left, r.top, r.right, r.bottom);
        Enemy* crosser = i % 2 == 0 ? static_cast<Enemy*>(Formation::make<Chick>(Formation::constructEnemy))
                                    : Formation::make<UfoSaucerChicken>(Formation::constructEnemy);
        group->addMember(crosser);
        Navigator& navigator = *crosser->navigator;
        navigator.setOrientation(Navigator::ORIENT_NONE);
        navigator.jumpTo(from, 0, nullptr);
        Formation::command<NavGotoLine>(
            navigator, [&](NavGotoLine& c) { c.setParameters(k360CrossingSpeed, false, to); },
            [](NavGotoLine& c) { c.setCurveEasing(InterpolationCurve::LinearPlusSine50); });
        // Queued after the flight, so it takes effect once the far edge is reached.
        Formation::appendRemoval(navigator);
    }
}
