/*
 * Turns a pair of GLSL sources into a linked OpenGL program and sets its uniforms by name. The
 * constructor compiles both stages, links them and throws with the driver's log if a step fails,
 * so an object that exists holds a linked program. The program belongs to the object and goes with
 * it, which has to happen while the context is still current.
 */
#include "render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace hp {
namespace {

// Precision lines are accepted by desktop GLSL and required by GLSL ES.
constexpr std::string_view precisionHeader = "precision highp float;\n";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero byte, so an empty log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, std::string_view body) {
    // The version text goes first, as GLSL allows nothing but blanks and comments ahead of a
    // #version line.
    const std::string source = std::string(glslVersion) + std::string(precisionHeader) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the delete, which takes it away with the shader.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader still attached is merely marked for deletion here and goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(program_, true);
        // A constructor that throws gets no destructor call, so the program is deleted by hand.
        glDeleteProgram(program_);
        throw std::runtime_error("shaders do not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

// The setters write to the program in use, so use() must come first. A name the program lacks
// gives location -1, which OpenGL ignores without an error.
void ShaderProgram::set(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, glm::vec2 value) const {
    glUniform2fv(uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, glm::vec3 value) const {
    glUniform3fv(uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, glm::vec4 value) const {
    glUniform4fv(uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, int value) const { glUniform1i(uniform(name), value); }

}  // namespace hp
