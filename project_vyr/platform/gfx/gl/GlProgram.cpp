#include "platform/gfx/gl/GlProgram.h"

#include <array>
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

// The fragment shader of one texture stage: each choice the stage makes is written out, so that the shader a
// software rasteriser runs for every pixel tests nothing that is the same for the whole draw.
std::string fragmentShader(int colorOp, int alphaOp, const std::array<int, 4>& args, bool alphaTest)
{
    const auto pick = [](int arg) { return std::string(arg == 0 ? "texel" : "vFactor"); };
    const auto combine = [&pick](int op, int arg1, int arg2) {
        return op == 0 ? "(" + pick(arg1) + " * " + pick(arg2) + ")" : pick(op == 1 ? arg1 : arg2);
    };
    std::string source = "#version 330 core\n"
                         "in vec4 vFactor;\n"
                         "in vec2 vUv;\n"
                         "uniform sampler2D uTexture;\n"
                         "uniform float uAlphaRef;\n"
                         "out vec4 fragColor;\n"
                         "void main()\n"
                         "{\n"
                         "    vec4 texel = texture(uTexture, vUv);\n"
                         "    vec3 rgb = " +
                         combine(colorOp, args[0], args[1]) +
                         ".rgb;\n"
                         "    float alpha = " +
                         combine(alphaOp, args[2], args[3]) + ".a;\n";
    if (alphaTest) {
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

int opIndex(GfxTextureOp op)
{
    return op == GfxTextureOp::Modulate ? 0 : (op == GfxTextureOp::SelectArg1 ? 1 : 2);
}

// The vertex colour the batch wrote is the factor or the diffuse colour, whichever the stage takes.
int argIndex(GfxTextureArg arg)
{
    return arg == GfxTextureArg::Texture ? 0 : 1;
}


// Everything of the stage that changes the program, in one number.
uint32_t stageKey(const GfxRenderStates& states)
{
    return uint32_t(opIndex(states.colorOp)) | uint32_t(opIndex(states.alphaOp)) << 2 |
           uint32_t(argIndex(states.colorArg1)) << 4 | uint32_t(argIndex(states.colorArg2)) << 5 |
           uint32_t(argIndex(states.alphaArg1)) << 6 | uint32_t(argIndex(states.alphaArg2)) << 7 |
           uint32_t(states.alphaTest ? 1 : 0) << 8;
}

GLuint link(GLuint vertexShader, const std::string& fragmentSource)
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

void GlProgram::use() const
{
    glUseProgram(current_->program);
}

void GlProgram::setViewProjection(const Matrix4& m, int32_t viewportWidth, int32_t viewportHeight)
{
    viewProjection_ = m;
    // Pixel centres sit on whole coordinates in the model the engine keeps, half a pixel further here.
    halfPixel_ = {viewportWidth > 0 ? 1.0f / static_cast<float>(viewportWidth) : 0.0f,
                  viewportHeight > 0 ? -1.0f / static_cast<float>(viewportHeight) : 0.0f};
    ++view_;
    placeView();
}

void GlProgram::setStage(const GfxRenderStates& states)
{
    Variant& variant = variantFor(states);
    if (&variant != current_) {
        current_ = &variant;
        use();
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
    return found != variants_.end() ? found->second : variants_.emplace(key, makeVariant(states)).first->second;
}

GlProgram::Variant GlProgram::makeVariant(const GfxRenderStates& states) const
{
    Variant variant;
    variant.program = link(vertexShader_, fragmentShader(opIndex(states.colorOp), opIndex(states.alphaOp),
                                                         {argIndex(states.colorArg1), argIndex(states.colorArg2),
                                                          argIndex(states.alphaArg1), argIndex(states.alphaArg2)},
                                                         states.alphaTest));
    variant.viewProjection = glGetUniformLocation(variant.program, "uViewProjection");
    variant.halfPixel = glGetUniformLocation(variant.program, "uHalfPixel");
    variant.alphaRef = glGetUniformLocation(variant.program, "uAlphaRef");
    glUseProgram(variant.program);
    glUniform1i(glGetUniformLocation(variant.program, "uTexture"), 0);
    if (current_ != nullptr) {
        glUseProgram(current_->program);
    }
    return variant;
}

void GlProgram::placeView()
{
    if (current_->view == view_) {
        return;
    }
    current_->view = view_;
    // Row-vector matrices read as column-major are their transpose, which is what a column-vector shader needs: no
    // transposition on upload.
    glUniformMatrix4fv(current_->viewProjection, 1, GL_FALSE, viewProjection_.m.data());
    glUniform2f(current_->halfPixel, halfPixel_[0], halfPixel_[1]);
}
