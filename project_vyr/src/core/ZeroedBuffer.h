#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// A fixed block of bytes that reads as zeros until written. It is taken with calloc: a large block comes
// straight from fresh pages of the system, so making one costs nothing for the bytes never touched (a message
// buffer is made for the largest message and mostly holds small ones). A few large blocks freed are kept and
// cleared for the next buffers of their size, sparing the system's mapping and unmapping of their pages.
class ZeroedBuffer {
public:
    explicit ZeroedBuffer(size_t size);

    uint8_t* data() { return bytes.get(); }
    const uint8_t* data() const { return bytes.get(); }
    size_t size() const { return length; }

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };

    std::unique_ptr<uint8_t, Free> bytes;
    size_t length = 0;
};
