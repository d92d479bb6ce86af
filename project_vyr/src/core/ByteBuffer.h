#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A growable block of bytes that can decode itself as text by its byte-order mark.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&&) noexcept = default;
    ByteBuffer& operator=(ByteBuffer&&) noexcept = default;
    virtual ~ByteBuffer() = default;

    // Frees the old block and gives a new block of n bytes (contents zeroed).
    void allocate(uint32_t n);
    void append(const void* bytes, uint32_t n);
    void clear();
    // UTF-8 after EF BB BF, UTF-16LE after FF FE, else UTF-8.
    std::u16string toText() const;

    uint8_t* data() { return block.get(); }
    const uint8_t* data() const { return block.get(); }
    uint32_t size() const { return length; }

private:
    std::unique_ptr<uint8_t[]> block;
    uint32_t length = 0;
};
