#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/StoreProblems.h"

namespace platform {

/// Small named values that outlive the process: integers and texts by key. Every set is durable
/// when it returns (a killed process keeps it). A value stored as the other kind reads as the
/// default. Main thread.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  [[nodiscard]] virtual std::int32_t GetInt(std::string_view key,
                                            std::int32_t defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  [[nodiscard]] virtual std::string GetString(std::string_view key,
                                              std::string_view defaultValue = {}) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  [[nodiscard]] virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  /// Where this store reports unreadable saves (once per key).
  [[nodiscard]] virtual StoreProblems& Problems() = 0;
};

}  // namespace platform
