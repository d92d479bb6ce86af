#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct OggVorbis_File;

// Decodes an OGG Vorbis file held in memory into signed 16-bit interleaved PCM (mono or stereo).
// The memory block is not copied: it must outlive the decoder.
class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False when the block is not a Vorbis file of one or two channels.
    bool open(const uint8_t* data, size_t size);
    bool isOpen() const { return file != nullptr; }

    int channels() const { return channelCount; }
    int rate() const { return sampleRate; }
    int64_t totalFrames() const { return frameCount; }

    // Decodes up to `frames` frames; returns the frames decoded, 0 at the end, -1 on a broken stream.
    int64_t read(int16_t* out, int64_t frames);
    bool seek(int64_t frame);
    int64_t tell() const;

    // Decodes a whole file; false when it cannot be opened or is broken or too long.
    static bool decodeAll(const uint8_t* data, size_t size, std::vector<int16_t>& pcm, int& channels, int& rate);

private:
    friend struct OggMemorySource;
    std::unique_ptr<OggVorbis_File> file;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    int channelCount = 0;
    int sampleRate = 0;
    int64_t frameCount = 0;
};
