/*
 * Runs a one-player game on all declared resources with a class filter on the client, dropping
 * both peers before the game data.
 */
#include "HostileGameFixture.h"

#include "GameData.h"
#include "HostileGameInput.h"

void HostileGameFixture::SetUp()
{
    GameFixture::SetUp();
    mountGameData(folder.path);
    declareGameResources([](std::u16string_view) { return true; });
    startGame(1);
    client().admitsClass = HostileGameInput::admits;
}

void HostileGameFixture::TearDown()
{
    clients.clear();
    server.reset();
    unmountGameData();
    GameFixture::TearDown();
}
