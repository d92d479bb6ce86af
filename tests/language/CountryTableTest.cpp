/*
 * Checks that the country table, the text ids and the selector's order agree with one another. A
 * row number leads to a text id through countryTextId, and buildCountryOrder turns a position in
 * the selector into a row number.
 */
#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "core/TextUtils.h"
#include "language/CountryTable.h"

namespace {

TEST(CountryTable, EveryRowHasTheKeyOfItsCode)
{
    auto language = buildLanguage(gameTexts());
    // Row 0 stands for no country: its code is "--" but its key is COUNTRYNONE, so the loop that
    // joins "COUNTRY" and the code starts at row 1.
    EXPECT_EQ(std::u16string_view(countryTable[0].code), u"--");
    EXPECT_EQ(language->findTextId(u"COUNTRYNONE"), countryTextId(0));
    for (int32_t row = 1; row < COUNTRY_COUNT; ++row) {
        std::u16string key = std::u16string(u"COUNTRY") + countryTable[row].code;
        EXPECT_EQ(language->findTextId(key), countryTextId(row)) << wideToUtf8(key);
    }
    EXPECT_EQ(std::u16string_view(language->getText(countryTextId(0))), u"not specified");
    EXPECT_EQ(std::u16string_view(language->getText(TXT_COUNTRYGR)), u"Greece");
}

TEST(CountryTable, SelectorListsNoCountryFirstThenCodesInOrder)
{
    auto order = buildCountryOrder();
    EXPECT_EQ(order[0], 0);
    struct Case {
        int32_t position;
        int32_t textId;
    };
    const Case cases[] = {{1, TXT_COUNTRYAD},   {2, TXT_COUNTRYAE},   {3, TXT_COUNTRYAF},
                          {238, TXT_COUNTRYZA}, {239, TXT_COUNTRYZM}, {240, TXT_COUNTRYZW}};
    for (const Case& c : cases) {
        EXPECT_EQ(countryTextId(order[c.position]), c.textId) << c.position;
    }
    // Starting at 2 leaves the "--" row at position 0 out of the comparison. The strict order also
    // rules out a code listed twice.
    for (int32_t p = 2; p < COUNTRY_COUNT; ++p) {
        EXPECT_LT(std::u16string_view(countryTable[order[p - 1]].code),
                  std::u16string_view(countryTable[order[p]].code));
    }
}

TEST(CountryTable, PointsLieOnTheGlobe)
{
    // Country text ids run in row order, so taking TXT_COUNTRYNONE away from an id gives its row.
    const CountryInfo& france = countryTable[TXT_COUNTRYFR - TXT_COUNTRYNONE];
    const CountryInfo& metropolitan = countryTable[TXT_COUNTRYFX - TXT_COUNTRYNONE];
    EXPECT_EQ(france.latitude, metropolitan.latitude);
    EXPECT_EQ(france.longitude, metropolitan.longitude);
    const CountryInfo& germany = countryTable[TXT_COUNTRYDE - TXT_COUNTRYNONE];
    EXPECT_FLOAT_EQ(germany.latitude, 52.5f);
    EXPECT_FLOAT_EQ(germany.longitude, 13.41f);
    for (const CountryInfo& country : countryTable) {
        // These limits are narrower than 90 and 180 degrees, so a new point nearer a pole or the
        // date line needs them widened.
        EXPECT_TRUE(country.latitude >= -80.0f && country.latitude <= 78.0f) << wideToUtf8(country.code);
        EXPECT_TRUE(country.longitude >= -175.8f && country.longitude <= 179.21f) << wideToUtf8(country.code);
    }
}

}  // namespace
