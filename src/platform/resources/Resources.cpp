/*
 * Reads resource files from one folder and hands them out as bytes, text, pictures or JSON. A path
 * goes through Resolve before its file is opened. LoadPicture builds on LoadBytes, and
 * LoadDataAsset on LoadText, which itself uses LoadBytes, so a failure low down travels up as
 * nullopt with the error already filled in. Only the folder is kept between calls.
 */
#include "platform/resources/Resources.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/resources/DataAsset.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/JsonInput.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Callers may pass a null `error` when they only need to know that the load failed.
bool Fail(ContentError* error, std::string file, std::string message) {
  if (error) *error = ContentError{std::move(file), "", "", std::move(message)};
  return false;
}

}  // namespace

Resources::Resources(fs::path assetRoot) : folder_(std::move(assetRoot) / "Resources") {}

std::optional<fs::path> Resources::Resolve(std::string_view path, std::string_view extension,
                                           ContentError* error) const {
  return ResolveInside(folder_, path, extension, error);
}

std::optional<std::string> Resources::TemplateAssetPath(std::string_view path,
                                                        ContentError* error) const {
  // Resolve serves only as the check: its file is dropped, and the path returned has no extension.
  // A file that doesn't exist still passes.
  if (!Resolve(path, ".json", error)) return std::nullopt;
  return "Resources/" + std::string(path);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              ContentError* error) const {
  auto file = Resolve(path, "", error);
  if (!file) return std::nullopt;
  std::error_code ec;
  std::ifstream in(*file, std::ios::binary);  // the path that was checked, links resolved
  // Some standard libraries open a directory as a stream without complaint, so the stream state
  // alone is not enough. The error_code overload keeps is_directory from throwing.
  if (!in || fs::is_directory(*file, ec)) {
    Fail(error, std::string(path), "no such resource in " + folder_.string());
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> Resources::LoadText(std::string_view path, ContentError* error) const {
  auto bytes = LoadBytes(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<Picture> Resources::LoadPicture(std::string_view path, ContentError* error) const {
  // Checked before the extension is added, so "Icon/.." cannot pass as "Icon/...png".
  if (!Resolve(path, ".png", error)) return std::nullopt;
  const std::string name = std::string(path) + ".png";
  auto bytes = LoadBytes(name, error);
  if (!bytes) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // The last argument makes stb deliver RGBA whatever the file holds, while `channels` only
  // receives the file's own count. The size below is therefore width * height * 4: a 16 by 8
  // picture gives 512 bytes.
  stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width,
                                          &height, &channels, 4);
  if (!pixels) {
    Fail(error, name, std::string("is not a readable PNG picture: ") + stbi_failure_reason());
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  Picture picture{width, height, std::vector<std::uint8_t>(pixels, pixels + size)};
  // The vector holds its own copy by now; the buffer belongs to stb and must go back through its
  // free function.
  stbi_image_free(pixels);
  return picture;
}

std::optional<nlohmann::ordered_json> LoadDataAsset(const Resources& resources,
                                                    std::string_view path, ContentError* error) {
  // Checks the bare path first, as LoadPicture does: with ".json" added, a final ".." would turn
  // into an ordinary file name.
  if (!resources.Resolve(path, ".json", error)) return std::nullopt;
  const std::string name = std::string(path) + ".json";
  auto text = resources.LoadText(name, error);
  if (!text) return std::nullopt;
  std::string why;
  auto json = ParseOutsideJson(*text, why);
  if (json.is_discarded()) {
    Fail(error, name, why);
    return std::nullopt;
  }
  return json;
}

}  // namespace platform
