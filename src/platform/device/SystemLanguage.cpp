/*
 * Turns locale strings into language names and decides whether a list of network interfaces
 * amounts to a connection. A locale loses its charset and modifier, is split into lower-case
 * parts, and its first part is looked up in a table; Chinese is handled apart because its name
 * depends on script or region. The environment variant only chooses which variable to pass on.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/device/Device.h"

namespace platform {
namespace {

struct LanguageName {
  std::string_view code;  // ISO 639-1
  std::string_view name;
};

// Several codes may share a name, as the three Norwegian ones do. Chinese is absent because it is
// settled before the table is searched.
constexpr LanguageName Languages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},  {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},    {"el", "Greek"},
    {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"}, {"id", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sr", "Serbian"},    {"hr", "Croatian"},   {"sk", "Slovak"},    {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
  // "zh_TW.UTF-8@modifier": the charset and modifier say nothing about the language.
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  std::vector<std::string> parts;
  // Splits at '_' or '-', so "zh-Hant-TW" gives zh, hant, tw. The <= lets an empty locale still
  // yield one empty part, which keeps parts[0] valid.
  for (std::size_t start = 0; start <= locale.size();) {
    std::size_t end = locale.find_first_of("_-", start);
    if (end == std::string_view::npos) end = locale.size();
    parts.push_back(Lower(locale.substr(start, end - start)));
    start = end + 1;
  }
  const std::string& language = parts[0];
  if (language == "zh") {
    // The first telling part wins, so a script outranks the region after it: "zh-Hans-HK" is
    // simplified despite the hk.
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      if (p == "hans" || p == "cn" || p == "sg") return "ChineseSimplified";
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "ChineseTraditional";
    }
    return "Chinese";
  }
  for (const LanguageName& l : Languages) {
    if (l.code == language) return std::string(l.name);
  }
  return "Unknown";
}

std::string LanguageNameFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first one with text decides even if its language is
    // unknown: LC_ALL=C hides LANG=en_US.
    if (value && *value) return LanguageNameFromLocale(value);
  }
  return LanguageNameFromLocale("");
}

bool AnyNetworkUp(std::span<const NetworkInterface> interfaces) {
  // One interface must meet all four conditions by itself; an empty list gives false.
  return std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& i) {
    return i.up && i.running && !i.loopback && i.hasAddress;
  });
}

}  // namespace platform
