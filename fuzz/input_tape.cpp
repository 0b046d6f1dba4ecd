// Input tapes (`--replay`): whatever the text, reading ends in a tape or a named line, never in
// a crash, a hang or a sanitizer report; a tape read back from its own text is the same tape.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/InputTape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::InputTape tape;
  std::string error;
  if (!tape.FromText(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();  // a refusal names its line
    return 0;
  }
  const std::string text = tape.ToText();
  platform::InputTape again;
  if (!again.FromText(text, error) || again.ToText() != text) __builtin_trap();
  return 0;
}
