#pragma once
#include <vector>

#include "support/GameFixture.h"

// A hosted game with one player, every resource of the data set declared and the program's texts, as in the
// program, whose client admits the classes a game server makes: the ground on which hostile bytes are fed to the
// client.
class HostileGameFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The player leaves and a new one joins the running game, with a world freshly sent by the server.
    void rejoin();
    // What the role's world holds for as long as it stands: the game controller's groups (the set-aside one last),
    // its screens and camera rail (its children), the controller, the player list and the root.
    static std::vector<VyrBase*> heldObjects(NetRole& role);
};
