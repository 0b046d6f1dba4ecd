#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/scene/ContentError.h"

namespace platform {

/// The file `path` + `extension` inside `folder`, with every link resolved, or nothing (with
/// the reason in `error`) when `path` would lead out of `folder`: "..", ".", empty steps,
/// backslashes, NULs and absolute paths are refused, and so is a link that points outside.
/// The file need not exist. Every loader of shipped files opens the path this returns: the
/// one that was checked. Any thread.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                   std::string_view path,
                                                   std::string_view extension,
                                                   ContentError* error = nullptr);

}  // namespace platform
