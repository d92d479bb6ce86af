/*
 * Serves a held block in pieces, each read moving the position on.
 */
#include "media/MemoryStream.h"

#include <algorithm>
#include <cstring>

MemoryStream::MemoryStream(ByteBuffer block) : data(std::move(block)) {}

int32_t MemoryStream::read(void* destination, uint32_t n)
{
    if (position >= data.size()) {
        return 0;
    }
    // The check above keeps this unsigned subtraction from wrapping.
    uint32_t count = std::min(n, data.size() - position);
    std::memcpy(destination, data.data() + position, count);
    position += count;
    return static_cast<int32_t>(count);
}
