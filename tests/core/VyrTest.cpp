#include <gtest/gtest.h>

#include <filesystem>

#include "core/EngineFixture.h"
#include "core/ErrorManager.h"
#include "core/RandomSeed.h"
#include "media/Language.h"
#include "media/MemoryIniFile.h"
#include "scene/Console.h"

using EngineTest = EngineFixture;

TEST_F(EngineTest, ReadsBothConfigurationsAndWritesEveryKeyBack)
{
    start();
    EXPECT_EQ(vyr->hq2x, 2);
    EXPECT_EQ(vyr->ditherDepth, 15);
    EXPECT_EQ(vyr->languageMask, u"1101");
    EXPECT_EQ(vyr->singleLanguage, -1);
    EXPECT_EQ(vyr->defaultLanguage, -2);
    EXPECT_TRUE(vyr->bDebugLocked);
    vyr->defaultLanguage = 4;
    delete vyr;

    std::string saved = readFile(userFile("ZVKGrimtidedemo.cfg"));
    for (const char* line : {"[Vyr]\r\n", "warning=Do NOT modify this file unless you are explicitly instructed to do so!\r\n",
                             "debugLevel=0\r\n", "debugCode=1\r\n", "defaultLanguage=4\r\n", "bTickWhilePaused=No\r\n",
                             "bEnableDelayedLoad=Yes\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
    std::string text = log();
    size_t started = text.find("Vyr::Vyr(): Started.");
    size_t step1 = text.find("Vyr::~Vyr(): 1...");
    size_t step14 = text.find("Vyr::~Vyr(): 14...");
    size_t done = text.find("Vyr::~Vyr(): Done. Clean exit.");
    EXPECT_NE(text.find("\tHQ2X: 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Vyr::dumpSystemInfo(): Memory information:"), std::string::npos);
    ASSERT_NE(started, std::string::npos);
    EXPECT_LT(started, step1);
    EXPECT_LT(step1, step14);
    EXPECT_LT(step14, done);
}

// The log lists the machine's processes as a tree under an unnamed root: this test program stands in it, below its
// parent (the root's child at least), by its executable's file name.
TEST_F(EngineTest, TheLogListsTheProcessTree)
{
    start();
    delete vyr;
    const std::string text = log();
    const size_t heading = text.find("Vyr::dumpSystemInfo(): Process tree:\r\n");
    ASSERT_NE(heading, std::string::npos) << text;
    EXPECT_NE(text.find("Vyr::dumpSystemInfo(): |_ \r\n", heading), std::string::npos) << text;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const size_t line = text.find("|_ " + self + "\r\n", heading);
    ASSERT_NE(line, std::string::npos) << text;
    const size_t labelEnd = text.rfind("(): ", line) + 4;
    EXPECT_GE(line - labelEnd, 4u) << "at least two levels below the root";
}

// The engine makes the language store from the game's texts as the last of its services, so it stands when the
// engine has started; an engine given no texts has none.
TEST_F(EngineTest, TheEngineMakesTheLanguageStoreFromTheGamesTexts)
{
    static const TextKey keys[] = {{0, u"NULL"}, {7, u"DECIMALSEPARATOR"}};
    static const TextRow rows[] = {{0, u""}, {7, u","}};
    TextCatalogue texts;
    texts.keys = keys;
    texts.languages.fill(rows);
    for (const bool given : {false, true}) {
        start(given ? &texts : nullptr);
        ASSERT_EQ(vyr->pLanguage != nullptr, given);
        if (given) {
            EXPECT_EQ(vyr->pLanguage->findTextId(u"DECIMALSEPARATOR"), 7);
        }
        delete vyr;
    }
}

// With the debug features unlocked, the shutdown lists the objects still alive, each with its parent's place
// in that list.
TEST_F(EngineTest, ShutdownListsTheObjectsStillAlive)
{
    start();
    vyr->bDebugLocked = false;
    auto* parent = new VyrBase();
    auto* child = new VyrBase();
    parent->objectUID = 7;
    child->objectUID = 8;
    parent->addChild(child);
    delete vyr;
    vyr = nullptr;
    const std::string text = log();
    delete parent;

    EXPECT_NE(text.find("Vyr::~Vyr(): Objects still allocated (memory leaks?): "), std::string::npos);
    const size_t parentLine = text.find("VyrBase\t\t\t(uid=7 --)");
    ASSERT_NE(parentLine, std::string::npos) << text;
    const size_t numberStart = text.rfind("(): ", parentLine) + 4;
    const int index = std::stoi(text.substr(numberStart, parentLine - numberStart));
    EXPECT_NE(text.find("VyrBase\t\t\t(uid=8 parent=[" + std::to_string(index) + "])"), std::string::npos) << text;
    EXPECT_LT(parentLine, text.find("Done. Clean exit."));
}

TEST_F(EngineTest, DebugCodeUnlocksTheDebugLevel)
{
    for (int code : {52903, 52904}) {
        writeFile(userFile("ZVKGrimtidedemo.cfg"), "[Vyr]\ndebugLevel=3\ndebugCode=" + std::to_string(code) + "\n");
        start();
        EXPECT_EQ(vyr->bDebugLocked, code != 52903);
        EXPECT_EQ(vyr->debugLevel, code == 52903 ? 3 : 0);
        delete vyr;
    }
}

// The generator starts from the whole seconds on the engine's own clock, not the system's: engines started at
// the same clock time draw the same numbers.
TEST_F(EngineTest, TheGeneratorStartsFromTheEngineClock)
{
    clock.seconds = 4321.75;
    start();
    EXPECT_EQ(randomSeed, 4321u);
}

// A static configuration the engine cannot use stops it at once with a message naming the key.
TEST_F(EngineTest, MissingOrImpossibleStaticKeysAreFatal)
{
    const std::pair<const char*, const char16_t*> cases[] = {
        {"[Language]\nsingleLanguage=0\n", u"Key 'bHoliday' could not be found in section 'Edition'."},
        {"[Language]\nsingleLanguage=0\nlanguageMask=1\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=15\nhq2x=-7\n",
         u"[Graphics] hq2x is -7, but must be 0, 1 or 2."},
    };
    for (const auto& [text, message] : cases) {
        writeFile(folder.path / "ZVKGrimtidedemo.cfg.static", text);
        FatalErrorTrap trap;
        try {
            start();
            ADD_FAILURE() << "no fatal error: " << text;
        } catch (const FatalError& e) {
            EXPECT_NE(e.message.find(message), std::u16string::npos) << wideToUtf8(e.message);
        }
        vyr = nullptr;  // the half-built engine is abandoned, as the process would end here
    }
}

// The time keeper is one of the engine's objects and hears the mode changes as they do.
TEST_F(EngineTest, LosingFocusPausesAndDiscardsThePausedTime)
{
    start();
    bool timeKeeperListed = false;
    forEachLiveObject([&](VyrBase* object) { timeKeeperListed = timeKeeperListed || object == vyr->pTimeKeeper; });
    EXPECT_TRUE(timeKeeperListed);
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->frameCounter, 1);
    const double engineTime = vyr->pTimeKeeper->getTime();

    vyr->bHasFocus = false;
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_PAUSED);
    for (int i = 0; i < 4; ++i) {
        vyrEngine()->frame(nullptr);  // each paused frame sleeps 500 ms on the fake clock and does not tick
    }
    EXPECT_EQ(vyr->frameCounter, 1);
    vyr->bHasFocus = true;
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_OK);
    EXPECT_NEAR(vyr->pTimeKeeper->getDiscardedTime(), 2.0, 1e-9);
    EXPECT_NEAR(vyr->pTimeKeeper->getTime(), engineTime, 1e-9);
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->frameCounter, 2);
}

