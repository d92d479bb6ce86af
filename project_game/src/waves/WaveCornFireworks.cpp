#include "waves/WaveCornFireworks.h"

#include "core/MathConstants.h"
#include "enemies/CornFirework.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveCornFireworks, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveCornFireworksShowIntro, WaveCornFireworks, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveCornFireworksCreateWave, WaveCornFireworks, RPCWaveCreateWave);

namespace {
// How far below the bottom edge the fireworks start.
constexpr float kFireworkStartDepth = 128;
// A flight from the start to the target takes four seconds.
constexpr float kFireworkFlightRate = 0.25f;
}  // namespace

WaveCornFireworks::WaveCornFireworks() { titleTextId = TXT_WAVECORNFIREWORKS; }

void WaveCornFireworks::local_showIntro()
{
    Wave::local_showIntro();
    starfieldDirection = -kHalfPi;
    showBottomEdgeBanner(false);
}

void WaveCornFireworks::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // The first firework goes at once, each next one after a pause the server draws between 0.1 and 3 s.
    auto* launcher = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 3.0, 1, false); });
    NetRandom& random = THEROLE->random;
    for (int32_t k = 0; k < kFireworks; ++k) {
        // The draws in a fixed order on every peer: the target's x and height, then the start's x, then the size.
        const float r1 = random.getF(1.0f);
        const float r2 = random.getF(1.0f);
        const float r3 = random.getF(1.0f);
        const V3 start(-0.5f * w + w * r3, -0.5f * h - kFireworkStartDepth, 0);
        const V3 target(-0.5f * w + w * r1, -0.25f * h + 0.75f * h * r2, 0);
        const float size = random.getF(1.0f);
        auto* firework = Formation::addMember<CornFirework>(*launcher, [&](CornFirework& f) {
            f.construct(0.65f + 0.35f * size, target, 30 + 30 * size);
        });
        // Leaves the start upward and comes down onto the target from above.
        Formation::command<NavGotoBezier>(
            *firework->navigator, [](NavGotoBezier& c) { c.setSpeed(kFireworkFlightRate, true); },
            [&](NavGotoBezier& c) {
                c.addPoint(start, V3(0, 0.5f * h, 0));
                c.addPoint(target, V3(0, -0.5f * h, 0));
            });
    }
}
