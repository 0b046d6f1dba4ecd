#include "platform/physics/Layers.h"

#include <array>

namespace platform {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names{"Default"};
  return names;
}

}  // namespace

LayerMask LayerMask::OfNames(std::initializer_list<std::string_view> names) {
  LayerMask mask = None();
  for (std::string_view name : names) mask = mask | Of(LayerNumber(name));
  return mask;
}

int LayerMask::LayerNumber(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerName(int layer) {
  static const std::string Unnamed;
  return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : Unnamed;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return false;
  for (std::string& other : Names())
    if (other == name) other.clear();  // a name stands for one layer
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace platform
