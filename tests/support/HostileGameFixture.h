#pragma once
#include <memory>
#include <string>
#include <vector>

#include "net/RPC.h"
#include "support/GameFixture.h"

// A hosted game with one player, every resource of the data set declared and the program's texts, as in the
// program, whose client admits the classes a game server makes: the ground on which hostile bytes are fed to the
// client.
class HostileGameFixture : public GameFixture {
public:
    // A refused call and what it would do.
    struct RefusedCall {
        std::unique_ptr<RPC> call;
        std::string what;
    };

protected:
    void SetUp() override;
    void TearDown() override;
    // The player leaves and a new one joins the running game, with a world freshly sent by the server.
    void rejoin();
    // What the role's world holds for as long as it stands: the game controller's groups (the set-aside one last),
    // its screens and camera rail (its children), the controller, the player list and the root.
    static std::vector<VyrBase*> heldObjects(NetRole& role);
    // A call of each kind that the role's world refuses on its own objects and `loose` (a
    // registered object without a parent that the world does not hold): an add of an ancestor, a removal of what
    // is not a child, an add of what is not a player record to the player list, a delete and a move of what the
    // world holds.
    static std::vector<RefusedCall> refusedCalls(NetRole& role, VyrBase& loose);
};
