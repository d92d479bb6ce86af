#include <cmath>

#include "WaveSession.h"
#include "player/PlayerObject.h"

namespace {

using State = GameController::State;

// A solo game whose player flies the first wave with fire held, sweeping from side to side along the bottom of
// the screen.
class FirstWavePlay : public WaveSession {
protected:
    // Steers player 0's ship to the point of the sweep at time t (seconds).
    void steerSweep(double t)
    {
        const WorldRect play = serverController().playRect;
        const float half = 0.8f * (play.right - play.left) / 2;
        playerOf(0)->inputTarget = V3(half * float(std::sin(t * 1.3)), play.bottom + 40, 0);
    }
};

TEST_F(FirstWavePlay, AShipThatHoldsFireAndSweepsClearsTheWaveAndEveryPeerAgreesOnScoreAndKills)
{
    startGame(1);
    ASSERT_TRUE(playWave(0));
    const int32_t spawned = serverController().waveStats.enemiesSpawned;
    // The press arrives as the input message of the next frame would, and brings the waiting ship in.
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    playerOf(0)->lastInputFrame = vyr->frameCounter + 1;
    bool enemiesShot = false;
    bool shipCameIn = false;
    double t = 0;
    const bool ended = runUntil(
        [&] {
            t += kStep;
            steerSweep(t);
            enemiesShot = enemiesShot || serverController().enemyBulletGroup->firstChild != nullptr;
            shipCameIn = shipCameIn || playerOf(0)->getShip()->isAlive();
            return serverController().state != State::STATE_WAVE_IN_PROGRESS;
        },
        int(180 / kStep));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(shipCameIn);
    // The enemies attacked on their timers while the wave lasted.
    EXPECT_TRUE(enemiesShot);
    // Every enemy of the wave was shot down by the ship.
    EXPECT_EQ(serverController().waveStats.enemiesKilled, spawned);
    EXPECT_GT(playerOf(0)->score, 0);
    // The clients follow to the end of the wave and agree on the score and the kills.
    ASSERT_TRUE(runToWaveEnd(60));
    frames(10);
    for (size_t c = 0; c < clients.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(controllerOf(client(c)).waveStats.enemiesKilled, spawned);
        EXPECT_EQ(playerOf(0, &client(c))->score, playerOf(0)->score);
    }
}

}  // namespace
