/*
 * Brings in rows of kickers one at a time through a root group. buildRow gives each kicker a fixed
 * run of commands (down, wait, up, removal) and hangs a ball on it that is a member of the same
 * row. A row therefore ends even if nobody shoots it, and the next can follow. The variant decides
 * the number of rows, their length and their heights.
 */
#include "waves/WaveFootballKick.h"

#include <cmath>

#include "enemies/Chicken.h"
#include "enemies/FootballFree.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupFirstN.h"
#include "objects/NavDelay.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveFootballKick, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveFootballKickCreateWave, WaveFootballKick, RPCWaveCreateWave);

namespace {

constexpr float kKickerSpeed = 100;
constexpr double kKickerWait = 5.0;

}  // namespace

WaveFootballKick::WaveFootballKick()
{
    titleTextId = TXT_WAVEFOOTBALLKICK;
    // Kickers leave by themselves at the end of their run, so the wave can pass with some of them
    // unbeaten.
    cleanSweepEligible = true;
}

void WaveFootballKick::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    const int32_t rows = variant == 0 ? 4 : 3;
    for (int32_t g = 0; g < rows; ++g) {
        buildRow(*root, formation.w, formation.h, g);
    }
}

void WaveFootballKick::buildRow(GroupFirstN& root, float w, float h, int32_t g) const
{
    auto* row = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    // Rows grow by two places on the first use, 4, 6, 8 and 10, and by six on the second, 12, 18
    // and 24.
    const int32_t places = (variant == 0 ? 1 : 3) * (g + 2) * 2;
    NetRandom& random = THEROLE->random;
    for (int32_t e = 0; e < places; ++e) {
        // Evenly spread with equal gaps at both edges; on the second use on three staggered heights.
        const float x = std::lerp(-0.5f * w, 0.5f * w, float(e + 1) / float(places + 1));
        // On the second use the heights repeat as 0.35 h, 0.225 h and 0.1 h, which keeps
        // neighbours in the longer rows from crowding each other.
        const float y = variant == 0 ? 0.35f * h : 0.35f * h - 0.125f * h * float(e % 3);
        const float above = 0.65f * h;
        auto* kicker = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            // Neighbours alternate between two frames. The offset of 24 or 12 keeps the two sets
            // apart: on the second use even places take 4, 8 and 12 over the rows, odd ones 16, 20
            // and 24.
            c.setBodySkin(Chicken::BODY_PLAIN, 4 + 4 * g + (e % 2) * (variant == 0 ? 24 : 12));
            c.setFaceSkin(0);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
        Navigator& navigator = *kicker->navigator;
        navigator.setOrientation(Navigator::ORIENT_NONE);
        navigator.jumpTo(V3(x, above, 0), 0, nullptr);
        row->addMember(kicker);
        // Down to its place, a wait, and back up and away.
        Formation::command<NavGotoLine>(
            navigator, [&](NavGotoLine& c) { c.setParameters(kKickerSpeed, false, V3(x, y, 0)); },
            [](NavGotoLine& c) { c.setCurveEasing(InterpolationCurve::QuadOut); });
        Formation::command<NavDelay>(navigator, [](NavDelay& c) { c.setParameters(kKickerWait); }, Formation::none);
        Formation::command<NavGotoLine>(
            navigator, [&](NavGotoLine& c) { c.setParameters(kKickerSpeed, false, V3(x, above, 0)); },
            [](NavGotoLine& c) { c.setCurveEasing(InterpolationCurve::QuadIn); });
        Formation::appendRemoval(navigator);
        // The ball hangs below its kicker, a little to one side, until the kick.
        const float side = random.getFRange(-20, 20);
        auto* ball = Formation::make<FootballFree>(
            [&](FootballFree& f) {
                const double kickDelay = random.getFRange(3.0f, 3.5f);
                f.construct(kicker, kickDelay, V3(side, -30, 0));
            },
            [&](FootballFree& f) { f.navigator->jumpTo(V3(side, -30, 0), 0, kicker); });
        row->addMember(ball);
    }
}
