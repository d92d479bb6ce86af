/*
 * Plays waves 5, 15 and 22 on a server with a client attached and checks how their enemies cross
 * the view. Two tests fire at nothing, so their waves must end with no kills counted. The other
 * two read what the server built right after the wave was made, sorting by objectUID to get
 * creation order, since phases and schools are told apart by their place in it. Only the first
 * test stops at the intro, because the banners must be counted before the wave gets under way.
 */
#include <algorithm>

#include "WaveSession.h"
#include "effects/BezierPathPoints.h"
#include "effects/WarningStrip.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "objects/EnemyGroup.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/WaveSurfing.h"

namespace {

class RideByWaves : public WaveSession {
protected:
    // The warning strips a role's world shows.
    static int32_t bannersOn(NetRole& role)
    {
        int32_t count = 0;
        // Only direct children of the role's own particle group are looked at, so the same call
        // gives separate counts for the server and the client.
        for (BasicLink* child = controllerOf(role).particleGroup->firstChild; child; child = child->next) {
            count += dynamic_cast<WarningStrip*>(static_cast<VyrBase*>(child)) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(RideByWaves, SurfersLeftAloneRideAcrossInFourPhasesAndLeaveWithoutDying)
{
    startGame(1);
    ASSERT_TRUE(introduceWave(5));
    // The two danger banners of the intro are the client's own; the server shows none.
    frames(2);
    EXPECT_EQ(bannersOn(client()), 2);
    EXPECT_EQ(bannersOn(serverRole()), 0);
    ASSERT_TRUE(runToState(GameController::STATE_WAVE_IN_PROGRESS));

    // Phases alternate their direction: the second rides from right to left, turned round.
    int32_t phase = 0;
    // No group has been seen yet; -1 makes the first rider found count as a new group.
    int32_t lastGroup = -1;
    // The condition doubles as a probe: it inspects the riders each time it is evaluated and ends
    // the run once the wave leaves its progress state, or after 90 seconds' worth of frames.
    const bool ended = runUntil(
        [&] {
            for (Enemy* rider : enemiesInPlay(serverRole())) {
                auto* ride = dynamic_cast<NavFollowPathTurning*>(rider->navigator->activeCommand());
                // Riders not on a turning path, or without a group, are passed over, as are
                // further riders of the group handled last.
                if (!ride || rider->group.get() == nullptr || rider->group.get()->objectUID == lastGroup) {
                    continue;
                }
                lastGroup = rider->group.get()->objectUID;
                // A ride whose start offset lies beyond its stop offset runs the path backwards,
                // and exactly those rides must carry the half turn.
                EXPECT_EQ(ride->bHalfTurn, ride->startOffset > ride->stopOffset);
                phase += ride->bHalfTurn ? 1 : 0;
            }
            return serverController().state != GameController::STATE_WAVE_IN_PROGRESS;
        },
        int(90 / kStep));
    ASSERT_TRUE(ended);
    // The tally grows by sightings of turned groups, not by phases, so only its being above zero
    // means anything.
    EXPECT_GT(phase, 0);
    EXPECT_EQ(serverController().waveStats.enemiesKilled, 0);
    // Each pair of groups holds five riders, three chickens and two chicks: 4 phases of 16 groups
    // make 32 pairs, 160 enemies.
    EXPECT_EQ(serverController().waveStats.enemiesSpawned,
              WaveSurfing::kPhases * WaveSurfing::kGroupsPerPhase / 2 * 5);
}

// The five paths rise from beyond the sides to a crest in the middle, each further one from lower down to higher up;
// the chickens of the four phases wear body frames 0, -8, -16 and -24.
TEST_F(RideByWaves, SurfersRideFiveArchesAndEachPhaseWearsItsOwnFrame)
{
    startGame(1);
    ASSERT_TRUE(playWave(5));
    const auto [w, h] = visibleSize();
    std::vector<HelperPath*> paths;
    std::vector<Chicken*> chickens;
    for (const auto& [uid, object] : serverRole().objects) {
        if (auto* path = dynamic_cast<HelperPath*>(object)) {
            paths.push_back(path);
        } else if (auto* chicken = dynamic_cast<Chicken*>(object)) {
            chickens.push_back(chicken);
        }
    }
    const auto made = [](VyrBase* a, VyrBase* b) { return a->objectUID < b->objectUID; };
    std::sort(paths.begin(), paths.end(), made);
    std::sort(chickens.begin(), chickens.end(), made);
    ASSERT_EQ(paths.size(), size_t(WaveSurfing::kPaths));
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        // t runs from 0 for the first path to 1 for the fifth: the first is flat at height 0, the
        // third climbs from -0.2875 h to 0.1875 h.
        const float t = float(i) / 4;
        const BezierPathPoints* rise = paths[i]->path.firstSegment();
        ASSERT_EQ(paths[i]->path.segmentCount(), 2);
        EXPECT_NEAR(rise->pointAt(0).x, -0.55f * w, 1e-2f);
        EXPECT_NEAR(rise->pointAt(0).y, -0.575f * h * t, 1e-2f);
        EXPECT_NEAR(rise->pointAt(1).x, 0, 1e-2f);
        EXPECT_NEAR(rise->pointAt(1).y, 0.375f * h * t, 1e-2f);
        EXPECT_NEAR(rise->nextSegment()->pointAt(1).x, 0.55f * w, 1e-2f);
        EXPECT_NEAR(rise->nextSegment()->pointAt(1).y, -0.575f * h * t, 1e-2f);
    }
    // Each phase: sixteen groups, the even ones three chickens.
    ASSERT_EQ(chickens.size(), size_t(WaveSurfing::kPhases * 24));
    // Integer division turns creation order into the phase: chicken 23 gives 0 and frame 0,
    // chicken 24 gives 1 and frame -8.
    for (size_t i = 0; i < chickens.size(); ++i) {
        EXPECT_EQ(chickens[i]->bodyKind, Chicken::BODY_PLAIN) << i;
        EXPECT_EQ(chickens[i]->bodyFrame, -8 * int32_t(i / 24)) << i;
    }
}

TEST_F(RideByWaves, BowKnotFlyersLeftAloneLeaveAtTheFarSideAndTheWaveEndsWithoutTheCleanSweep)
{
    startGame(1);
    ASSERT_TRUE(playWave(15));
    const int32_t scoreBefore = playerOf(0)->score;
    ASSERT_TRUE(runToWaveEnd(int(90 / kStep)));
    EXPECT_EQ(serverController().waveStats.enemiesKilled, 0);
    // A few more frames let a bonus paid at the wave's end reach the score before it is compared.
    frames(5);
    EXPECT_EQ(playerOf(0)->score, scoreBefore);
}

TEST_F(RideByWaves, SchoolsOfDrawnSizesSwimInFromAlternateSidesWithChicksOnTheirEdges)
{
    startGame(1);
    ASSERT_TRUE(playWave(22));
    std::vector<HelperGrid*> schools;
    for (const auto& [uid, object] : serverRole().objects) {
        if (auto* grid = dynamic_cast<HelperGrid*>(object)) {
            schools.push_back(grid);
        }
    }
    std::sort(schools.begin(), schools.end(), [](HelperGrid* a, HelperGrid* b) { return a->objectUID < b->objectUID; });
    ASSERT_EQ(schools.size(), 10u);
    for (HelperGrid* school : schools) {
        SCOPED_TRACE(school->objectUID);
        EXPECT_GE(school->settings.knotsX, 2);
        EXPECT_LE(school->settings.knotsX, 8);
        EXPECT_GE(school->settings.knotsY, 2);
        EXPECT_LE(school->settings.knotsY, 4);
        int32_t chicks = 0;
        int32_t chickens = 0;
        auto* members = static_cast<EnemyGroup*>(school->lifetimeLink.get());
        ASSERT_NE(members, nullptr);
        for (BasicLink* member = members->firstChild; member; member = member->next) {
            chicks += dynamic_cast<Chick*>(static_cast<VyrBase*>(member)) != nullptr ? 1 : 0;
            chickens += dynamic_cast<Chicken*>(static_cast<VyrBase*>(member)) != nullptr ? 1 : 0;
        }
        // Chicks fill the two outer columns and chickens the rest: a 5 by 3 school has 6 chicks
        // and 9 chickens, and one only 2 wide has no chickens.
        EXPECT_EQ(chicks, 2 * school->settings.knotsY);
        EXPECT_EQ(chickens, (school->settings.knotsX - 2) * school->settings.knotsY);
        // Every peer drew the same size.
        EXPECT_EQ(copyOn(client(), school)->settings.knotsX, school->settings.knotsX);
    }
    // The first school swims in from the right, the second (released later) from the left.
    const float halfWidth = serverController().getVisibleRect().right;
    // Read straight after the wave is made, while the first school is still outside the view; the
    // half width serves for both edges because x is measured from the middle.
    EXPECT_GT(schools[0]->position.x, halfWidth);
    // A school stays intangible until its release, so the wait ends when that flag clears, and the
    // position is read one frame later.
    ASSERT_TRUE(runUntil([&] { return !schools[1]->intangible; }, int(10 / kStep)));
    frame();
    EXPECT_LT(schools[1]->position.x, -halfWidth);
}

}  // namespace
