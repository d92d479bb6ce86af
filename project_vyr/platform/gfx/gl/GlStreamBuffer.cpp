/*
 * Packs each batch's vertices and indices into one GL buffer, appending until a batch no longer
 * fits. bind() has to come before write(), which maps whatever is bound to GL_ARRAY_BUFFER. The
 * offsets handed back are byte positions in that buffer.
 */
#include "platform/gfx/gl/GlStreamBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kMinimumBytes = 1 << 20;
}

GlStreamBuffer::~GlStreamBuffer()
{
    release();
}

void GlStreamBuffer::release()
{
    if (name_ != 0) {
        glDeleteBuffers(1, &name_);
        name_ = 0;
        capacity_ = 0;
        offset_ = 0;
    }
}

void GlStreamBuffer::bind()
{
    if (name_ == 0) {
        glGenBuffers(1, &name_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name_);
}

GlStreamBuffer::Offsets GlStreamBuffer::write(const void* vertices, size_t vertexBytes, size_t vertexSize,
                                              const void* indices, size_t indexBytes)
{
    const size_t bytes = vertexBytes + indexBytes;
    // Rounds up to a whole number of vertices: offset_ 100 with vertexSize 24 gives 123 / 24 * 24
    // = 120. vertexSize must not be zero.
    size_t start = (offset_ + vertexSize - 1) / vertexSize * vertexSize;
    if (start + bytes > capacity_) {
        capacity_ = std::max({capacity_, bytes, kMinimumBytes});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        start = 0;
    }
    // Unsynchronized mapping relies on offset_ only moving forward until the storage is replaced.
    auto* target = static_cast<unsigned char*>(
        glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes),
                         GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT));
    if (target != nullptr) {
        std::memcpy(target, vertices, vertexBytes);
        std::memcpy(target + vertexBytes, indices, indexBytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    offset_ = start + bytes;
    return {start, start + vertexBytes};
}
