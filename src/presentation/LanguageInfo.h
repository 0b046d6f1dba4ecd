#pragma once

#include <tuple>

#include "core/LanguageItem.h"
#include "platform/storage/JsonFields.h"

namespace game {

/// The language the player picked, stored under "LanguageData".
struct LanguageInfo {
  LanguageItem language = LanguageItem::English;
  bool isSetLanguage = false;  ///< the player has chosen; until then the system language rules

  static constexpr auto Fields() {
    return std::tuple{platform::Field("language", &LanguageInfo::language),
                      platform::Field("isSetLanguage", &LanguageInfo::isSetLanguage)};
  }
};

}  // namespace game
