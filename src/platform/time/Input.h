#pragma once

#include <cstdint>
#include <vector>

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

/// The window (or canvas) the game is shown in, in pixels.
struct Screen {
  int width = 1080;
  int height = 1920;
};

/// Events queued since the last frame plus the keys held now. The frame's input phase hands the
/// events to the systems, then clears them.
class InputQueue {
 public:
  void Push(const InputEvent& e);
  [[nodiscard]] const std::vector<InputEvent>& Events() const { return events_; }
  [[nodiscard]] bool IsKeyHeld(Key key) const { return held_[static_cast<std::size_t>(key)]; }
  /// True in the frame the key went down.
  [[nodiscard]] bool WasKeyPressed(Key key) const;
  void Clear() { events_.clear(); }

 private:
  static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::F6) + 1;
  std::vector<InputEvent> events_;
  bool held_[KeyCount] = {};
};

}  // namespace platform
