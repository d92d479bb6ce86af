#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "OggTone.h"
#include "core/TextUtils.h"  // before the engine fixture, which uses it
#include "core/EngineFixture.h"
#include "media/MemoryIniFile.h"
#include "media/FileManager.h"
#include "media/VyrAudio.h"

// A whole engine on a fake clock, with a file manager reading from the test's folder.
class AudioEngineTest : public EngineFixture {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override
    {
        EngineFixture::SetUp();
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
    }

    void TearDown() override
    {
        if (vyr != nullptr) {
            delete vyr->pFileManager;
            vyr->pFileManager = nullptr;
        }
        EngineFixture::TearDown();
        std::filesystem::current_path(previousFolder);
    }

    // Starts the engine, its audio service included.
    void startEngine()
    {
        start();
        vyr->pFileManager = new FileManager();
        vyr->pFileManager->bUseWad = false;
    }

    // Starts the engine, then swaps its output for a render device that the test drives in steps.
    void startRenderedAudio()
    {
        startEngine();
        AudioSystem& output = audio().getOutput();
        output.free();
        ASSERT_TRUE(output.initRender(kRate));
        audio().bNoAudio = false;
    }

    // Starts the engine with sound switched off in its configuration.
    void startMutedAudio()
    {
        writeFile(userFile("ZVKGrimtidedemo.cfg"), "[VyrAudio]\r\nbNoAudio=Yes\r\n");
        startEngine();
    }

    VyrAudio& audio() { return *vyr->pAudio; }
    MemoryIniFile& config() { return *vyr->pUserConfig; }

    // Moves the engine clock and the output on together, frame by frame; returns what was played.
    std::vector<int16_t> run(double seconds, double step = 0.01)
    {
        std::vector<int16_t> out;
        int stepFrames = int(step * kRate);
        for (double done = 0; done < seconds - 1e-9; done += step) {
            size_t at = out.size();
            out.resize(at + size_t(stepFrames) * 2);
            audio().getOutput().render(out.data() + at, stepFrames);
            clock.seconds += step;
            audio().update();
        }
        return out;
    }

    void writeTone(const std::string& name, double hz, double seconds, int channels = 1)
    {
        std::vector<uint8_t> bytes = makeOggTone(hz, seconds, channels);
        writeFile(folder.path / name, std::string(bytes.begin(), bytes.end()));
    }

    std::filesystem::path previousFolder;
};
