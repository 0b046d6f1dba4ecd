#pragma once

// OpenGL ES 3.0 everywhere: the same calls and shaders run on Mesa and on WebGL2.
#include <GLES3/gl3.h>

#include <string>

namespace platform {

/// The pending GL error as text ("GL_INVALID_OPERATION after <where>"), empty when none.
std::string GlErrorText(const char* where);

}  // namespace platform
