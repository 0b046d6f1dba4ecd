#include "platform/resources/Resources.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/resources/DataAsset.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool Fail(ContentError* error, std::string file, std::string message) {
  if (error) *error = ContentError{std::move(file), "", "", std::move(message)};
  return false;
}

// Why `path` may not name a resource, or empty when it may.
std::string_view LexicalProblem(std::string_view path) {
  if (path.empty()) return "an empty resource path";
  if (path.front() == '/') return "an absolute path is not a resource path";
  if (path.find('\\') != std::string_view::npos) return "resource paths use '/', not '\\'";
  if (path.find('\0') != std::string_view::npos) return "a resource path cannot hold a NUL";
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    if (step.empty()) return "a resource path has an empty step ('//' or a '/' at an end)";
    if (step == "." || step == "..") return "'.' and '..' are not allowed in a resource path";
    start = end + 1;
  }
  return {};
}

bool IsInside(const fs::path& folder, const fs::path& file) {
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return f == folder.end();
}

}  // namespace

Resources::Resources(fs::path assetRoot) : folder_(std::move(assetRoot) / "Resources") {}

std::optional<fs::path> Resources::Resolve(std::string_view path, std::string_view extension,
                                           ContentError* error) const {
  std::string name = std::string(path) + std::string(extension);
  if (auto problem = LexicalProblem(path); !problem.empty()) {
    Fail(error, name, std::string(problem));
    return std::nullopt;
  }
  fs::path file = folder_ / name;
  // Links inside the folder are fine; one that leads out is refused like "..".
  std::error_code ec;
  fs::path realFolder = fs::weakly_canonical(folder_, ec);
  fs::path realFile = ec ? fs::path() : fs::weakly_canonical(file, ec);
  if (ec || !IsInside(realFolder, realFile)) {
    Fail(error, name, "leads outside the resource folder " + folder_.string());
    return std::nullopt;
  }
  return file;
}

std::optional<std::string> Resources::TemplateAssetPath(std::string_view path,
                                                        ContentError* error) const {
  if (!Resolve(path, ".json", error)) return std::nullopt;
  return "Resources/" + std::string(path);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              ContentError* error) const {
  auto file = Resolve(path, "", error);
  if (!file) return std::nullopt;
  std::error_code ec;
  std::ifstream in(*file, std::ios::binary);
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
  stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width,
                                          &height, &channels, 4);
  if (!pixels) {
    Fail(error, name, std::string("is not a readable PNG picture: ") + stbi_failure_reason());
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  Picture picture{width, height, std::vector<std::uint8_t>(pixels, pixels + size)};
  stbi_image_free(pixels);
  return picture;
}

std::optional<nlohmann::ordered_json> LoadDataAsset(const Resources& resources,
                                                    std::string_view path, ContentError* error) {
  if (!resources.Resolve(path, ".json", error)) return std::nullopt;
  const std::string name = std::string(path) + ".json";
  auto text = resources.LoadText(name, error);
  if (!text) return std::nullopt;
  auto json = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    Fail(error, name, "is not valid JSON");
    return std::nullopt;
  }
  return json;
}

}  // namespace platform
