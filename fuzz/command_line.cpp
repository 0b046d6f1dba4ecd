// The command line: whatever the arguments (one a line of the input), reading them ends in
// options or in a message and an exit code, never in a crash, a hang or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "main/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"cortado"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  cortado::Options options;
  std::ostringstream out, err;
  const auto code =
      cortado::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, out, err);
  if (code && *code != 0 && err.str().empty()) __builtin_trap();  // a refusal says why
  if (!code && !(options.minutes >= 0)) __builtin_trap();
  return 0;
}
