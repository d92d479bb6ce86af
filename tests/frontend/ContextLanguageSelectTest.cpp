/*
 * Checks the fixed numbers that ISO codes have among the flag pictures, and the screen on which a
 * click on a flag sets the engine's default language and finishes the screen.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/ErrorManager.h"
#include "frontend/ContextLanguageSelect.h"
#include "frontend/LanguageFlag.h"

TEST(ContextLanguageSelect, FlagsFollowTheirFixedOrder)
{
    EXPECT_EQ(ContextLanguageSelect::isoCode2skinIndex(u"en"), 0);
    EXPECT_EQ(ContextLanguageSelect::isoCode2skinIndex(u"ru"), 5);
    EXPECT_EQ(ContextLanguageSelect::isoCode2skinIndex(u"nl"), 14);
    // With the trap in place a fatal error arrives as an exception the test can catch. Codes are
    // compared with their case: "en" is 0, "EN" is unknown.
    FatalErrorTrap trap;
    try {
        ContextLanguageSelect::isoCode2skinIndex(u"EN");
        FAIL() << "an unknown code must be fatal";
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Could not find flag for ISO code 'EN'"), std::u16string::npos);
    }
}

namespace {

class LanguageScreen : public MenuFixture {};

TEST_F(LanguageScreen, FlagsFormAGridOfThreeColumnsAndAClickChoosesTheLanguage)
{
    ASSERT_TRUE(vyr->languageMask.empty()) << "the generated data enables every language";
    auto* screen = show(new ContextLanguageSelect());
    std::vector<LanguageFlag*> flags;
    for (BasicLink* l = screen->firstChild; l; l = l->next) {
        if (auto* flag = dynamic_cast<LanguageFlag*>(static_cast<VyrBase*>(l))) {
            flags.push_back(flag);
        }
    }
    ASSERT_EQ(flags.size(), 10u);
    // Columns and rows are 100 apart, starting at (-100, 150). Flag 9 has column 9 % 3 = 0 and row
    // 9 / 3 = 3, so it stands at (-100, 150 - 300): a last row that is not full stays left.
    const V3 expected[] = {{-100, 150, 0}, {0, 150, 0},    {100, 150, 0}, {-100, 50, 0}, {0, 50, 0},
                           {100, 50, 0},   {-100, -50, 0}, {0, -50, 0},   {100, -50, 0}, {-100, -150, 0}};
    for (size_t i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(flags[i]->position.x, expected[i].x) << i;
        EXPECT_EQ(flags[i]->position.y, expected[i].y) << i;
    }
    tap(1);
    EXPECT_EQ(manager->topScreen, screen) << "Escape does not leave it";
    pointAt(flags[2]->position);
    // The press alone chooses the language; the checks come before the release.
    mouseButton(true);
    EXPECT_EQ(vyr->defaultLanguage, flags[2]->language);
    EXPECT_TRUE(screen->finished);
    mouseButton(false);
}

}  // namespace
