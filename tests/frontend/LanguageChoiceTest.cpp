/*
 * Checks the flag index of three language codes and the fatal error for an unknown one.
 */
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "frontend/LanguageChoice.h"

TEST(LanguageChoice, FlagsFollowTheirFixedOrder)
{
    EXPECT_EQ(LanguageChoice::isoCode2skinIndex(u"en"), 0);
    EXPECT_EQ(LanguageChoice::isoCode2skinIndex(u"ru"), 5);
    EXPECT_EQ(LanguageChoice::isoCode2skinIndex(u"nl"), 14);
    // Set before the call so the error can be caught; upper-case EN counts as unknown.
    FatalErrorTrap trap;
    try {
        LanguageChoice::isoCode2skinIndex(u"EN");
        FAIL() << "an unknown code must be fatal";
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Could not find flag for ISO code 'EN'"), std::u16string::npos);
    }
}
