/*
 * Builds a GL program from two shader bodies: each is compiled by itself, then both are linked,
 * and a failure at either stage yields 0 with the driver's log in the caller's string. The calls
 * need a current GL context. Intermediate shader objects are released on every path.
 */
#include "desktop/GlShader.h"

#include <string>

#include "desktop/GlApi.h"

namespace sky::desktop {
namespace {

GLuint Compile(GLenum stage, std::string_view body, std::string& error) {
    // GLSL accepts the version line only ahead of all other code, so the prelude comes first and a
    // body must not carry its own.
    const std::string source = std::string(kShaderPrelude) + "precision highp float;\n" + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned CompileProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only flags it; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace sky::desktop
