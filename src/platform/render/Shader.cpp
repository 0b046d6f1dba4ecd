/*
 * Turns GLSL sources into a linked GL program, and needs a current GL context to do so.
 * BuildProgram compiles the vertex stage, then the fragment stage, then links, and stops at the
 * first failure. The GL objects made up to that point are deleted, so the caller ends up with
 * either a usable program or 0 and the driver's log.
 */
#include "platform/render/Shader.h"

#include <vector>

namespace platform {

namespace {

std::string Log(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length. A length of 0 still gets one zeroed char, so the
  // buffer reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& what, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  if (error) *error = what + ": " + Log(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertex, const char* fragment,
                    std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, std::string(name) + " vertex shader", error);
  if (!vs) return 0;
  const GLuint fs =
      Compile(GL_FRAGMENT_SHADER, fragment, std::string(name) + " fragment shader", error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only flags it; GL frees it when the program goes, so the failure
  // path below needs only glDeleteProgram.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  if (error) *error = std::string(name) + " program: " + Log(program, true);
  glDeleteProgram(program);
  return 0;
}

}  // namespace platform
