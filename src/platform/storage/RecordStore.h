#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StoreProblems.h"

namespace platform {

/// Larger records kept as JSON text by key, apart from the preferences (a shop's build map).
/// Typed loading and saving: LoadRecord and SaveRecord in JsonRecord.h. Main thread.
class RecordStore {
 public:
  virtual ~RecordStore() = default;

  /// The text saved under `key`, or nothing when none was.
  [[nodiscard]] virtual std::optional<std::string> LoadText(std::string_view key) = 0;
  /// Replaces the text under `key`; durable when it returns.
  virtual void SaveText(std::string_view key, std::string_view json) = 0;

  /// Where this store reports unreadable saves (once per key).
  [[nodiscard]] virtual StoreProblems& Problems() = 0;
};

}  // namespace platform
