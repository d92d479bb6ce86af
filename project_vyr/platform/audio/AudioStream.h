#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/OggDecoder.h"

// A file held in memory, decoded chunk by chunk while it plays into a queue of buffers on one voice.
struct AudioStream {
    static constexpr double kChunkSeconds = 0.25;
    static constexpr int kBuffers = 4;  // one second queued: a 0.25 s stall never starves a stream

    struct QueuedBuffer {
        AudioBufferId buffer = 0;
        int64_t startFrame = 0;
    };

    AudioVoice voice;
    std::unique_ptr<OggDecoder> decoder;
    bool loop = false;
    bool wanted = false;  // play was asked and the stream has not ended or been stopped
    bool endOfData = false;
    std::array<AudioBufferId, kBuffers> buffers{};
    std::vector<AudioBufferId> idle;
    std::deque<QueuedBuffer> queue;
    std::vector<int16_t> scratch;

    // Opens the file (`FileForm` when it is not one) on a voice of its own (`NoChannel` when there is none left).
    // The block is read while the stream plays: it must stay valid until `release`.
    AudioError open(AudioBackend& backend, const void* data, size_t size, bool looping);
    // Gives the voice and the buffers back.
    void release(AudioBackend& backend);

    // Takes the buffers played off the queue and, while the stream is wanted, decodes into them and keeps the
    // voice playing; a stream that has played everything ends.
    void pump(AudioBackend& backend);
    // The frame playing.
    int64_t framePosition(const AudioBackend& backend) const;
    // Drops everything queued and continues decoding from `frame`.
    void reposition(AudioBackend& backend, int64_t frame);
    // Stops where it is: a later play goes on from there.
    void stop(AudioBackend& backend);

private:
    // Decodes the next chunk, rewinding a looping stream at its end; 0 frames at the end.
    int64_t decodeChunk(int64_t frames);
    void fill(AudioBackend& backend);
};
