#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "render/gl.h"

namespace hp {

// A linked vertex and fragment shader. Sources come without a version line:
// the same text compiles as GLSL 3.30 core here and as GLSL ES 3.00 in a
// browser build. Throws std::runtime_error with the compiler's log.
class ShaderProgram {
public:
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void set(const char* name, const glm::mat4& value) const;
    void set(const char* name, glm::vec2 value) const;
    void set(const char* name, glm::vec3 value) const;
    void set(const char* name, glm::vec4 value) const;
    void set(const char* name, int value) const;

private:
    GLuint program_ = 0;
};

}  // namespace hp
