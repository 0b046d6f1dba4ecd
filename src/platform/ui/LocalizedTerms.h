#pragma once

#include "platform/text/Localization.h"
#include "platform/ui/TermSource.h"

namespace platform {

/// Feeds labels from the localisation service: terms in the current language, and a revision
/// that moves on each language change so every label looks its term up again. Main thread.
class LocalizedTerms final : public TermSource {
 public:
  explicit LocalizedTerms(Localization& localization);
  ~LocalizedTerms() override;
  LocalizedTerms(const LocalizedTerms&) = delete;
  LocalizedTerms& operator=(const LocalizedTerms&) = delete;

  [[nodiscard]] std::string Term(std::string_view key) const override;
  [[nodiscard]] std::uint32_t LanguageRevision() const override { return revision_; }

 private:
  Localization& localization_;
  int listener_;
  std::uint32_t revision_ = 1;
};

}  // namespace platform
