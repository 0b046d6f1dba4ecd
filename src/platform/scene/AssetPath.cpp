#include "platform/scene/AssetPath.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Why `path` may not name a file inside a folder, or empty when it may.
std::string_view LexicalProblem(std::string_view path) {
  if (path.empty()) return "an empty asset path";
  if (path.front() == '/') return "an absolute path is not an asset path";
  if (path.find('\\') != std::string_view::npos) return "asset paths use '/', not '\\'";
  if (path.find('\0') != std::string_view::npos) return "an asset path cannot hold a NUL";
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    if (step.empty()) return "an asset path has an empty step ('//' or a '/' at an end)";
    if (step == "." || step == "..") return "'.' and '..' are not allowed in an asset path";
    start = end + 1;
  }
  return {};
}

bool IsInside(const fs::path& folder, const fs::path& file) {
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return f == folder.end();
}

}  // namespace

std::optional<fs::path> ResolveInside(const fs::path& folder, std::string_view path,
                                      std::string_view extension, ContentError* error) {
  const std::string name = std::string(path) + std::string(extension);
  const auto fail = [&](std::string message) -> std::optional<fs::path> {
    if (error) *error = ContentError{name, "", "", std::move(message)};
    return std::nullopt;
  };
  // Checked before the extension is added, so "Icon/.." cannot pass as "Icon/...png".
  if (auto problem = LexicalProblem(path); !problem.empty()) return fail(std::string(problem));
  // Links inside the folder are fine; one that leads out is refused like "..".
  std::error_code ec;
  const fs::path realFolder = fs::weakly_canonical(folder, ec);
  const fs::path realFile = ec ? fs::path() : fs::weakly_canonical(folder / name, ec);
  if (ec || !IsInside(realFolder, realFile))
    return fail("leads outside the folder " + folder.string());
  return realFile;
}

}  // namespace platform
