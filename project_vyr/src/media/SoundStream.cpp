/*
 * Keeps a whole sound file in memory and streams it through the audio system. The stream and the
 * file data belong together: recreateSoundStream loads and opens them, release closes both, and
 * play, stop and setVolume open them again when the handle is 0. Going from paused to frozen
 * stores the position as a fraction and releases the stream; going from paused to OK plays on from
 * there.
 */
#include "media/SoundStream.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResidentMemory.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/SoundChannel.h"
#include "media/VyrAudio.h"

SoundStream::SoundStream(int32_t flags, const std::u16string& fileName)
    : sourceData(MemoryFile::kDelayedLoad, fileName), fileName(fileName), flags(flags),
      bDiskOnly(vyr->pFileManager->bDiskOnly)
{
    if (loadsAtOnce(fileName)) {
        recreateSoundStream();
    }
}

SoundStream::~SoundStream()
{
    release();
}

void SoundStream::recreateSoundStream()
{
    if (isAudioOff()) {
        return;
    }
    {
        FileManager::DiskOnlyScope source(*vyr->pFileManager, bDiskOnly);
        sourceData.load();
    }
    streamBytes += sourceData.size();

    AudioSystem& output = audioOutput();
    uint32_t bassFlags = (flags & kLoop) ? AudioSystem::kFlagLoop : 0;
    pStream = output.streamCreate(sourceData.data(), sourceData.size(), bassFlags);
    if (pStream == 0) {
        failedCall(VyrAudio::getBASSErrorString(output.errorCode()),
            "pStream = BASS_StreamCreateFile( true, sourceData.block.pData, 0, sourceData.block.size, bassFlags)",
            VYR_LABEL, __FILE__, __LINE__);
    }
}

int32_t SoundStream::lengthBytes() const
{
    // A 64-bit result of all ones turns into -1, which the length > 0 tests of the callers keep
    // out of the position arithmetic.
    return int32_t(uint32_t(audioOutput().channelGetLength(pStream)));
}

void SoundStream::play(float startFraction)
{
    if (pStream == 0) {
        recreateSoundStream();
    }
    AudioSystem& output = audioOutput();
    if (pStream != 0 && output.channelIsActive(pStream) == ChannelState::Playing) {
        return;
    }
    setVolume(1, 0);
    output.channelPlay(pStream, true);
    int32_t length = lengthBytes();
    if (length > 0 && startFraction > 0) {
        // Seeking must follow the restart above, which goes back to the beginning. A length of
        // 1000000 bytes and a fraction of 0.25 give byte 250000.
        output.channelSetPosition(pStream, int64_t(float(length) * std::clamp(startFraction, 0.0f, 1.0f)));
    }
}

void SoundStream::stop()
{
    if (pStream == 0) {
        recreateSoundStream();
    }
    audioOutput().channelStop(pStream);
}

void SoundStream::setVolume(float volume, double time)
{
    if (pStream == 0) {
        recreateSoundStream();
    }
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    SoundChannel::applyAttribute(pStream, AudioAttribute::Volume, clamped, time);
    // Follows the requested volume, so a slide to 0 counts as silent from its beginning.
    bSilent = clamped == 0;
}

void SoundStream::release()
{
    if (pStream != 0) {
        // The size is read before the data is unloaded, and the stream is freed before that too,
        // because it decodes from this memory.
        streamBytes -= sourceData.size();
        audioOutput().channelStop(pStream);
        audioOutput().streamFree(pStream);
        pStream = 0;
    }
    sourceData.unload();
}

void SoundStream::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    VyrBase::onVYRmodeChange(previousMode, newMode);
    if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_FROZEN && pStream != 0) {
        AudioSystem& output = audioOutput();
        int32_t length = lengthBytes();
        // A stopped or silent stream stores no position here, so this change does not cause it to
        // be resumed.
        if (output.channelIsActive(pStream) != ChannelState::Stopped && !bSilent && length > 0) {
            resumeFraction = std::clamp(float(output.channelGetPosition(pStream)) / float(length), 0.0f, 1.0f);
        }
        release();
    } else if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_OK && resumeFraction > 0) {
        play(resumeFraction);
        // Cleared so that the next return from a pause does not jump back to this position.
        resumeFraction = 0;
    }
}

void SoundStream::purge()
{
    if (pStream != 0 && audioOutput().channelIsActive(pStream) != ChannelState::Playing) {
        release();
    }
}
