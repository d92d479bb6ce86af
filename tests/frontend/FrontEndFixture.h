#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "appdata/GameGlobal.h"
#include "appdata/Loader.h"
#include "core/ContextManager.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "language/GameTexts.h"
#include "support/FakeTimeSource.h"
#include "support/TempFolder.h"

// The whole program on a fake clock: the engine on the generated data beside the test programs (graphics
// on the null device), the game's global object and the loader run to its end, so every resource exists
// and the start-up screens are on the stack. User data goes to a temporary folder.
class FrontEndFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        setProgramFolderOverride(utf8ToWide(VYR_TEST_BIN_DIR));
        new Vyr(nullptr, std::make_unique<FakeTimeSource>(clock));
        vyr->pLanguage = new Language(gameTexts());
        global = new GameGlobal();
        global->initPreLoader();
        for (int i = 0; i < 100 && dynamic_cast<Loader*>(stack().lastChild); ++i) {
            frame();
        }
        ASSERT_FALSE(dynamic_cast<Loader*>(stack().lastChild)) << "the loader did not finish";
    }

    void TearDown() override
    {
        delete global;
        global = nullptr;
        delete vyr;
        setUserDataBaseOverride(u"");
        setProgramFolderOverride(u"");
    }

    // One engine frame after the clock moved on by the step.
    void frame(double seconds = 0.01)
    {
        clock.seconds += seconds;
        vyr->frame(global->contextManager);
    }

    ContextManager& stack() const { return *global->contextManager; }
    Context* top() const { return static_cast<Context*>(stack().lastChild); }

    std::filesystem::path userFile(const char* name) const
    {
        return std::filesystem::path(wideToUtf8(userDataFolder())) / name;
    }

    TempFolder folder;
    FakeTimeSource::State clock;
};