TEST_F(EngineTest, TickingWhilePausedKeepsTheClockRunning)
{
    start();
    vyr->bTickWhilePaused = true;
    vyr->bHasFocus = false;
    vyrEngine()->frame(nullptr);
    vyrEngine()->frame(nullptr);
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_PAUSED);
    EXPECT_EQ(vyr->frameCounter, 2);
    EXPECT_EQ(vyr->pTimeKeeper->getDiscardedTime(), 0);
}

TEST_F(EngineTest, ModeChangesMoveOneStepAtATime)
{
    start();
    vyrEngine()->changeVYRmode(Vyr::MODE_FROZEN);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_FROZEN);
    std::string text = log();
    size_t first = text.find("Vyr::changeVYRmode(): Changing mode from 3 to 2.");
    size_t second = text.find("Vyr::changeVYRmode(): Changing mode from 2 to 1.");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_NE(text.find("Vyr::changeVYRmode(): Mode change complete."), std::string::npos);

    // A frozen engine with focus and a ready device goes back through paused to OK, one frame each.
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_PAUSED);
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_OK);

    vyr->bShuttingDown = true;
    vyrEngine()->changeVYRmode(Vyr::MODE_PAUSED);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_OK);
    EXPECT_NE(log().find("Shutdown in progress -- ignoring."), std::string::npos);
}

TEST_F(EngineTest, FramesArePacedAndTheHistoryWraps)
{
    start();
    vyr->timer.init(0.01);
    for (int i = 0; i < 513; ++i) {
        vyrEngine()->frame(nullptr);
    }
    EXPECT_NEAR(vyr->getFrameDuration(), 0.01, 1e-9);
    EXPECT_NEAR(vyr->fps, 100, 1e-6);
    EXPECT_EQ(vyr->frameCounter, 513);

    vyr->bRestartPresentation = true;
    vyrEngine()->frame(nullptr);
    EXPECT_EQ(vyr->vyrMode, Vyr::MODE_FROZEN);
    EXPECT_FALSE(vyr->bRestartPresentation);
}
