#include "support/HostileGameFixture.h"

#include "support/HostileGameInput.h"
#include "support/TestResources.h"

void HostileGameFixture::SetUp()
{
    GameFixture::SetUp();
    declareTestResources(folder.path, {});
    declareAllArchiveResources();
    startHostileGame();
}

void HostileGameFixture::TearDown()
{
    clients.clear();
    server.reset();
    dropTestGlobal();
    GameFixture::TearDown();
}

void HostileGameFixture::restartGame()
{
    clients.clear();
    server.reset();
    startHostileGame();
}

void HostileGameFixture::startHostileGame()
{
    startGame(1);
    client().admitsClass = HostileGameInput::admits;
}
