#pragma once

#include <string>
#include <string_view>

namespace platform {
class World;
}

namespace game {

/// `key`'s text in the current language, as the HUD's labels read it; the key itself when the
/// world has no term source.
[[nodiscard]] std::string LocalizedTerm(const platform::World& world, std::string_view key);

}  // namespace game
