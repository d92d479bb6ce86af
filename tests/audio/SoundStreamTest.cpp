/*
 * Tests SoundStream inside the engine's audio service: when it creates and releases its output
 * stream, and how it comes through a lost device. The fixture writes two looped-length tones of 2
 * s and starts rendered audio; tests then call the stream or the service's setMusic, render some
 * time, and look at the output channel behind pStream. A pStream of 0 means no stream exists.
 * Memory use is followed through streamBytes, compared with its value at the start of the test.
 */
#include "AudioEngineFixture.h"
#include "core/ErrorManager.h"
#include "core/ResidentMemory.h"
#include "media/SoundStream.h"

namespace {

class SoundStreamTest : public AudioEngineTest {
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        writeTone("music.ogg", 330, 2.0, 2);
        writeTone("theme.ogg", 550, 2.0, 2);
        startRenderedAudio();
    }

    AudioSystem& output() { return audio().getOutput(); }
    ChannelState state(const SoundStream& stream) { return output().channelIsActive(stream.pStream); }
    double fraction(const SoundStream& stream)
    {
        return double(output().channelGetPosition(stream.pStream)) / double(output().channelGetLength(stream.pStream));
    }
    float volume(const SoundStream& stream)
    {
        // Starts outside the range of volumes, so a query that writes nothing cannot pass for a
        // real value.
        float value = -1;
        output().channelGetAttribute(stream.pStream, AudioAttribute::Volume, value);
        return value;
    }

    // The engine's mode steps, announced to the audio service first and then to the stream.
    void step(SoundStream& stream, int from, int to)
    {
        audio().onVYRmodeChange(from, to);
        stream.onVYRmodeChange(from, to);
    }
    // Walks the modes one step at a time. Entering MODE_FROZEN must drop both the stream and its
    // file data; the way back to MODE_OK is where audible music is created again.
    void loseAndRecoverDevice(SoundStream& stream)
    {
        step(stream, Vyr::MODE_OK, Vyr::MODE_PAUSED);
        step(stream, Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
        EXPECT_EQ(stream.pStream, 0u);
        EXPECT_FALSE(stream.sourceData.isLoaded());
        step(stream, Vyr::MODE_FROZEN, Vyr::MODE_PAUSED);
        step(stream, Vyr::MODE_PAUSED, Vyr::MODE_OK);
    }
};

}  // namespace

TEST_F(SoundStreamTest, PlaysFromAFractionAndLeavesAPlayingStreamAlone)
{
    int64_t before = streamBytes;
    SoundStream stream(SoundStream::kLoop, u"music.ogg");
    EXPECT_EQ(stream.pStream, 0u);
    stream.play(0.5f);
    ASSERT_NE(stream.pStream, 0u);
    EXPECT_EQ(streamBytes, before + stream.sourceData.size());
    EXPECT_NEAR(fraction(stream), 0.5, 0.01);
    EXPECT_FLOAT_EQ(volume(stream), 1);
    stream.setVolume(0.3f, 0);
    run(0.2);
    stream.play(0.5f);
    // 0.2 s of a 2 s tone is a tenth, so the stream has moved from 0.5 to 0.6. A second play that
    // seeked would have put it back at 0.5, and one that started afresh would have reset the
    // volume to 1.
    EXPECT_NEAR(fraction(stream), 0.6, 0.02);
    EXPECT_FLOAT_EQ(volume(stream), 0.3f);
    stream.stop();
    EXPECT_EQ(state(stream), ChannelState::Stopped);
    // Once stopped, play does seek again and brings the volume back from 0.3 to 1.
    stream.play(0.25f);
    EXPECT_NEAR(fraction(stream), 0.25, 0.01);
    EXPECT_FLOAT_EQ(volume(stream), 1);
    stream.release();
    EXPECT_EQ(streamBytes, before);
}

