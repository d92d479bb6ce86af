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

const char* const kFragmentShader = R"(#version 330 core
in vec4 vFactor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform ivec2 uOps;
uniform ivec4 uArgs;
uniform bool uAlphaTest;
uniform float uAlphaRef;
out vec4 fragColor;
vec4 pick(int arg, vec4 texel) { return arg == 0 ? texel : vFactor; }
vec4 combine(int op, vec4 a, vec4 b) { return op == 0 ? a * b : (op == 1 ? a : b); }
void main()
{
    vec4 texel = texture(uTexture, vUv);
    vec3 rgb = combine(uOps.x, pick(uArgs.x, texel), pick(uArgs.y, texel)).rgb;
    float alpha = combine(uOps.y, pick(uArgs.z, texel), pick(uArgs.w, texel)).a;
    if (uAlphaTest && alpha * 255.0 < uAlphaRef + 0.5) {
        discard;
    }
    fragColor = vec4(rgb, alpha);
}
)";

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

} // namespace

GlProgram::GlProgram()
{
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    halfPixel_ = glGetUniformLocation(program_, "uHalfPixel");
    ops_ = glGetUniformLocation(program_, "uOps");
    args_ = glGetUniformLocation(program_, "uArgs");
    alphaTest_ = glGetUniformLocation(program_, "uAlphaTest");
    alphaRef_ = glGetUniformLocation(program_, "uAlphaRef");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
}

GlProgram::~GlProgram()
{
    glDeleteProgram(program_);
}

void GlProgram::use() const
{
    glUseProgram(program_);
}

void GlProgram::setViewProjection(const Matrix4& m, int32_t viewportWidth, int32_t viewportHeight) const
{
    // Row-vector matrices read as column-major are their transpose, which is what a column-vector
    // shader needs: no transposition on upload.
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, m.m.data());
    // Pixel centres sit on whole coordinates in the model the engine keeps, half a pixel further here.
    const float hx = viewportWidth > 0 ? 1.0f / static_cast<float>(viewportWidth) : 0.0f;
    const float hy = viewportHeight > 0 ? -1.0f / static_cast<float>(viewportHeight) : 0.0f;
    glUniform2f(halfPixel_, hx, hy);
}

void GlProgram::setStage(const GfxRenderStates& states) const
{
    glUniform2i(ops_, opIndex(states.colorOp), opIndex(states.alphaOp));
    glUniform4i(args_, argIndex(states.colorArg1), argIndex(states.colorArg2), argIndex(states.alphaArg1),
                argIndex(states.alphaArg2));
    glUniform1i(alphaTest_, states.alphaTest ? 1 : 0);
    glUniform1f(alphaRef_, static_cast<float>(states.alphaRef));
}
