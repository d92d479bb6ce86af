#pragma once
#include <cstdint>

#include "core/ByteBuffer.h"
#include "core/DataStream.h"

// A read-only stream over a block that it owns (an inflated archive entry).
class MemoryStream : public DataStream {
public:
    explicit MemoryStream(ByteBuffer block);

    // Copies what is left of n bytes from the position on; 0 at or past the end.
    int32_t read(void* destination, uint32_t n) override;
    void seek(uint32_t newPosition) override { position = newPosition; }

    uint32_t getSize() const { return data.size(); }

private:
    ByteBuffer data;
    uint32_t position = 0;
};
