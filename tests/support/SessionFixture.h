#pragma once
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "waves/Wave.h"

// A hosted solo game whose session runs: the global object with the profiles, the game's texts, the sounds
// and music the session plays, and the test wave at every place of the campaign.
class SessionFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the running game (players and server) as the net manager would when a session ends.
    void endGame();
    // Runs frames until the server's session and every client's is in the state.
    bool runToState(int32_t state, int maxFrames = 2000);
    // Runs frames while recording each state the server's session enters, until it reaches `last`.
    std::vector<int32_t> statesUntil(int32_t last, int maxFrames = 6000);
    // Removes the enemies of the wave on every peer, so the wave is over.
    void clearEnemies();
    // The text of the log so far.
    std::string logText() const;
    // The text a client's HUD shows on a message line (1, 2, 3 or 9).
    std::u16string shownOn(int32_t line, size_t clientIndex = 0);
};
