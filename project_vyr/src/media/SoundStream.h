#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"
#include "media/MemoryFile.h"

// A piece of music or a long sound, decoded while it plays from its whole file held in memory. It can start
// at a fraction of its length, and is released while the graphics device is lost, then resumed where it was.
class SoundStream : public VyrBase {
public:
    static constexpr int32_t kLoop = 0x1;

    SoundStream(int32_t flags, const std::u16string& fileName);
    ~SoundStream() override;

    void recreateSoundStream();
    // Starts from the given fraction of the length at full volume; a playing stream is left as it is.
    void play(float startFraction);
    void stop();
    void setVolume(float volume, double time);
    void release();
    void onVYRmodeChange(int32_t previousMode, int32_t newMode) override;
    void purge() override;

    MemoryFile sourceData;
    bool bSilent = false;
    float resumeFraction = 0;
    uint32_t pStream = 0;
    std::u16string fileName;
    int32_t flags = 0;
    bool bDiskOnly = false;

private:
    // The length in bytes as a signed 32-bit count.
    int32_t lengthBytes() const;
};
