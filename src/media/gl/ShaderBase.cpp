#include "media/gl/ShaderBase.h"

#include "core/log/Logger.h"
#include "core/ui/RenderViewport.h"

#include <glad/gl.h>

#include <array>
#include <string>
#include <utility>

namespace {

constexpr const char* VertexSource = R"(#version 330 core
uniform mat4 ProjMtx;
in vec2 Position;
in vec2 UV;
out vec2 Frag_UV;

void main()
{
    Frag_UV = UV;
    gl_Position = ProjMtx * vec4(Position, 0.0, 1.0);
}
)";

constexpr const char* FragmentPrologue = R"(#version 330 core
precision highp float;
in vec2 Frag_UV;
out vec4 Out_Color;
)";

using InfoLog = std::array<char, 512>;

void AttachStage(GLuint program, GLenum type, const char* stageName, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        InfoLog log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        QVX_LOG_ERROR("ERROR::SHADER::%s::COMPILATION_FAILED\n%s", stageName, log.data());
    }
    glAttachShader(program, shader);
    // GL keeps a shader for as long as it is attached.
    glDeleteShader(shader);
}

} // namespace

ShaderBase::ShaderBase(const char* fragmentSource) : program(glCreateProgram())
{
    AttachStage(program, GL_VERTEX_SHADER, "VERTEX", VertexSource);
    AttachStage(program, GL_FRAGMENT_SHADER, "FRAGMENT", (std::string(FragmentPrologue) + fragmentSource).c_str());
}

ShaderBase::~ShaderBase()
{
    QVX_LOG_WARN("Shader destructor called. Might be a resource leak.");
}

void ShaderBase::Use()
{
    if (!std::exchange(linked, true)) {
        LinkLikeUiProgram();
    }
    glUseProgram(program);
    glUniformMatrix4fv(Location("ProjMtx"), 1, GL_FALSE, RenderViewport::Projection().data());
}

int ShaderBase::Location(const char* uniform) const
{
    return glGetUniformLocation(program, uniform);
}

void ShaderBase::SetSampler(const char* uniform, const GlTexture& texture) const
{
    // Unit 0 belongs to the UI renderer, which also expects to find it active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Location(uniform), 1);
}

/// The UI renderer feeds the vertices to the locations of its own program, which the driver chose. A draw callback is
/// the one place where that program can be asked, since it is then the current one.
void ShaderBase::LinkLikeUiProgram()
{
    GLint uiProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &uiProgram);
    for (const char* attribute : {"Position", "UV"}) {
        const GLint location = glGetAttribLocation(static_cast<GLuint>(uiProgram), attribute);
        glBindAttribLocation(program, static_cast<GLuint>(location), attribute);
    }
    glLinkProgram(program);

    GLint succeeded = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &succeeded);
    if (!succeeded) {
        InfoLog log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        QVX_LOG_ERROR("ERROR::SHADER::PROGRAM::LINKING_FAILED\n%s", log.data());
    }
}
