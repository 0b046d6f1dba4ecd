/*
 * Keeps input events tagged with frame numbers, and turns them to and from text. Record appends to
 * the list, and Feed walks it with a cursor that only moves forward, so both rely on frames that
 * never decrease. FromText wraps its text in a stream for Read, which parses into locals and
 * replaces the tape only once the whole input is accepted.
 */
#include "platform/input/InputTape.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// Indexed by the value of InputEvent::Kind, in ToText and in ParseKind: the order here must match
// the enum's.
const char* const KindNames[] = {"down", "move", "up", "keydown", "keyup"};

bool ParseKind(const std::string& word, Kind& kind) {
  for (int i = 0; i < 5; ++i)
    if (word == KindNames[i]) {
      kind = static_cast<Kind>(i);
      return true;
    }
  return false;
}

}  // namespace

void InputTape::Record(std::uint64_t frame, const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) entries_.push_back({frame, e});
}

// Entries of frames already passed are skipped, not pushed late. With events at frames 3, 3 and 7,
// Feed(3) pushes two, Feed(5) none, and the cursor waits at 7.
void InputTape::Feed(std::uint64_t frame, InputQueue& queue) {
  while (cursor_ < entries_.size() && entries_[cursor_].frame < frame) ++cursor_;
  for (; cursor_ < entries_.size() && entries_[cursor_].frame == frame; ++cursor_)
    queue.Push(entries_[cursor_].event);
}

std::string InputTape::ToText() const {
  std::string out;
  // The longest line, 20 digits of frame, a pointer of 11 characters and two floats of 15, takes
  // about 70 characters.
  char line[128];
  if (seed_) out += "seed " + std::to_string(*seed_) + "\n";
  for (const Entry& entry : entries_) {
    const InputEvent& e = entry.event;
    const char* kind = KindNames[static_cast<int>(e.kind)];
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
      std::snprintf(line, sizeof line, "%llu %s %d\n", static_cast<unsigned long long>(entry.frame),
                    kind, static_cast<int>(e.key));
    else  // %.9g reads back as the same float
      std::snprintf(line, sizeof line, "%llu %s %d %.9g %.9g\n",
                    static_cast<unsigned long long>(entry.frame), kind, e.pointer, e.x, e.y);
    out += line;
  }
  return out;
}

bool InputTape::FromText(std::string_view text, std::string& error) {
  std::istringstream in{std::string(text)};
  return Read(in, error);
}

bool InputTape::Read(std::istream& in, std::string& error) {
  std::vector<Entry> entries;
  std::optional<std::uint64_t> seed;
  std::string line;
  for (std::size_t number = 1;; ++number) {
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    // Read character by character, so that an endless line is refused at the limit instead of
    // filling memory first.
    line.clear();
    bool ended = false;  // by a newline
    for (char c = 0; in.get(c);) {
      if (c == '\n') {
        ended = true;
        break;
      }
      // Tested before appending: 200 characters pass, the 201st fails.
      if (line.size() == MaxLineLength)
        return fail("longer than " + std::to_string(MaxLineLength) + " characters");
      line += c;
    }
    // An empty line that ended in a newline is just blank; without one the input is over. A last
    // line lacking its newline is still parsed.
    if (!ended && line.empty()) break;
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("seed ")) {
      std::uint64_t value = 0;
      const char* const end = line.data() + line.size();
      const auto [stop, ec] = std::from_chars(line.data() + 5, end, value);
      // Comments and blank lines may precede the seed, events may not. Comparing stop with end
      // refuses trailing characters, as in "seed 12x".
      if (seed || !entries.empty() || ec != std::errc{} || stop != end)
        return fail("expected \"seed <number from 0 to 18446744073709551615>\" once, first");
      seed = value;
      continue;
    }
    std::istringstream words(line);
    Entry entry;
    std::string kind;
    bool ok = static_cast<bool>(words >> entry.frame >> kind) && ParseKind(kind, entry.event.kind);
    if (ok && (entry.event.kind == Kind::KeyDown || entry.event.kind == Kind::KeyUp)) {
      int key = 0;
      ok = static_cast<bool>(words >> key) && key >= 0 && key <= static_cast<int>(Key::F6);
      entry.event.key = static_cast<Key>(key);
    } else if (ok) {
      ok = static_cast<bool>(words >> entry.event.pointer >> entry.event.x >> entry.event.y);
    }
    // Equal frames are fine, since one frame can read several events; a smaller one would be
    // skipped by Feed.
    if (ok && !entries.empty() && entry.frame < entries.back().frame) ok = false;
    if (!ok) return fail("expected \"<frame> <kind> ...\" in frame order");
    if (entries.size() == MaxEvents)
      return fail("more than " + std::to_string(MaxEvents) + " events");
    entries.push_back(entry);
  }
  // Each failure returns before this point, leaving the previous entries, cursor and seed as they
  // were.
  entries_ = std::move(entries);
  cursor_ = 0;
  seed_ = seed;
  return true;
}

}  // namespace platform
