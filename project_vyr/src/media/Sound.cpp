/*
 * Loads a sound file into a sample of the audio system and plays it through short-lived
 * SoundChannel objects. The sample exists while pSample is not 0; freeing it on a mode change or a
 * purge is not final, since playAtPitch loads it again on demand. The shared soundBytes total
 * rises by info.length on load and falls by the same amount on release.
 */
#include "media/Sound.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RandomSeed.h"
#include "core/ResidentMemory.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/SoundChannel.h"
#include "media/VyrAudio.h"

VYR_REGISTER_ABSTRACT(Sound, VyrBase);

Sound::Sound(int32_t flags, int32_t savedMaxPlaybacks, const std::u16string& fileName)
    : fileName(fileName), flags(flags), savedMaxPlaybacks(savedMaxPlaybacks), bDiskOnly(vyr->pFileManager->bDiskOnly)
{
    if (loadsAtOnce(fileName)) {
        recreateSound();
    }
}

Sound::~Sound()
{
    freeSample();
}

// Does not free an earlier sample, so call it only while pSample is 0.
void Sound::recreateSound()
{
    if (isAudioOff()) {
        return;
    }
    AudioSystem& output = audioOutput();
    ByteBuffer file;
    {
        // Loading may come long after construction, so the disk-only setting recorded then is
        // applied to this read.
        FileManager::DiskOnlyScope source(*vyr->pFileManager, bDiskOnly);
        file = vyr->pFileManager->readFile(fileName);
    }

    uint32_t bassFlags = (flags & kLoop) ? AudioSystem::kFlagLoop : 0;
    pSample = output.sampleLoad(file.data(), file.size(), savedMaxPlaybacks,
        bassFlags | AudioSystem::kFlagOverridePosition | AudioSystem::kFlagVam);
    if (pSample == 0) {
        failedCall(VyrAudio::getBASSErrorString(output.errorCode()),
            "pSample = BASS_SampleLoad( true, f.block.pData, 0, f.block.size, savedMaxPlaybacks, bassFlags | "
            "BASS_SAMPLE_OVER_POS | BASS_SAMPLE_VAM)",
            VYR_LABEL, __FILE__, __LINE__);
    }
    info = AudioSampleInfo{};
    if (!output.sampleGetInfo(pSample, info)) {
        failedCall(VyrAudio::getBASSErrorString(output.errorCode()), "BASS_SampleGetInfo(pSample, &info)", VYR_LABEL,
            __FILE__, __LINE__);
    }
    soundBytes += info.length;
}

void Sound::freeSample()
{
    if (pSample == 0) {
        return;
    }
    audioOutput().sampleFree(pSample);
    soundBytes -= info.length;
    pSample = 0;
}

void Sound::play()
{
    // A random value of 16384 gives r = 0.25; with pitchLow -0.1 and pitchHigh 0.1 the ratio is 1
    // - 0.1 + 0.2 * 0.25 = 0.95.
    float r = float(localRandom()) / 65536.0f;
    playAtPitch(1 + pitchLow + (pitchHigh - pitchLow) * r);
}

void Sound::playAtPitch(float ratio)
{
    if (pSample == 0) {
        recreateSound();
    }
    // A playback that the minimum interval holds back is stopped again when the channel goes.
    SoundChannel channel(this);
    channel.setPitch(ratio, 0);
    channel.play();
}

void Sound::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    VyrBase::onVYRmodeChange(previousMode, newMode);
    if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_FROZEN) {
        freeSample();
    }
}

void Sound::purge()
{
    // A sample with channels still in use is kept, as freeing it would cut them off.
    if (pSample != 0 && audioOutput().sampleGetChannels(pSample) == 0) {
        freeSample();
    }
}
