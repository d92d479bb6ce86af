#pragma once
#include <cstdint>

// An abstract byte stream that can be read and positioned.
class DataStream {
public:
    virtual ~DataStream() = default;
    // Reads up to n bytes; returns the count read, or -1 when the stream cannot be read.
    virtual int32_t read(void* destination, uint32_t n) = 0;
    // Moves to an absolute byte position from the start.
    virtual void seek(uint32_t position) = 0;
};
