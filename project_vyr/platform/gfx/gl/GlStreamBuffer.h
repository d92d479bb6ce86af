#pragma once
#include <epoxy/gl.h>

#include <cstddef>

// One buffer refilled many times a frame with a batch's vertices followed by its indices (it serves as the
// vertex and the element buffer at once). Writes are appended; when the buffer is full its storage is
// orphaned and writing starts again at the front, so the driver never waits for draws still reading it.
class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Deletes the buffer; the context must still be current.
    void release();
    // Creates the buffer and binds it as the array buffer and as the current vertex array's element buffer.
    void bind();

    struct Offsets {
        size_t vertices;
        size_t indices;
    };
    // Copies both blocks in with one mapping. The vertex block starts at a multiple of `vertexSize`.
    Offsets write(const void* vertices, size_t vertexBytes, size_t vertexSize, const void* indices, size_t indexBytes);

private:
    GLuint name_ = 0;
    size_t capacity_ = 0;
    size_t offset_ = 0;
};
