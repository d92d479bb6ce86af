/*
 * Places a row of turrets and sends groups of chicks weaving through it. The turret positions are
 * worked out first because the paths bend round them; the four paths are then shared by all
 * groups, which hang under one root that brings them on in turn. Each group has one stream per
 * path, and each chick runs its path once and is removed at the end. Groups alternate their
 * direction, so the same paths serve both ways.
 */
#include "waves/Wave3ChaingunWeave.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave3ChaingunWeave, Wave);
GAME_REGISTER_OWN_CALL(RPCWave3ChaingunWeaveCreateWave, Wave3ChaingunWeave, RPCWaveCreateWave);

Wave3ChaingunWeave::Wave3ChaingunWeave()
{
    titleTextId = TXT_WAVE3CHAINGUNWEAVE;
    cleanSweepEligible = true;
}

void Wave3ChaingunWeave::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    const float rowY = 0.175f * h;
    std::array<float, kTurrets> x{};
    for (int32_t i = 0; i < kTurrets; ++i) {
        // With i / 2 as the fraction, the three positions read below are -0.333 w, 0 and 0.333 w.
        x[size_t(i)] = std::lerp(-0.666f * w / 2, 0.666f * w / 2, float(i) / 2);
        auto* turret =
            formation.addToScene<Chaingun>([i](Chaingun& g) { g.construct(2, -kHalfPi, double(i + 1), 3.0, 0.1); });
        turret->navigator->jumpTo(V3(x[size_t(i)], 0.65f * h, 0), -kHalfPi, nullptr);
        // The target keeps the turret's x, so it comes straight down from 0.65 h to the row at
        // 0.175 h.
        Formation::command<NavGotoLine>(
            *turret->navigator, [&](NavGotoLine& c) { c.setParameters(100, false, V3(x[size_t(i)], rowY, 0)); },
            [](NavGotoLine& c) { c.setCurveEasing(InterpolationCurve::QuadOut); });
    }
    Paths paths{};
    for (int32_t b = 0; b < 2; ++b) {
        const float s = b == 0 ? -1.0f : 1.0f;
        for (int32_t c = 0; c < 2; ++c) {
            // The gap between path and turret: at a height of 480 it is 60 on the inner path and
            // 110 on the outer one.
            const float g = h / 8 + 50.0f * float(c);
            paths[size_t(b)][size_t(c)] =
                formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                [&](HelperPath& p) {
                                                    // The sign flips from turret to turret. For b = 0
                                                    // the path goes below the first, above the second
                                                    // and below the third; b = 1 is its mirror image
                                                    // about the row, so the two meet at both ends and
                                                    // cross between neighbouring turrets. The x
                                                    // positions must already be filled in here.
                                                    p.addPoint(V3(-0.55f * w, rowY, 0), V3(50, 50 * s, 0));
                                                    p.addPoint(V3(x[0], rowY + s * g, 0), V3(100, 0, 0));
                                                    p.addPoint(V3(x[1], rowY - s * g, 0), V3(100, 0, 0));
                                                    p.addPoint(V3(x[2], rowY + s * g, 0), V3(100, 0, 0));
                                                    p.addPoint(V3(0.55f * w, rowY, 0), V3(50, -50 * s, 0));
                                                });
        }
    }
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t a = 0; a < kGroups; ++a) {
        buildGroup(*root, paths, a);
    }
}

void Wave3ChaingunWeave::buildGroup(GroupFirstN& root, const Paths& paths, int32_t a)
{
    auto* group = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    // Odd groups run the paths backwards, turned to face their way.
    const bool backwards = a % 2 != 0;
    for (int32_t b = 0; b < 2; ++b) {
        for (int32_t c = 0; c < 2; ++c) {
            auto* stream = Formation::addMember<GroupDelay>(*group, [&](GroupDelay& d) {
                // The first argument staggers the streams: 0 and 0.15 for the two paths of b = 0,
                // then 1.5 and 1.65 for those of b = 1.
                d.construct(0.15 * c + 1.5 * b, 0.3, 0.3, 1, false);
            });
            HelperPath* path = paths[size_t(b)][size_t(c)];
            for (int32_t k = 0; k < kChicksPerStream; ++k) {
                auto* chick = Formation::addMember<Chick>(*stream, Formation::constructEnemy);
                Formation::command<NavFollowPathTurning>(
                    *chick->navigator,
                    [&](NavFollowPathTurning& t) {
                        // Even groups run from 0 to 1, left to right, and odd ones from 1 to 0.
                        // The rate of 0.25 makes a crossing last four seconds.
                        t.setParameters(path, backwards ? 1.0f : 0.0f, backwards ? 0.0f : 1.0f,
                                        InterpolationCurve::Linear, 0.25f, true);
                        if (backwards) {
                            t.setHalfTurn(true);
                        }
                    },
                    Formation::none);
                // Has to follow the path command in the queue. It takes away the chicks that get
                // across, so they do not linger in their group beyond the edge.
                Formation::appendRemoval(*chick->navigator);
            }
        }
    }
}
