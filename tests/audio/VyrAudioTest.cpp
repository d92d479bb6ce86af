/*
 * Checks which output device the engine's audio settles on at start, what it logs on the way, and
 * how it behaves once muted, paused or sliding a volume. Most tests start an engine through the
 * fixture and then read the live audio object, the configuration and the log text. The
 * device-failure cases come in pairs: a child test that skips itself in an ordinary run, and a
 * parent that launches it in a process of its own with ALSOFT_DRIVERS set. The muted cases show
 * that sounds can still be created and played, but get no handles and use no memory.
 */
#include "AudioEngineFixture.h"
#include "ChildRun.h"
#include "core/ErrorManager.h"
#include "core/ResidentMemory.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/SoundStream.h"

TEST_F(AudioEngineTest, StartsAnOutputAndKeepsItsConfiguration)
{
    start();
    EXPECT_FALSE(audio().bNoAudio);
    EXPECT_EQ(audio().frequency, 22050);
    EXPECT_TRUE(audio().getOutput().isInitialised());
    EXPECT_TRUE(config().hasKey(u"VyrAudio", u"bNoAudio"));
    EXPECT_EQ(config().getInt(u"VyrAudio", u"channels"), 32);
    std::string text = log();
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): Available audio devices: "), std::string::npos);
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): -1.  (default device)"), std::string::npos);
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): 0.  No sound (driver=none) flags=ENABLED  "), std::string::npos);
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): Attempting to initialize device -1...\r\n"), std::string::npos);
    EXPECT_NE(text.find("...success!"), std::string::npos);
    // The silent device is the fallback, so its line in the log would mean that the default device
    // had failed.
    EXPECT_EQ(text.find("device 0 (mute)"), std::string::npos);
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): \tinfo.flags: DSCAPS_CONTINUOUSRATE"), std::string::npos);
    EXPECT_NE(text.find("\tinfo.eax: false"), std::string::npos);
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): Started."), std::string::npos);

    // The rate chosen while running reaches the file and is used at the next start.
    audio().frequency = 44100;
    // The first engine has to be gone before the next one starts, so that the second start can
    // learn the rate only from what was saved. 44100 differs from the 22050 seen above, so a start
    // that ignored the saved value would show.
    delete vyr;
    start();
    EXPECT_EQ(audio().frequency, 44100);
}

TEST_F(AudioEngineTest, MutedSoundUsesTheSilentDeviceOnly)
{
    startMutedAudio();
    EXPECT_TRUE(audio().bNoAudio);
    EXPECT_TRUE(audio().getOutput().isInitialised());
    std::string text = log();
    EXPECT_NE(text.find("Available audio devices: "), std::string::npos);
    EXPECT_NE(text.find("VyrAudio::VyrAudio(): Sound has been muted."), std::string::npos);
    EXPECT_EQ(text.find("Creating audio"), std::string::npos);
    // With sound muted the default device is not even tried. The device list is still logged, and
    // the start goes straight to device 0.
    EXPECT_EQ(text.find("Attempting to initialize device -1"), std::string::npos);
    EXPECT_NE(text.find("Attempting to initialize device 0 (mute)..."), std::string::npos);
}

TEST_F(AudioEngineTest, NoWorkingDeviceChild)
{
    // In an ordinary run the driver setting is absent and a real device could start, which would
    // fail the checks below.
    if (!isChildRun()) {
        GTEST_SKIP() << "runs only as the child of AudioEngineTest.NoWorkingDeviceFallsBackToSilence";
    }
    startEngine();
    EXPECT_TRUE(audio().bNoAudio);
    EXPECT_TRUE(audio().getOutput().isInitialised());
    std::string text = log();
    EXPECT_NE(text.find("Attempting to initialize device -1...\r\n"), std::string::npos);
    // The line break right after the dots matters: it keeps this search from matching "device 0
    // (mute)...", which is expected. What must not appear is an attempt to use device 0 as a
    // normal device.
    EXPECT_EQ(text.find("Attempting to initialize device 0...\r\n"), std::string::npos);
    // The last device's failure is followed at once by the silent device's start: the two lines say it all.
    const size_t failed = text.rfind("VyrAudio::VyrAudio(): ... failed with 'BASS_ERROR_DRIVER'\r\n");
    // This has to stop the test: with npos, the search below would also give npos, and adding 2
    // would wrap round to index 1, comparing an unrelated piece of the log.
    ASSERT_NE(failed, std::string::npos) << text;
    // Adding 2 steps over the line break to the start of the following line. Comparing only that
    // line's end allows for anything the log puts in front of the message.
    const size_t next = text.find("\r\n", failed) + 2;
    EXPECT_TRUE(text.substr(next, text.find("\r\n", next) - next)
                    .ends_with("VyrAudio::VyrAudio(): Attempting to initialize device 0 (mute)..."))
        << text.substr(failed);
    // Sound stays off for this run only: the file keeps the player's choice.
    delete vyr->pAudio;
    // Clearing the pointer keeps later code from reaching the deleted object through vyr. The
    // audio object goes first so that anything it stores on the way out is part of what the next
    // check reads.
    vyr->pAudio = nullptr;
    EXPECT_FALSE(config().getBool(u"VyrAudio", u"bNoAudio"));
}

TEST(AudioEngineFallback, NoWorkingDeviceFallsBackToSilence)
{
    // OpenAL Soft takes its driver list from the environment, and a name it doesn't know leaves it
    // with no backend to open.
    EXPECT_TRUE(runTestInChild("AudioEngineTest.NoWorkingDeviceChild", {"ALSOFT_DRIVERS=no-such-driver"}));
}

