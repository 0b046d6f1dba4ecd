#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ContentError.h"

namespace platform {

/// A decoded picture: 8-bit RGBA, top row first.
struct Picture {
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  std::vector<std::uint8_t> rgba;
};

/// The resources shipped with the game, in `<asset root>/Resources`, by path with '/' between
/// folders ("Effect/Smoke", "Icon/RandomEvent/bg_DoubleTime"). A path never leaves that folder:
/// "..", ".", empty steps, backslashes and absolute paths are refused, and so is a symbolic link
/// that points outside. Loads read the file each time; callers cache. Any thread.
class Resources {
 public:
  /// Resources under `assetRoot` (see FindAssetRoot for the game's).
  explicit Resources(std::filesystem::path assetRoot);

  /// The file for `path` + `extension`, or nothing (with the reason) when the path is refused.
  /// The file need not exist.
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                             std::string_view extension,
                                                             ContentError* error = nullptr) const;
  /// The asset path of a template resource for the scene-file loader ("Resources/Effect/Smoke"),
  /// or nothing when the path is refused.
  [[nodiscard]] std::optional<std::string> TemplateAssetPath(std::string_view path,
                                                             ContentError* error = nullptr) const;

  /// The bytes of the file `path` (its extension included: "Sound/Click.wav").
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> LoadBytes(
      std::string_view path, ContentError* error = nullptr) const;
  /// The text of the file `path` (its extension included).
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path,
                                                    ContentError* error = nullptr) const;
  /// The picture `path` + ".png".
  [[nodiscard]] std::optional<Picture> LoadPicture(std::string_view path,
                                                   ContentError* error = nullptr) const;

  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
