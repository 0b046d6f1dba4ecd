#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// An RGBA picture, rows from the top, 4 bytes a pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Writes the picture as an RGB PNG (alpha dropped: a frame is opaque). False with a message
/// naming the file when it cannot be written.
bool WritePng(const std::string& path, const Picture& picture, std::string* error);

/// Reads a PNG into RGBA; false with a message naming the file when it is missing or broken.
bool ReadPng(const std::string& path, Picture& picture, std::string* error);

}  // namespace platform
