// The career record an upload sends: where each value of the profile lands, and its signature.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "appdata/ProfileData.h"
#include "online/CareerUploadData.h"

namespace {

// Stored in the profile as its checksum and later passed to isGenuine, so both sides of the
// signature check agree.
constexpr uint32_t kCheckValue = 0x1234ABCD;

// A profile whose values differ from one another, so that a value written to the wrong place shows
// as a mismatch.
struct Career {
    std::array<uint8_t, CareerUploadData::kConfigurationBytes> configuration{};
    ProfileData profile;

    Career()
    {
        for (size_t i = 0; i < configuration.size(); ++i) {
            // Byte i holds i + 1, which is why the first byte is expected as 1 and the one at 87
            // as 88.
            configuration[i] = static_cast<uint8_t>(i + 1);
        }
        profile.name = u"Ava";
        profile.profileId = 0xCAFE0042;
        profile.productChecksum = kCheckValue;
        Stats& s = profile.careerStats;
        s.score = 999'999'999;
        s.scoreBillions = 3;
        s.flightTime = 3600.9;
        s.keysCollected = 17;
        s.enemiesKilled = 250;
        profile.medalCounts[0] = 5;                              // difficulty 0, the first medal
        profile.medalCounts[2 * ProfileData::kMedals + 12] = 1;  // difficulty 2, the last medal
    }

    CareerUploadData record() const
    {
        // A fixed time keeps the record the same on each run.
        return CareerUploadData::fromProfile(configuration.data(), profile, 1'700'000'000);
    }
};

}  // namespace

TEST(CareerUploadData, EveryValueLandsInItsPlace)
{
    const Career career;
    const CareerUploadData data = career.record();
    const auto& r = data.record;
    EXPECT_EQ(CareerUploadData::kSize, 616u);
    EXPECT_EQ(r.data()[CareerUploadData::kProductOffset], 1);
    EXPECT_EQ(r.data()[CareerUploadData::kProductOffset + 87], 88);
    EXPECT_EQ(r.getText(CareerUploadData::kNameOffset, CareerUploadData::kNameWidth), u"Ava");
    EXPECT_EQ(r.getU32(CareerUploadData::kProfileIdOffset), 0xCAFE0042u);
    // The score travels in two parts, here 3 billions and 999,999,999 units, a total too large for
    // one signed 32-bit field.
    EXPECT_EQ(r.getI32(CareerUploadData::kScoreUnitsOffset), 999'999'999);
    EXPECT_EQ(r.getI32(CareerUploadData::kScoreBillionsOffset), 3);
    EXPECT_EQ(r.getI32(CareerUploadData::kPlayTimeOffset), 3600);  // whole seconds, cut
    EXPECT_EQ(r.getI32(CareerUploadData::kEnemiesKilledOffset), 250);
    EXPECT_EQ(r.getI32(448), 17);  // keys collected, just before the medals
    EXPECT_EQ(r.getI32(CareerUploadData::kMedalsOffset), 5);
    // Counts take 4 bytes each and are grouped by difficulty. With 13 medals the index is 2 * 13 +
    // 12 = 38, so this count lies 152 bytes past the first.
    EXPECT_EQ(r.getI32(CareerUploadData::kMedalsOffset + 4 * (2 * ProfileData::kMedals + 12)), 1);
    // The medals of three difficulties must end exactly where the time begins, without gap or
    // overlap.
    EXPECT_EQ(CareerUploadData::kMedalsOffset + 4 * 3 * ProfileData::kMedals, CareerUploadData::kTimeOffset);
}

TEST(CareerUploadData, APlayTimeBeyondACountersRangeIsSentAsItsLargestValue)
{
    Career career;
    // 3.0e9 is above the signed 32-bit maximum of 2,147,483,647, and 1.0e300 is above any integer
    // type. Converting either without a limit would be undefined in C++.
    for (const double seconds : {3.0e9, 1.0e300}) {
        career.profile.careerStats.flightTime = seconds;
        EXPECT_EQ(career.record().record.getI32(CareerUploadData::kPlayTimeOffset), std::numeric_limits<int32_t>::max())
            << seconds;
    }
}

TEST(CareerUploadData, TheSignatureCoversEveryByteUnderTheProfilesCheckValue)
{
    const Career career;
    CareerUploadData data = career.record();
    EXPECT_TRUE(data.isGenuine(kCheckValue));
    EXPECT_FALSE(data.isGenuine(kCheckValue + 1));
    // The last position, kTimeOffset + 7, is the final byte of the 616.
    for (const size_t at : {size_t{16}, CareerUploadData::kPlayTimeOffset, CareerUploadData::kTimeOffset + 7}) {
        CareerUploadData changed = data;
        // Flipping the lowest bit changes the byte whatever it holds, and working on a copy keeps
        // it the only change.
        changed.record.data()[at] ^= 1;
        EXPECT_FALSE(changed.isGenuine(kCheckValue)) << at;
    }
}
