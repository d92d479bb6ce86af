#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "media/FileManager.h"
#include "media/Sound.h"
#include "base/GameSounds.h"
#include "platform/audio/OggEncoder.h"

namespace {

constexpr double kNever = -1000;

// A short sound written for the test, read from disk; its last start time tells whether a play started.
class GameSounds : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const std::vector<uint8_t> blip = OggEncoder::encode(std::vector<float>(2205, 0.25f), 1, 22050);
        writeFile(folder.path / "blip.ogg", std::string(blip.begin(), blip.end()));
        vyr->pFileManager->bUseWad = false;
        sound = std::make_unique<Sound>(0, 4, utf8ToWide((folder.path / "blip.ogg").string()));
        sound->lastPlayTime = kNever;
        startGame(1);
    }

    void TearDown() override
    {
        sound.reset();
        GameFixture::TearDown();
    }

    // Whether playSound and playSoundAt each start the sound when run by the given code's side.
    bool playsWith(const std::function<void(const std::function<void()>&)>& side)
    {
        int started = 0;
        for (int form = 0; form < 2; ++form) {
            sound->lastPlayTime = kNever;
            side([&] { form == 0 ? playSound(sound.get(), 0.5f) : playSoundAt(sound.get(), V3(10, 0, 0), 0, 0.1f); });
            started += sound->lastPlayTime != kNever;
        }
        EXPECT_NE(started, 1) << "the two forms disagree";
        return started == 2;
    }

    std::unique_ptr<Sound> sound;
};

TEST_F(GameSounds, PlayOnlyWhereTheGameIsShown)
{
    EXPECT_FALSE(playsWith([this](const auto& code) { onServer(code); }));
    EXPECT_TRUE(playsWith([this](const auto& code) { onClient(code); }));
    EXPECT_TRUE(playsWith([](const auto& code) { code(); }));
    client().bSecondaryLocalClient = true;
    EXPECT_FALSE(playsWith([this](const auto& code) { onClient(code); }));
}

TEST_F(GameSounds, ASoundStartedTwiceWithinItsReplayIntervalIsHeardOnce)
{
    sound->minInterval = 0.5;
    onClient([&] { playSound(sound.get(), 1); });
    const double first = sound->lastPlayTime;
    ASSERT_NE(first, kNever);
    clock.seconds += 0.25;
    onClient([&] { playSound(sound.get(), 1); });
    EXPECT_EQ(sound->lastPlayTime, first);
    // Past the interval by more than the rounding of the clock's sums, wherever the game start left the clock.
    clock.seconds += 0.26;
    onClient([&] { playSound(sound.get(), 1); });
    EXPECT_GT(sound->lastPlayTime, first);
}

TEST_F(GameSounds, PanFollowsTheScreenPosition)
{
    // An 800-pixel screen: the edges at -400 and +400.
    const struct {
        float x;
        float pan;
    } cases[] = {{-400, -1}, {-200, -0.5f}, {0, 0}, {400, 1}, {1000, 1}, {-1000, -1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(screenPan(c.x), c.pan) << c.x;
    }
}

}  // namespace
