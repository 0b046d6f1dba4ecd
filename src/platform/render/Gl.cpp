/*
 * Turns GL's pending error state into a readable string; an empty result means no error was
 * waiting at that moment.
 */
#include "platform/render/Gl.h"

namespace platform {

std::string GlErrorText(const char* where) {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return {};
  const char* name = error == GL_INVALID_ENUM        ? "GL_INVALID_ENUM"
                     : error == GL_INVALID_VALUE     ? "GL_INVALID_VALUE"
                     : error == GL_INVALID_OPERATION ? "GL_INVALID_OPERATION"
                     : error == GL_OUT_OF_MEMORY     ? "GL_OUT_OF_MEMORY"
                     : error == GL_INVALID_FRAMEBUFFER_OPERATION
                         ? "GL_INVALID_FRAMEBUFFER_OPERATION"
                         : "GL error";
  while (glGetError() != GL_NO_ERROR) {
  }  // report the first, drop the rest
  // An enum outside the table still yields text, such as "GL error after creating the renderer".
  return std::string(name) + " after " + where;
}

}  // namespace platform
