/*
 * Keeps a label's string in step with its term: SetTerm, OnEnable and the UI's own refresh all go
 * through RefreshTerm, which asks the source only when needed.
 */
#include "platform/ui/Text.h"

#include "platform/scene/World.h"
#include "platform/ui/TermSource.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Text::SetTerm(std::string key) {
  term = std::move(key);
  if (const UiSystem* ui = GetWorld().GetSystem<UiSystem>(); ui && ui->Terms())
    RefreshTerm(*ui->Terms());
}

void Text::RefreshTerm(const TermSource& terms) {
  if (term.empty()) return;
  const std::uint32_t revision = terms.LanguageRevision();
  // The key is compared as well as the revision, since `term` is public and can change without
  // SetTerm.
  if (term == resolvedTerm_ && revision == termRevision_) return;
  text = terms.Term(term);
  resolvedTerm_ = term;
  termRevision_ = revision;
}

TextStyle Text::Style() const {
  TextStyle style;
  style.fontSize = fontSize;
  style.align = alignment;
  style.wrap = wrap;
  style.bestFit = bestFit;
  style.minSize = minSize;
  return style;
}

void Text::OnEnable() {
  if (const UiSystem* ui = GetWorld().GetSystem<UiSystem>(); ui && ui->Terms())
    RefreshTerm(*ui->Terms());
}

}  // namespace platform
