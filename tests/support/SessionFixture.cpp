/*
 * Surrounds the hosted game with what a running session needs, and steps frames while watching the
 * session's state. Set-up goes from the base fixture to resources and global object, then texts
 * and the forced wave class; tear-down ends the game before it takes these away, and the base
 * fixture goes last.
 */
#include "support/SessionFixture.h"

#include <iterator>

#include "support/TestResources.h"
#include "support/TestWave.h"
#include "core/ChildIterator.h"
#include "media/Language.h"
#include "core/Logger.h"
#include "language/GameTexts.h"
#include "waves/WaveTable.h"

namespace {

constexpr std::u16string_view kSessionResources[] = {
    u"hyperspaceEngine", u"hyperspaceEngineStop", u"soundMinorWin", u"soundGameOver", u"messageBeep",
    u"musicGame1", u"musicGame2", u"musicGame3", u"musicBossFight", u"musicVillain", u"musicWin", u"musicTheme",
    u"musicWindHowl", u"atom", u"circleBlur",
};

}  // namespace

void SessionFixture::SetUp()
{
    GameFixture::SetUp();
    declareTestResources(folder.path, kSessionResources);
    vyr->pLanguage = new Language(gameTexts());
    vyr->pLanguage->setLanguage(0);
    WaveTable::forcedClass = &TestWave::classRecord;
    runSession = true;
}

void SessionFixture::TearDown()
{
    endGame();
    // The forced class is static and would otherwise carry over into the next test.
    WaveTable::forcedClass = nullptr;
    dropTestGlobal();
    GameFixture::TearDown();
}

void SessionFixture::endGame()
{
    clients.clear();
    server.reset();
}

// The server and all clients must be in the state at the same check; peers that pass through it at
// different times do not count.
bool SessionFixture::runToState(int32_t state, int maxFrames)
{
    return runUntil(
        [&] {
            bool all = serverController().state == state;
            for (auto& peer : clients) {
                all = all && controllerOf(*peer).state == state;
            }
            return all;
        },
        maxFrames);
}

// The list opens with the current state, so nothing runs if that is already the last one. States
// are read between frames, so one entered and left within a frame is missed: readings 1, 1, 2, 5
// give 1, 2, 5.
std::vector<int32_t> SessionFixture::statesUntil(int32_t last, int maxFrames)
{
    std::vector<int32_t> seen{serverController().state};
    for (int i = 0; i < maxFrames && seen.back() != last; ++i) {
        frame();
        if (serverController().state != seen.back()) {
            seen.push_back(serverController().state);
        }
    }
    return seen;
}

void SessionFixture::clearEnemies()
{
    onServer([&] {
        for (ChildIterator it(serverController().enemyGroup); !it.bDone; it.next()) {
            static_cast<VyrBase*>(it.current)->destroy();
        }
    });
}

std::string SessionFixture::logText() const { return readFile(wideToUtf8(vyr->pLogger->getLogFilePath())); }

std::u16string SessionFixture::shownOn(int32_t line, size_t clientIndex)
{
    return controllerOf(client(clientIndex)).look.messages[size_t(SessionLook::slotOf(line))].text;
}
