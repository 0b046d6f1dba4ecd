#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputQueue.h"

namespace platform {

/// Input events with the frame that consumed them: written by `cortado --record`, fed back by
/// `--replay`. With the same seed and save, a replay reproduces the run. Text, one event a line:
/// "<frame> down|move|up <pointer> <x> <y>" or "<frame> keydown|keyup <key number>", after an
/// optional first line "seed <number>": the seed of the run that was recorded.
class InputTape {
 public:
  void Record(std::uint64_t frame, const std::vector<InputEvent>& events);
  /// Pushes the events recorded for `frame` into `queue`; frames must come in increasing order.
  void Feed(std::uint64_t frame, InputQueue& queue);
  /// The seed of the recorded run, written first; a tape from before seeds were kept has none.
  void SetSeed(std::uint64_t seed) { seed_ = seed; }
  [[nodiscard]] std::optional<std::uint64_t> Seed() const { return seed_; }

  /// Lines longer than this are refused: a tape's longest line is well under 100 characters.
  static constexpr std::size_t MaxLineLength = 200;
  /// Events a tape may hold (about 128 MB of them); hours of play record far fewer.
  static constexpr std::size_t MaxEvents = std::size_t{1} << 22;

  [[nodiscard]] std::string ToText() const;
  /// Replaces the tape with `text`; on a bad line keeps nothing and says which in `error`.
  bool FromText(std::string_view text, std::string& error);
  /// As FromText, reading `in` line by line to its end: whatever `in` is (a device that never
  /// ends, a binary file), a line past MaxLineLength or an event past MaxEvents stops the read.
  bool Read(std::istream& in, std::string& error);

 private:
  struct Entry {
    std::uint64_t frame = 0;  // World time frameCount of the frame that read the event
    InputEvent event;
  };

  std::vector<Entry> entries_;
  std::size_t cursor_ = 0;
  std::optional<std::uint64_t> seed_;
};

}  // namespace platform
