/*
 * Checks when a looped sound gets a channel and when that channel really starts, on an engine with
 * silent audio. The fixture encodes a short sound into its own folder, and each test plays it
 * through one holder, then reads the holder's channel and its started flag. Tests change only the
 * current role, the sound's minimum interval or the clock between plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/EngineFixture.h"
#include "effects/LoopedSoundHolder.h"
#include "media/FileManager.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "net/InProcessRole.h"
#include "platform/audio/OggEncoder.h"

namespace {

// An engine (silent audio) with a short looped sound read from the test's folder.
class LoopedSounds : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        previousFolder = std::filesystem::current_path();
        // The sound is named by a bare relative file name, so the working folder has to be the
        // test's own.
        std::filesystem::current_path(folder.path);
        start();
        vyr->pFileManager = new FileManager();
        vyr->pFileManager->bUseWad = false;
        // 2205 mono samples at 22050 Hz make a tenth of a second of silence.
        const std::vector<uint8_t> ogg = OggEncoder::encode(std::vector<float>(2205, 0.0f), 1, 22050);
        writeFile(folder.path / "hum.ogg", std::string(ogg.begin(), ogg.end()));
        sound = std::make_unique<Sound>(Sound::kLoop, 4, u"hum.ogg");
        // Long enough ago for any minimum interval.
        sound->lastPlayTime = -100;
    }

    void TearDown() override
    {
        // The holder goes before the sound it played, and both go while the engine and file
        // manager still exist.
        holder.reset();
        sound.reset();
        delete vyr->pFileManager;
        vyr->pFileManager = nullptr;
        EngineFixture::TearDown();
        std::filesystem::current_path(previousFolder);
    }

    void play() { holder->play(sound.get(), 100, 0, 0, 1, 0.5f, 0.25); }

    std::filesystem::path previousFolder;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<LoopedSoundHolder> holder = std::make_unique<LoopedSoundHolder>();
};

} // namespace

TEST_F(LoopedSounds, PlaysOnlyWhereClientWorkRunsAndOncePerMachine)
{
    InProcessRole server(true);
    InProcessRole client(false);
    {
        InProcessRole::Current current(server);
        play();
        EXPECT_EQ(holder->channel, nullptr);
    }
    {
        client.bSecondaryLocalClient = true;
        InProcessRole::Current current(client);
        play();
        EXPECT_EQ(holder->channel, nullptr);
        // Without a channel the other operations do nothing.
        holder->setPitch(2, 0);
        holder->setVolume(1, 0);
        holder->updatePan(10, 0, 0);
        holder->stop(1);
    }
    {
        // The playing case comes last: the null checks above rely on no earlier play having left a
        // channel in the shared holder.
        client.bSecondaryLocalClient = false;
        InProcessRole::Current current(client);
        play();
        ASSERT_NE(holder->channel, nullptr);
        EXPECT_TRUE(holder->channel->bStarted);
    }
}

TEST_F(LoopedSounds, ReplayingWithinTheMinimumIntervalMakesAChannelButDoesNotStartIt)
{
    sound->minInterval = 1;
    play();
    ASSERT_NE(holder->channel, nullptr);
    const SoundChannel* first = holder->channel;
    EXPECT_TRUE(first->bStarted);
    // The clock has not moved since the first play, so 0 s have passed of the required 1.
    play();
    ASSERT_NE(holder->channel, nullptr);
    EXPECT_FALSE(holder->channel->bStarted);

    holder->stop(0.5);
    EXPECT_EQ(holder->channel, nullptr);
    // After the interval the sound starts again.
    clock.seconds += 2;
    play();
    EXPECT_TRUE(holder->channel->bStarted);
}
