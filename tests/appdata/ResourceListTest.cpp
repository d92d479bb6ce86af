/*
 * Checks the loader's step list against fixed positions, names and counts, and then against the
 * archives generated for the tests. The archive comparison runs both ways: files named by steps
 * must exist, and images and sounds in the main archive must be declared. Order matters within the
 * list, because a sound group is matched only with names from earlier steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "appdata/ResourceList.h"
#include "core/TextUtils.h"
#include "media/FileManager.h"

namespace {

using Kind = LoaderStep::Kind;

const std::u16string kProduct = utf8ToWide(std::string(VYR_TEST_BIN_DIR) + "/ZVKGrimtidedemo.dat");

bool endsWith(const std::u16string& text, const std::u16string& end)
{
    // The size test comes first because the unsigned subtraction would wrap for a shorter text.
    // For "a.tga" and ".tga" the comparison starts at 5 - 4 = 1.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool declaresFile(Kind kind)
{
    return kind == Kind::Stream || kind == Kind::Texture || kind == Kind::Sound || kind == Kind::SymbolPage;
}

}  // namespace

TEST(ResourceList, StepsKeepTheirNumbers)
{
    const auto steps = loaderSteps();
    // Step numbers count from 1, so at(1) reads steps[0]. The size assertion ends the test before
    // a short list could be read out of range.
    auto at = [&](size_t number) { return steps[number - 1]; };
    ASSERT_EQ(steps.size(), 397u + 2u + 49u + 1u);
    EXPECT_EQ(at(1).kind, Kind::Nothing);
    EXPECT_EQ(std::u16string(at(2).name), u"musicMenu");
    EXPECT_EQ(at(3).kind, Kind::Configuration);
    EXPECT_EQ(at(4).kind, Kind::StartMusic);
    EXPECT_EQ(std::u16string(at(13).name), u"soundSuspense");
    EXPECT_EQ(std::u16string(at(14).name), u"quorvane");
    EXPECT_EQ(at(15).kind, Kind::LanguageFlags);
    EXPECT_EQ(std::u16string(at(191).name), u"hud-touchscreen");
    EXPECT_EQ(std::u16string(at(192).name), u"silence");
    EXPECT_EQ(std::u16string(at(382).name), u"fanLoop");
    EXPECT_EQ(at(383).kind, Kind::LevelArchive);
    EXPECT_EQ(at(384).kind, Kind::LanguageSetup);
    EXPECT_EQ(at(385).kind, Kind::SetLanguage);
    EXPECT_EQ(std::u16string(at(390).file), u"font-large");
    EXPECT_EQ(std::u16string(at(392).name), u"fontTinyEditorSymbolsTex");
    EXPECT_EQ(at(397).kind, Kind::Font);
    EXPECT_EQ(at(397).number, 4);
    EXPECT_EQ(steps.back().kind, Kind::HandOver);
    EXPECT_EQ(std::u16string(at(295).name), u"tentaclePain");
    EXPECT_EQ(at(295).number, 3);
    EXPECT_EQ(at(295).minReplayInterval, 0.25);
}

TEST(ResourceList, NamesAreUniqueAndGroupsFollowTheirMembers)
{
    std::set<std::u16string> declared;
    std::map<std::u16string, int> groupSizes;
    for (const LoaderStep& s : loaderSteps()) {
        if (s.kind == Kind::SoundGroup) {
            int members = 0;
            // Members are named by the group's file text plus 1, 2, 3 and so on, and counting
            // stops at the first gap. A group listed before its members finds none of them, gets 0
            // and fails.
            while (declared.count(std::u16string(s.file) + utf8ToWide(std::to_string(members + 1)))) {
                ++members;
            }
            groupSizes[s.name] = members;
            EXPECT_GT(members, 0) << wideToUtf8(s.name);
        }
        if (s.name) {
            EXPECT_TRUE(declared.insert(s.name).second) << wideToUtf8(s.name);
        }
    }
    // Compared before the lookups below, since operator[] adds a missing name with size 0 and
    // would change the count.
    EXPECT_EQ(groupSizes.size(), 13u);
    EXPECT_EQ(groupSizes[u"rocks"], 4);
    EXPECT_EQ(groupSizes[u"impactMetal2s"], 4);
    EXPECT_EQ(groupSizes[u"chickenPlucks"], 6);
    EXPECT_EQ(groupSizes[u"eatLarges"], 2);
    for (const TextureAnchor& a : textureAnchors()) {
        EXPECT_TRUE(declared.count(a.texture)) << wideToUtf8(a.texture);
    }
}

// Every file a step names is in the generated archives, and every image and sound the generator made
// for the main archive is declared by a step (or by the start-up, for the two images it needs first).
TEST(ResourceList, MatchesTheGeneratedData)
{
    FileManager main;
    main.useWad(kProduct);
    FileManager language;
    language.useWad(kProduct + u".language.v2");

    std::set<std::u16string> declared = {u"gfx/gui/game/progressbar.tga", u"gfx/gui/game/mousepointer.tga"};
    for (const LoaderStep& s : loaderSteps()) {
        // declaresFile() leaves this kind out, so its file is checked here, in the language
        // archive instead of the main one.
        if (s.kind == Kind::LanguageFlags) {
            EXPECT_TRUE(language.wadContains(u"gfx/system/languageflags.tga.ini.preload"));
        }
        if (!declaresFile(s.kind)) {
            continue;
        }
        // Several steps may share one file, as the set absorbs repeats; only step names must be
        // unique.
        declared.insert(s.file);
        EXPECT_TRUE(main.wadContains(s.file)) << wideToUtf8(s.file);
        if (s.kind == Kind::Texture) {
            EXPECT_TRUE(main.wadContains(std::u16string(s.file) + u".ini.preload")) << wideToUtf8(s.file);
        }
    }
    for (const auto& [path, entry] : main.getEntries()) {
        const bool media = endsWith(path, u".tga") || endsWith(path, u".jpg") || endsWith(path, u".ogg");
        if (media) {
            EXPECT_TRUE(declared.count(path)) << "generated but never declared: " << wideToUtf8(path);
        }
    }
}
