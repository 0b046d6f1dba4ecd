#pragma once

#include <cstdint>

namespace platform {

/// Keys the game reads; the values are our own, each backend maps its codes to them.
enum class Key : std::uint16_t {
  Unknown = 0,
  W,
  A,
  S,
  D,
  Up,
  Down,
  Left,
  Right,
  Space,
  Escape,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
};

/// One raw input event, in window pixels with the origin at the bottom left (y up), as the UI
/// lays out. Touch and mouse both arrive as pointers; the mouse is pointer 0.
struct InputEvent {
  enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  int pointer = 0;
  float x = 0.0f;
  float y = 0.0f;
  Key key = Key::Unknown;
};

}  // namespace platform
