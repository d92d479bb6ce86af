// Every paint job a pilot can choose shows on the ship: the customisation screen's preview of a ship whose one
// painted part carries the pattern in red shows red paint, for each part and pattern.
#include "GameScript.h"
#include "ProgramFixture.h"
#include "SavedProfiles.h"

namespace {

enum class PaintedPart { fuselage, pods, wing };

struct PaintJob {
    PaintedPart part;
    int pattern;
};

std::string paintJobName(const PaintJob& job)
{
    static const char* const kPartNames[] = {"Fuselage", "Pods", "Wing"};
    return kPartNames[int(job.part)] + std::to_string(job.pattern);
}
void PrintTo(const PaintJob& job, std::ostream* out) { *out << paintJobName(job); }
std::string paintJobCaseName(const ::testing::TestParamInfo<PaintJob>& info) { return paintJobName(info.param); }

// Pure red, which nothing else on the screen shows.
constexpr uint32_t kPaintRed = 0xFFFF0000;
bool redPaint(int r, int g, int b) { return r > 150 && g < 100 && b < 100; }

class PaintJobRun : public ProgramTest, public ::testing::WithParamInterface<PaintJob> {
protected:
    // A pilot whose ship has no paint job but the one given, in red, at full intensity, and a blue exhaust.
    void leavePilotWith(const PaintJob& job)
    {
        turnOnDebugFeaturesAtFullSize();
        leavePilot(folder.path, u"Ava", [&job](ProfileData& pilot) {
            SpaceshipCustomizationData& paint = pilot.customization;
            paint.fuselagePattern = job.part == PaintedPart::fuselage ? job.pattern : 0;
            paint.podsPattern = job.part == PaintedPart::pods ? job.pattern : 0;
            paint.wingPattern = job.part == PaintedPart::wing ? job.pattern : 0;
            paint.fuselageColor = paint.podsColor = paint.wingColor = kPaintRed;
            paint.exhaustColor1 = 0xFF2040C0;
            paint.exhaustColor2 = 0xFF4080FF;
            paint.paintIntensity = 4;
        });
    }
};

TEST_P(PaintJobRun, ThePreviewShowsThePaintJob)
{
    const PaintJob& job = GetParam();
    leavePilotWith(job);
    constexpr int kShot = 60;
    const std::string prefix = "paintjob-" + paintJobName(job);
    const int status =
        runScript("", kShot + 1, prefix, {kShot}, "0.05", {"--console-command-at", "20", "screen customization"});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    EXPECT_GT(countOf(readFile(screenshot(prefix, kShot)), redPaint), 40u) << "red paint on the preview's ship";
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, PaintJobRun,
                         ::testing::Values(PaintJob{PaintedPart::fuselage, 1}, PaintJob{PaintedPart::fuselage, 2},
                                           PaintJob{PaintedPart::fuselage, 3}, PaintJob{PaintedPart::fuselage, 4},
                                           PaintJob{PaintedPart::pods, 1}, PaintJob{PaintedPart::pods, 2},
                                           PaintJob{PaintedPart::pods, 3}, PaintJob{PaintedPart::wing, 1},
                                           PaintJob{PaintedPart::wing, 2}, PaintJob{PaintedPart::wing, 3},
                                           PaintJob{PaintedPart::wing, 4}),
                         paintJobCaseName);

}  // namespace
