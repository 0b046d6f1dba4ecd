#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputQueue.h"

namespace platform {

/// Input events with the frame that consumed them: written by `cortado --record`, fed back by
/// `--replay`. With the same seed and save, a replay reproduces the run. Text, one event a line:
/// "<frame> down|move|up <pointer> <x> <y>" or "<frame> keydown|keyup <key number>".
class InputTape {
 public:
  void Record(std::uint64_t frame, const std::vector<InputEvent>& events);
  /// Pushes the events recorded for `frame` into `queue`; frames must come in increasing order.
  void Feed(std::uint64_t frame, InputQueue& queue);

  [[nodiscard]] std::string ToText() const;
  /// Replaces the tape with `text`; on a bad line keeps nothing and says which in `error`.
  bool FromText(std::string_view text, std::string& error);

 private:
  struct Entry {
    std::uint64_t frame = 0;  // World time frameCount of the frame that read the event
    InputEvent event;
  };

  std::vector<Entry> entries_;
  std::size_t cursor_ = 0;
};

}  // namespace platform
