#include "platform/gfx/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aFactor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec2 uHalfPixel;
out vec4 vFactor;
out vec2 vUv;
void main()
{
    vec4 p = uViewProjection * vec4(aPosition, 1.0);
    p.z = 2.0 * p.z - p.w;
    p.xy += uHalfPixel * p.w;
    gl_Position = p;
    vFactor = aFactor;
    vUv = aUv;
}
)";

// A stage's combination of its two arguments, written out. The vertex colour the batch wrote is the factor or the
// diffuse colour, whichever the stage takes.
std::string combination(GfxTextureOp op, GfxTextureArg arg1, GfxTextureArg arg2)
{
    const auto pick = [](GfxTextureArg arg) { return std::string(arg == GfxTextureArg::Texture ? "texel" : "vFactor"); };
    switch (op) {
    case GfxTextureOp::Modulate:
        return "(" + pick(arg1) + " * " + pick(arg2) + ")";
    case GfxTextureOp::SelectArg1:
        return pick(arg1);
    default:
        return pick(arg2);
    }
}

// The fragment shader of texture stage 0 as the states set it: each choice is written out, so that the shader a
// software rasteriser runs for every pixel tests nothing that holds for the whole draw.
std::string fragmentShader(const GfxRenderStates& states)
{
    std::string source = "#version 330 core\n"
                         "in vec4 vFactor;\n"
                         "in vec2 vUv;\n"
                         "uniform sampler2D uTexture;\n"
                         "out vec4 fragColor;\n";
    if (states.alphaTest) {
        source += "uniform float uAlphaRef;\n";
    }
    source += "void main()\n"
              "{\n"
              "    vec4 texel = texture(uTexture, vUv);\n"
              "    vec3 rgb = " +
              combination(states.colorOp, states.colorArg1, states.colorArg2) +
              ".rgb;\n"
              "    float alpha = " +
              combination(states.alphaOp, states.alphaArg1, states.alphaArg2) + ".a;\n";
    if (states.alphaTest) {
        source += "    if (alpha * 255.0 < uAlphaRef + 0.5) {\n"
                  "        discard;\n"
                  "    }\n";
    }
    return source + "    fragColor = vec4(rgb, alpha);\n}\n";
}

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader compilation failed: ") + log);
    }
    return shader;
}

GLuint linkProgram(GLuint vertexShader, const std::string& fragmentSource)
{
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDetachShader(program, vertexShader);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    return program;
}

// What of the states the fragment shader is made for, in one number, so that a change of states finds its program
// without writing the shader out.
uint32_t stageKey(const GfxRenderStates& states)
{
    const auto bits = [](auto value, int shift) { return static_cast<uint32_t>(value) << shift; };
    return bits(states.colorOp, 0) | bits(states.colorArg1, 2) | bits(states.colorArg2, 4) | bits(states.alphaOp, 6) |
           bits(states.alphaArg1, 8) | bits(states.alphaArg2, 10) | bits(states.alphaTest, 12);
}

} // namespace

GlProgram::GlProgram() : vertexShader_(compile(GL_VERTEX_SHADER, kVertexShader))
{
    setStage(GfxRenderStates{});
}

GlProgram::~GlProgram()
{
    for (const auto& [key, variant] : variants_) {
        glDeleteProgram(variant.program);
    }
    glDeleteShader(vertexShader_);
}

void GlProgram::setViewProjection(const Matrix4& m, int32_t viewportWidth, int32_t viewportHeight)
{
    viewProjection_ = m;
    // Pixel centres sit on whole coordinates in the model the engine keeps, half a pixel further here.
    halfPixel_ = {viewportWidth > 0 ? 1.0f / static_cast<float>(viewportWidth) : 0.0f,
                  viewportHeight > 0 ? -1.0f / static_cast<float>(viewportHeight) : 0.0f};
    ++viewGeneration_;
    placeView();
}

void GlProgram::setStage(const GfxRenderStates& states)
{
    Variant& variant = variantFor(states);
    if (&variant != current_) {
        current_ = &variant;
        glUseProgram(variant.program);
        placeView();
    }
    if (states.alphaTest) {
        glUniform1f(variant.alphaRef, static_cast<float>(states.alphaRef));
    }
}

GlProgram::Variant& GlProgram::variantFor(const GfxRenderStates& states)
{
    const uint32_t key = stageKey(states);
    const auto found = variants_.find(key);
    return found != variants_.end() ? found->second
                                    : variants_.emplace(key, makeVariant(fragmentShader(states))).first->second;
}

GlProgram::Variant GlProgram::makeVariant(const std::string& fragmentSource) const
{
    Variant variant;
    variant.program = linkProgram(vertexShader_, fragmentSource);
    variant.viewProjection = glGetUniformLocation(variant.program, "uViewProjection");
    variant.halfPixel = glGetUniformLocation(variant.program, "uHalfPixel");
    variant.alphaRef = glGetUniformLocation(variant.program, "uAlphaRef");
    return variant;
}

void GlProgram::placeView()
{
    if (current_->view == viewGeneration_) {
        return;
    }
    current_->view = viewGeneration_;
    // Row-vector matrices read as column-major are their transpose, which is what a column-vector shader needs: no
    // transposition on upload.
    glUniformMatrix4fv(current_->viewProjection, 1, GL_FALSE, viewProjection_.m.data());
    glUniform2f(current_->halfPixel, halfPixel_[0], halfPixel_[1]);
}
