#pragma once

#include "platform/scene/Color.h"

namespace game {

/// The two shared text colours of the staff desk's cost labels.
struct ColorW {
  static constexpr platform::Color Red{0.9245283f, 0.2398541f, 0.2442429f,
                                       1.0f};                      ///< not affordable
  static constexpr platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};  ///< affordable
};

}  // namespace game
