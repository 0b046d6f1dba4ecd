#pragma once

namespace game {

/// The languages the game speaks; stored as integers.
enum class LanguageItem : int { English = 0, Chinese = 1, ChineseTw = 2 };

}  // namespace game