// The output library's stand-in for a missing device starts like a device, but the log says that nothing is heard.
TEST_F(AudioEngineTest, SilentOutputChild)
{
    if (!isChildRun()) {
        GTEST_SKIP() << "runs only as the child of AudioEngineFallback.TheOutputLibrarysSilentStandInIsNamedPlainly";
    }
    startEngine();
    EXPECT_TRUE(audio().getOutput().isInitialised());
    EXPECT_NE(log().find("VyrAudio::VyrAudio(): No sound device was found: the output started plays into nothing, "
                         "so the game runs without sound."),
              std::string::npos)
        << log();
}

TEST(AudioEngineFallback, TheOutputLibrarysSilentStandInIsNamedPlainly)
{
    // Unlike an unknown driver name, "null" selects a backend that opens successfully and discards
    // the mix, so no start fails and the log line is what gives it away.
    EXPECT_TRUE(runTestInChild("AudioEngineTest.SilentOutputChild", {"ALSOFT_DRIVERS=null"}));
}

TEST_F(AudioEngineTest, OutputPausesWithTheEngineAndResumes)
{
    startEngine();
    AudioSystem& output = audio().getOutput();
    audio().onVYRmodeChange(Vyr::MODE_OK, Vyr::MODE_PAUSED);
    EXPECT_TRUE(output.isPaused());
    // The arguments are the old mode, then the new one. Moving between paused and frozen must not
    // resume the output; the return to MODE_OK does.
    audio().onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    audio().onVYRmodeChange(Vyr::MODE_FROZEN, Vyr::MODE_PAUSED);
    EXPECT_TRUE(output.isPaused());
    audio().onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_OK);
    EXPECT_FALSE(output.isPaused());
}

// The output's slides run on the engine's clock: a quarter of the way through on that clock, a volume slide is a
// quarter of the way, however long the test took.
TEST_F(AudioEngineTest, SlidesFollowTheEngineClock)
{
    startEngine();
    AudioSystem& output = audio().getOutput();
    const std::vector<uint8_t> tone = makeOggTone(440, 1.0);
    const uint32_t channel = output.sampleGetChannel(output.sampleLoad(tone.data(), tone.size(), 1, 0));
    ASSERT_TRUE(output.channelPlay(channel, false));
    ASSERT_TRUE(output.channelSlideAttribute(channel, AudioAttribute::Volume, 0, 400));
    // The slide runs from full volume to 0 in 400 ms. Moving the clock on by 0.1 s covers 100 of
    // them, so the update should leave 1 - 100/400 = 0.75.
    clock.seconds += 0.1;
    audio().update();
    float volume = 0;
    ASSERT_TRUE(output.channelGetAttribute(channel, AudioAttribute::Volume, volume));
    EXPECT_FLOAT_EQ(volume, 0.75f);
}

TEST(VyrAudioErrors, NamesEveryCodeAndStopsOnAnUnknownOne)
{
    struct Case {
        int code;
        const char16_t* name;
    };
    // Naming Case in the first element gives the list its type; the bare braces that follow are
    // then converted to it.
    for (Case c : {Case{0, u"BASS_OK"}, {5, u"BASS_ERROR_HANDLE"}, {14, u"BASS_ERROR_ALREADY"},
             {23, u"BASS_ERROR_DEVICE"}, {41, u"BASS_ERROR_FILEFORM"}, {46, u"BASS_ERROR_BUSY"},
             {-1, u"BASS_ERROR_UNKNOWN"}}) {
        EXPECT_EQ(VyrAudio::getBASSErrorString(c.code), c.name);
    }
    FatalErrorTrap trap;
    // 10 falls in a gap between named codes, while 47 and -2 lie just outside the highest and
    // lowest codes tested above.
    for (int code : {10, 47, -2}) {
        try {
            VyrAudio::getBASSErrorString(code);
            // Reached only when the call returned instead of raising the fatal error.
            ADD_FAILURE() << code;
        } catch (const FatalError& error) {
            EXPECT_NE(error.message.find(formatString(u"Unknown BASS error: %08x", code)), std::u16string::npos);
            EXPECT_NE(error.message.find(u"VyrAudio::getBASSErrorString()"), std::u16string::npos);
        }
    }
}

TEST_F(AudioEngineTest, MutedAudioNeverLoadsSoundsOrStreams)
{
    writeTone("tone.ogg", 440, 0.2);
    writeTone("music.ogg", 330, 0.5, 2);
    startMutedAudio();
    // With delayed loading off, an empty handle can't be explained by a load that was merely put
    // off.
    vyr->bEnableDelayedLoad = false;
    // The counters are compared with their values from before the sounds exist, not with zero, so
    // earlier use doesn't matter.
    int64_t sounds = soundBytes;
    int64_t streams = streamBytes;
    Sound sound(0, 4, u"tone.ogg");
    sound.play();
    SoundChannel channel(&sound);
    channel.setPitch(2, 0);
    channel.setVolume(0, 1);
    channel.play();
    SoundStream stream(SoundStream::kLoop, u"music.ogg");
    stream.play(0.5f);
    stream.setVolume(0.5f, 1);
    audio().setMusic(&stream);
    run(0.1);
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_EQ(channel.channel, 0u);
    EXPECT_EQ(stream.pStream, 0u);
    EXPECT_EQ(soundBytes, sounds);
    EXPECT_EQ(streamBytes, streams);
}
