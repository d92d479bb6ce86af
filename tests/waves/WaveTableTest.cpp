/*
 * Checks the campaign's two lookup tables, the one from a wave number to its pattern class and
 * variant and the one of planet settings, with no session running. Wave numbers are a planet times
 * ten plus the place within it, which the fly-by loop relies on. The class lookup can be
 * overridden through a static pointer that outlives a test, so the test that sets it also clears
 * it. Limits are checked from both sides, the last good index and the first that raises a fatal
 * error.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ErrorManager.h"
#include "core/RuntimeClass.h"
#include "core/TextUtils.h"
#include "support/FatalMessage.h"
#include "support/TestWave.h"
#include "waves/PlanetData.h"
#include "waves/WaveTable.h"

namespace {

struct WavePlace {
    int32_t wave;
    std::u16string className;
    int32_t variant;
};

TEST(WaveTable, EveryPlaceOfTheCampaignNamesItsPatternAndVariant)
{
    const WavePlace places[] = {
        {0, u"WaveFirst", 0},           {14, u"WaveSafeboxFlyby", 1},   {109, u"WavePrefabEarth", 9},
        {119, u"WaveBossHenterpriseC", 0}, {71, u"WavePrefabMusic", 0},  {70, u"WavePrefab", 0},
        {95, u"Wave360GridRipple", 1},  {118, u"WaveSafeboxFinal", 0},
        {98, u"WaveBlackHoles", 1},     {83, u"WaveVerticalFences", 0},
    };
    for (const WavePlace& place : places) {
        SCOPED_TRACE(place.wave);
        EXPECT_EQ(WaveTable::entry(place.wave).className, place.className);
        EXPECT_EQ(WaveTable::entry(place.wave).variant, place.variant);
    }
    // Wave 4 of every planet flown without a level file is the safebox fly-by, variants 0 to 7 in order.
    int32_t variant = 0;
    // The variant counts the planets in this list, not their numbers: planet 6 is the fifth entry,
    // so wave 64 must hold variant 4.
    for (int32_t planet : {0, 1, 2, 4, 6, 8, 9, 11}) {
        EXPECT_EQ(WaveTable::entry(planet * 10 + 4).className, std::u16string(u"WaveSafeboxFlyby"));
        EXPECT_EQ(WaveTable::entry(planet * 10 + 4).variant, variant++);
    }
}

TEST(WaveTable, EveryPlaceOfTheCampaignPlaysItsOwnPatternUnlessATestForcesOne)
{
    for (int32_t wave = 0; wave < WaveTable::kWaves; ++wave) {
        EXPECT_EQ(WaveTable::classFor(wave)->getName(), std::u16string(WaveTable::entry(wave).className)) << wave;
    }
    WaveTable::forcedClass = &TestWave::classRecord;
    EXPECT_EQ(WaveTable::classFor(0), &TestWave::classRecord);
    // Clearing the static pointer lets later lookups in the same process reach the table again;
    // the check above is an EXPECT, so its failure does not skip this.
    WaveTable::forcedClass = nullptr;
}

TEST(PlanetData, TablesAndTheirLimits)
{
    EXPECT_EQ(PlanetData::getLevelFileName(3), u"./levels/water.lev");
    EXPECT_EQ(PlanetData::getLevelFileName(0), u"");
    EXPECT_TRUE(PlanetData::enterHyperspace(0));
    EXPECT_FALSE(PlanetData::enterHyperspace(3));
    EXPECT_EQ(PlanetData::getPlanetMusic(11), PlanetData::MUSIC_THEME);
    EXPECT_EQ(PlanetData::getStarfieldStyle(12), 0);
    EXPECT_EQ(PlanetData::musicEnum2SoundStream(0), nullptr);
    EXPECT_EQ(PlanetData::getTip(10), u"");
    // The trap stays in scope for the calls below, which expect a FatalError exception.
    FatalErrorTrap trap;
    EXPECT_THROW(PlanetData::getStarfieldStyle(13), FatalError);
    EXPECT_THROW(PlanetData::getPlanetMusic(12), FatalError);
    EXPECT_THROW(PlanetData::musicEnum2SoundStream(9), FatalError);
    EXPECT_NE(fatalMessage([] {
                  PlanetData::enterHyperspace(12);
              }).find(u"Statement: planet < 12\n Function: PlanetData::enterHyperspace()"),
              std::u16string::npos);
}

}  // namespace
