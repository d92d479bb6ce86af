#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/AudioVoice.h"

// A file decoded once into one buffer, and the handles of the channels playing it.
struct AudioSample {
    AudioBufferId buffer = 0;
    AudioSampleInfo info;
    int channels = 1;
    int rate = 0;
    bool loop = false;
    std::vector<uint32_t> channelHandles;

    // Decodes an OGG Vorbis file into a buffer: `FileForm` when it is not one, `Mem` when there is no room.
    AudioError load(AudioBackend& backend, const void* data, size_t size, int maxPlaybacks, uint32_t flags, bool looping);
    void release(AudioBackend& backend);
    // A voice set to play the sample (not started yet); its id is 0 when the backend has none left.
    AudioVoice takeVoice(AudioBackend& backend) const;
};

// One playback of a sample.
struct AudioChannel {
    uint32_t sample = 0;
    AudioVoice voice;
};
