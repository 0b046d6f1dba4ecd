#pragma once

#include <string>

#include "platform/render/Gl.h"

namespace platform {

/// Compiles and links a program from GLSL ES 3.00 sources. Returns 0 and the compiler's message
/// (with `name`) when either stage or the link fails.
GLuint BuildProgram(const char* name, const char* vertex, const char* fragment, std::string* error);

}  // namespace platform
