#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/Matrix4.h"
#include "platform/gfx/GfxTypes.h"

// The shaders that stand in for the fixed-function pipeline: positions through view x projection with the z range
// moved from [0, w] to [-w, w] and pixel centres moved half a pixel; texture stage 0 with its operations on the
// texture and the texture factor (carried in the vertex colour); alpha test as a discard. Each combination of the
// stage's operations that is drawn gets a program of its own, made when it is first drawn, and the program that
// draws is always the one of the last stage set.
class GlProgram {
public:
    GlProgram();
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void setViewProjection(const Matrix4& m, int32_t viewportWidth, int32_t viewportHeight);
    void setStage(const GfxRenderStates& states);

private:
    struct Variant {
        GLuint program = 0;
        GLint viewProjection = -1;
        GLint halfPixel = -1;
        GLint alphaRef = -1;
        // The view last given to this program (0: none yet).
        uint64_t view = 0;
    };

    // The program of the states' texture stage, made when first asked for.
    Variant& variantFor(const GfxRenderStates& states);
    Variant makeVariant(const std::string& fragmentSource) const;
    // Gives the current program the latest view when it has an older one.
    void placeView();

    GLuint vertexShader_ = 0;
    std::unordered_map<uint32_t, Variant> variants_;
    Variant* current_ = nullptr;
    Matrix4 viewProjection_;
    std::array<float, 2> halfPixel_{};
    uint64_t viewGeneration_ = 1;
};
