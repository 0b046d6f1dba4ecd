// The term table: whatever the CSV holds, loading it ends in a table or a named problem, never
// in a crash, a hang or a sanitizer report; every term of a loaded table reads in every one of
// its languages.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::Localization terms;
  if (!terms.LoadCsv(text, "terms.csv")) return 0;
  for (const std::string& language : terms.Languages()) {
    if (!terms.SetCurrentLanguage(language)) __builtin_trap();
    for (const std::string& key : terms.Keys()) (void)terms.Term(key);
  }
  return 0;
}
