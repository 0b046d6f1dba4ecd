/*
 * Asks the UI system's term source for the key's text, returning the key if either of them is
 * missing.
 */
#include "progression/LocalizedTerm.h"

#include "platform/scene/World.h"
#include "platform/ui/TermSource.h"
#include "platform/ui/UiSystem.h"

namespace game {

std::string LocalizedTerm(const platform::World& world, std::string_view key) {
  const auto* ui = world.GetSystem<platform::UiSystem>();
  return ui && ui->Terms() ? ui->Terms()->Term(key) : std::string(key);
}

}  // namespace game
