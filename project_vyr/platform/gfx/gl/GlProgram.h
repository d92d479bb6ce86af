#pragma once
#include <epoxy/gl.h>

#include "core/Matrix4.h"
#include "platform/gfx/GfxTypes.h"

// The shader pair that stands in for the fixed-function pipeline: positions through view x projection with
// the z range moved from [0, w] to [-w, w] and pixel centres moved half a pixel; texture stage 0 with its
// operations on the texture and the texture factor (carried in the vertex colour); alpha test as a discard.
class GlProgram {
public:
    GlProgram();
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    void setViewProjection(const Matrix4& m, int32_t viewportWidth, int32_t viewportHeight) const;
    void setStage(const GfxRenderStates& states) const;

private:
    GLuint program_ = 0;
    GLint viewProjection_ = -1;
    GLint halfPixel_ = -1;
    GLint ops_ = -1;
    GLint args_ = -1;
    GLint alphaTest_ = -1;
    GLint alphaRef_ = -1;
};