TEST_F(SoundStreamTest, AudibleMusicResumesWhereItWasAfterALostDevice)
{
    int64_t before = streamBytes;
    SoundStream stream(SoundStream::kLoop, u"music.ogg");
    stream.play(0);
    run(0.5);
    stream.setVolume(0.5f, 0);
    double where = fraction(stream);
    loseAndRecoverDevice(stream);
    // The remembered position is used up by the recovery, so it is 0 again afterwards.
    EXPECT_EQ(stream.resumeFraction, 0);
    ASSERT_NE(stream.pStream, 0u);
    EXPECT_EQ(state(stream), ChannelState::Playing);
    EXPECT_NEAR(fraction(stream), where, 0.01);
    // Only the position survives the loss: the volume was 0.5 before and is 1 on the new stream.
    EXPECT_FLOAT_EQ(volume(stream), 1);
    EXPECT_EQ(streamBytes, before + stream.sourceData.size());
}

// Neither volume 0 nor a stopped stream counts as audible, so after the full round of modes
// pStream is still 0.
TEST_F(SoundStreamTest, SilentOrStoppedMusicIsReleasedButNotResumed)
{
    SoundStream silent(SoundStream::kLoop, u"music.ogg");
    silent.play(0);
    silent.setVolume(0, 0);
    loseAndRecoverDevice(silent);
    EXPECT_EQ(silent.pStream, 0u);

    SoundStream stopped(SoundStream::kLoop, u"theme.ogg");
    stopped.play(0);
    stopped.stop();
    loseAndRecoverDevice(stopped);
    EXPECT_EQ(stopped.pStream, 0u);
}

TEST_F(SoundStreamTest, PurgeReleasesOnlyAStreamThatIsNotPlaying)
{
    SoundStream stream(0, u"music.ogg");
    stream.play(0);
    stream.purge();
    EXPECT_NE(stream.pStream, 0u);
    // Runs past the end of the 2 s tone, which does not loop here, so the second purge finds it
    // stopped.
    run(2.1);
    stream.purge();
    EXPECT_EQ(stream.pStream, 0u);
}

TEST_F(SoundStreamTest, VolumeFadesToSilenceAndStops)
{
    SoundStream stream(SoundStream::kLoop, u"music.ogg");
    stream.play(0);
    stream.setVolume(0, 0.5);
    // The flag is set as soon as the fade is asked for, not when silence is reached. As the stream
    // loops, its stop after 0.6 s can only come from the 0.5 s fade.
    EXPECT_TRUE(stream.bSilent);
    run(0.6);
    EXPECT_EQ(state(stream), ChannelState::Stopped);
}

TEST_F(SoundStreamTest, MusicChangesOnlyWhenItIsAnotherStream)
{
    SoundStream music(SoundStream::kLoop, u"music.ogg");
    SoundStream theme(SoundStream::kLoop, u"theme.ogg");
    audio().setMusic(&music);
    EXPECT_EQ(audio().currentMusic, &music);
    run(0.3);
    double where = fraction(music);
    // Setting the music that is already playing must not restart it; the tolerance of 0.001 is 2
    // ms of the tone.
    audio().setMusic(&music);
    EXPECT_NEAR(fraction(music), where, 0.001);
    audio().setMusic(&theme);
    EXPECT_EQ(state(music), ChannelState::Stopped);
    EXPECT_EQ(state(theme), ChannelState::Playing);
    // Music released meanwhile is created again to be stopped.
    theme.release();
    audio().setMusic(nullptr);
    EXPECT_EQ(audio().currentMusic, nullptr);
    EXPECT_EQ(state(theme), ChannelState::Stopped);
    audio().setMusic(&music);
    audio().stopAll();
    EXPECT_EQ(audio().currentMusic, nullptr);
    EXPECT_EQ(state(music), ChannelState::Stopped);
    // stopAll ends the music but leaves the output running for whatever plays next.
    EXPECT_FALSE(output().isPaused());
}

TEST_F(SoundStreamTest, BrokenOrMissingFileIsFatal)
{
    FatalErrorTrap trap;
    EXPECT_THROW(SoundStream(0, u"missing.ogg"), FatalError);
    // The temporary file object is closed at the end of this statement, so the text is on disk
    // before the stream reads it.
    std::ofstream("broken.ogg") << "OggS but not really";
    // A missing file fails in the constructor, but a broken one passes it and fails only when play
    // creates the stream.
    SoundStream stream(0, u"broken.ogg");
    try {
        stream.play(0);
        ADD_FAILURE();
    } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(u"Error: BASS_ERROR_FILEFORM\n Statement: pStream = BASS_StreamCreateFile("),
            std::u16string::npos);
    }
}
