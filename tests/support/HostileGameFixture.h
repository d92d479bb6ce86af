#pragma once
#include "support/GameFixture.h"

// A hosted game with one player and every resource of the data set declared, as in the program, whose client
// admits the game's classes from its server: the ground on which hostile bytes are fed to the client.
class HostileGameFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The player leaves and a new one joins the running game, with a world freshly sent by the server.
    void rejoin();
};
