#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// What the UI needs of the localisation service: a term's text in the current language, and a
/// number that changes whenever the language does (so labels know to look their term up again).
/// Main thread.
class TermSource {
 public:
  virtual ~TermSource() = default;
  /// The term in the current language (the service's own fallbacks apply).
  [[nodiscard]] virtual std::string Term(std::string_view key) const = 0;
  [[nodiscard]] virtual std::uint32_t LanguageRevision() const = 0;
};

}  // namespace platform
