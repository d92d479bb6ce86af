#pragma once
#include <gtest/gtest.h>

#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "scene/VyrEngine.h"
#include "support/FakeTimeSource.h"
#include "support/TempFolder.h"

// An engine on a fake clock, with its user data and static configuration in a temporary folder.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr char kStaticConfig[] =
        "[Language]\nsingleLanguage=-1\nlanguageMask=1101\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=15\nhq2x=2\n";

    static constexpr char kWindowedGraphics[] = "[VyrGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\n";

    void SetUp() override
    {
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        setProgramFolderOverride(utf8ToWide(folder.path.string()));
        writeFile(folder.path / "ZVKGrimtidedemo.cfg.static", kStaticConfig);
        // The engine's graphics show the virtual screen one to one: an 800 x 480 window on the null device.
        writeFile(userFile("ZVKGrimtidedemo.cfg"), kWindowedGraphics);
    }

    void TearDown() override
    {
        delete vyr;
        setUserDataBaseOverride(u"");
        setProgramFolderOverride(u"");
    }

    void start(const TextCatalogue* texts = nullptr)
    {
        new VyrEngine(nullptr, std::make_unique<FakeTimeSource>(clock), texts);
    }

    std::filesystem::path userFile(const char* name) const
    {
        return std::filesystem::path(wideToUtf8(userDataFolder())) / name;
    }
    std::string log() const { return readFile(userFile("ZVKGrimtidedemo.log")); }

    TempFolder folder;
    FakeTimeSource::State clock;
};
