#include "support/HostileGameFixture.h"

#include "support/HostileGameInput.h"
#include "support/TestResources.h"

void HostileGameFixture::SetUp()
{
    GameFixture::SetUp();
    declareTestResources(folder.path, {});
    declareAllArchiveResources();
    startGame(1);
    client().admitsClass = HostileGameInput::admits;
}

void HostileGameFixture::TearDown()
{
    clients.clear();
    server.reset();
    dropTestGlobal();
    GameFixture::TearDown();
}

void HostileGameFixture::rejoin()
{
    clients.clear();
    addPlayer();
    client().admitsClass = HostileGameInput::admits;
}
