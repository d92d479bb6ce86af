/*
 * Sizes the vertex storage once; zero or negative counts give none.
 */
#include "platform/gfx/GfxVertexBuffer.h"

GfxVertexBuffer::GfxVertexBuffer(int32_t count) : vertices_(count > 0 ? static_cast<size_t>(count) : 0)
{
}
