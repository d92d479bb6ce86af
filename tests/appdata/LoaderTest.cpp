/*
 * Drives the resource loader frame by frame inside a complete engine and checks where it stops,
 * what it has loaded and what it logs. The fixture builds the engine and the global object, then
 * finds the loader as the newest screen. Each test advances the fake clock through frame() and
 * watches the step number. The language tests change the engine's language fields before the
 * loader reaches the step that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameGlobal.h"
#include "app/Loader.h"
#include "appdata/ResourceList.h"
#include "core/ResourceManager.h"
#include "core/SystemUtils.h"
#include "frontend/ContextLanguageSelect.h"
#include "language/GameTexts.h"
#include "media/Language.h"
#include "media/Sound.h"
#include "media/SoundGroup.h"
#include "media/Texture.h"
#include "scene/ContextManager.h"
#include "scene/VyrEngine.h"
#include "support/FakeTimeSource.h"
#include "support/FatalMessage.h"
#include "support/TempFolder.h"
#include "widgets/ProgressBar.h"

namespace {

// A whole engine on a fake clock, reading the generated data beside the test programs, with its user
// data in a temporary folder; the game's global object is made as the program makes it.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folder overrides must be in place before the engine is made, or it could read and
        // write in the real user and program folders.
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        setProgramFolderOverride(utf8ToWide(VYR_TEST_BIN_DIR));
        // The pointer is not kept here. The engine is reached through the global vyr, and TearDown
        // deletes it there.
        new VyrEngine(nullptr, std::make_unique<FakeTimeSource>(clock), &gameTexts());
        GameGlobal::launch();
        loader = dynamic_cast<Loader*>(global->contextManager->lastChild);
        ASSERT_TRUE(loader);
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of creation: the global object goes while the engine
        // it was launched on still exists. Clearing the overrides last keeps them valid during
        // both destructors.
        delete global;
        global = nullptr;
        delete vyr;
        setUserDataBaseOverride(u"");
        setProgramFolderOverride(u"");
    }

    void frame(double seconds = 0.01)
    {
        // The clock moves before the frame runs, so the engine finds the time already advanced.
        clock.seconds += seconds;
        vyrEngine()->frame(global->contextManager);
    }

    // Frames until the loader has performed the step, or a bounded number of them.
    void runTo(int32_t number)
    {
        // A loader that is held up, for instance by an open language screen, ends this loop after
        // 100 frames instead of hanging the test. Callers therefore check the step or the screen
        // themselves.
        for (int i = 0; i < 100 && loader->getStep() < number; ++i) {
            frame();
        }
    }

    std::string log() const
    {
        return readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
    }

    // The folder and the clock are members, so they are destroyed after TearDown has deleted the
    // engine that uses them.
    TempFolder folder;
    FakeTimeSource::State clock;
    // Not owned here; it points into the context manager's list of screens.
    Loader* loader = nullptr;
};

}  // namespace

TEST_F(LoaderTest, RunsEveryStepAndHandsOver)
{
    EXPECT_EQ(loader->getStepCount(), static_cast<int32_t>(loaderSteps().size()));
    EXPECT_EQ(loader->getStep(), 0);
    EXPECT_TRUE(loader->getProgressBar()->bHidden);  // delayed loading keeps the screen black

    // The first tick performs only the first step, so the screen is shown once before any file is read.
    frame();
    EXPECT_EQ(loader->getStep(), 1);
    // The bar shows the share of steps performed, here one of them all.
    EXPECT_FLOAT_EQ(loader->getProgressBar()->getValue(), 1.0f / static_cast<float>(loader->getStepCount()));
    // The configuration step ends its tick.
    frame();
    // Going from 1 to 3 means this tick performed two steps, unlike the first tick.
    EXPECT_EQ(loader->getStep(), 3);

    for (int i = 0; i < 100 && !loader->finished; ++i) {
        frame();
    }
    ASSERT_TRUE(loader->finished);
    EXPECT_EQ(loader->getStep(), loader->getStepCount());
    // Once every step is done, a further call performs nothing and still reports the full count.
    EXPECT_EQ(loader->loadStuff(false), loader->getStepCount());

    ResourceManager& resources = *vyr->pResourceManager;
    EXPECT_TRUE(resources.find(false, u"quorvane:0"));
    EXPECT_TRUE(resources.find(false, u"gui-standard-tab-selected"));
    EXPECT_TRUE(resources.find(false, u"musicWindHowl"));
    EXPECT_TRUE(global->fontLarge && global->fontTiny);
    const auto* flags = static_cast<Texture*>(resources.find(true, u"languageFlags"));
    // Skins are numbered from 0, so the last name ends in size - 1 and the name ending in size
    // must be missing.
    EXPECT_TRUE(resources.find(false, formatString(u"languageFlags:%d", static_cast<int32_t>(flags->skins.size() - 1))));
    EXPECT_FALSE(resources.find(false, formatString(u"languageFlags:%d", static_cast<int32_t>(flags->skins.size()))));
    EXPECT_EQ(static_cast<Sound*>(resources.find(true, u"explosionMetal2"))->minInterval, 0.25);
    EXPECT_EQ(static_cast<Sound*>(resources.find(true, u"impactMetal1"))->minInterval, 0);

    const std::string text = log();
    EXPECT_NE(text.find("Loader::Loader(): Loading resources..."), std::string::npos);
    EXPECT_NE(text.find("Loader::soundGroupRes(): Creating sound group 'rocks' (4 sounds)."), std::string::npos);
    EXPECT_NE(text.find("Multilanguage mode (-2)."), std::string::npos);
    EXPECT_NE(text.find("Global::initPostLoader(): Global initialization complete at t="), std::string::npos);
    // The loader is no longer the newest screen, which shows that another one has taken over.
    EXPECT_NE(global->contextManager->lastChild, loader);
}

TEST_F(LoaderTest, ASingleLanguageEditionTakesItsLanguageWithoutAsking)
{
    vyr->singleLanguage = 3;
    vyr->defaultLanguage = -1;
    runTo(385);
    EXPECT_GE(loader->getStep(), 385);  // no language screen stopped it
    EXPECT_EQ(vyr->defaultLanguage, 3);
    // The whole list is walked, because a language screen lying beneath another would also break
    // the rule.
    for (BasicLink* screen = global->contextManager->firstChild; screen != nullptr; screen = screen->next) {
        EXPECT_EQ(dynamic_cast<ContextLanguageSelect*>(screen), nullptr);
    }
    EXPECT_EQ(vyr->pLanguage->currentLanguage, 3);
    EXPECT_NE(log().find("Loader::loadStuff(): Single language mode (3)."), std::string::npos);
}

TEST_F(LoaderTest, WithoutAStoredLanguageTheLoaderWaitsForThePlayersChoice)
{
    vyr->defaultLanguage = -1;
    runTo(384);
    auto* choice = dynamic_cast<ContextLanguageSelect*>(global->contextManager->lastChild);
    ASSERT_NE(choice, nullptr);
    EXPECT_NE(log().find("Loader::loadStuff(): Multilanguage mode (-1)."), std::string::npos);
    // Two more frames with the screen still open must leave the step at 384.
    frame();
    frame();
    EXPECT_EQ(loader->getStep(), 384);

    // The search starts at 1 and has no upper bound, so it relies on the test data enabling some
    // language from 1 upwards.
    int32_t picked = 1;
    while (!vyr->pLanguage->isLanguageEnabled(picked)) {
        ++picked;
    }
    vyr->defaultLanguage = picked;
    choice->finished = true;
    // The loop stops at the first change of step, so a tick that performed several steps would
    // show up as a number above 385.
    for (int i = 0; i < 10 && loader->getStep() == 384; ++i) {
        frame();
    }
    // The first tick after the choice performs exactly one step: the language is set.
    EXPECT_EQ(loader->getStep(), 385);
    EXPECT_EQ(vyr->pLanguage->currentLanguage, picked);
}

TEST_F(LoaderTest, AFontWithoutPagesInItsOwnOrTheWesternCodePageEndsTheProgramNamingIt)
{
    // fatalMessage runs the call and returns the text of the fatal error, so the test can check
    // that the message names both the font and the function.
    const std::u16string message = fatalMessage([] { Loader::fontRes(u"fontNoneTex", u"", u"font-none", u"1250"); });
    EXPECT_NE(message.find(
                  u"Error: Could not find any 8-bit glyphs for font 'font-none'\n Function: Loader::fontRes()"),
              std::u16string::npos)
        << wideToUtf8(message);
}
