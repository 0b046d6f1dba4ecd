#pragma once

#include <cstdint>
#include <string>

#include "platform/text/Font.h"
#include "platform/ui/Graphic.h"

namespace platform {

class TermSource;

/// A label drawn inside its rect. When `term` is set the string is that term in the current
/// language, looked up again whenever the language changes.
class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels on buttons must not swallow the press

  std::string text;        ///< UTF-8, '\n' breaks lines
  float fontSize = 36.0f;  ///< canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bestFit = false;   ///< shrink down to `minSize` to fit the rect
  float minSize = 10.0f;  ///< canvas units
  bool wrap = true;       ///< break lines to the rect's width
  std::string term;       ///< localisation key ("btn/get"); empty: `text` as set

  /// Sets the key and shows its text at once (when the UI has a term source).
  void SetTerm(std::string key);
  /// Looks the term up if the language changed since the last look-up. Called by the UI each
  /// frame for live labels.
  void RefreshTerm(const TermSource& terms);
  /// The style the font lays this label out with (sizes in canvas units).
  [[nodiscard]] TextStyle Style() const;

 protected:
  void OnEnable() override;

 private:
  std::uint32_t termRevision_ = 0;
  std::string resolvedTerm_;  // the key `text` was last looked up for
};

}  // namespace platform
