#include "core/ZeroedBuffer.h"

#include <cstdlib>
#include <new>

ZeroedBuffer::ZeroedBuffer(size_t size)
    : bytes(static_cast<uint8_t*>(std::calloc(size == 0 ? 1 : size, 1))), length(size)
{
    if (!bytes) {
        throw std::bad_alloc();
    }
}

void ZeroedBuffer::Free::operator()(uint8_t* p) const { std::free(p); }
