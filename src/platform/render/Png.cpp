/*
 * Converts between Picture buffers and PNG files through the stb headers, whose implementations
 * are compiled into this translation unit with static linkage.
 */
#include "platform/render/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace platform {

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
  // The picture must hold width * height * 4 bytes. Pixel 2, for example, copies bytes 8 to 10
  // into 6 to 8 and skips its alpha at 11.
  for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = picture.rgba[i * 4 + c];
  if (stbi_write_png(path.c_str(), picture.width, picture.height, 3, rgb.data(), picture.width * 3))
    return true;
  if (error) *error = path + ": cannot write the PNG";
  return false;
}

bool ReadPng(const std::string& path, Picture& picture, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // Requesting 4 channels makes stb expand grey and RGB files, so the buffer is w * h * 4 bytes
  // whatever `channels` reports.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error)
      *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    return false;
  }
  picture.width = w;
  picture.height = h;
  picture.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace platform
