#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/LanguageItem.h"

namespace game {

/// The names the localisation service knows the languages by, in LanguageItem order.
inline constexpr std::array<std::string_view, 3> LanguageNames{"English", "Chinese",
                                                               "Chinese (Taiwan)"};

/// The service's name for `language`; anything but the two Chinese gives "English".
[[nodiscard]] constexpr std::string_view LanguageName(LanguageItem language) {
  switch (language) {
    case LanguageItem::Chinese:
      return LanguageNames[1];
    case LanguageItem::ChineseTw:
      return LanguageNames[2];
    default:
      return LanguageNames[0];
  }
}

/// The language a service name stands for, or nothing for a name the game does not speak.
[[nodiscard]] constexpr std::optional<LanguageItem> LanguageFromName(std::string_view name) {
  for (std::size_t i = 0; i < LanguageNames.size(); ++i)
    if (LanguageNames[i] == name) return static_cast<LanguageItem>(i);
  return std::nullopt;
}

/// A language chosen for one run from outside the game (`--lang`, `?lang=`): it rules over the
/// stored and the system language until the player picks one, and is never stored. Provided
/// as a world service by the composition root.
struct RunLanguage {
  LanguageItem language = LanguageItem::English;
};

}  // namespace game
