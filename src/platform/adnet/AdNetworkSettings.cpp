/*
 * Turns the JSON config and the `--ads` text into values of an AdNetworkSettings that already
 * holds usable ones. Both paths check numbers against the same three ranges and look up network
 * names through the same function, but they fail differently: the config reader keeps the old
 * value, records an error and carries on, while the flag parser stops at its first bad item. Each
 * writes a field only after its value has passed the check.
 */
#include "platform/adnet/AdNetworkSettings.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

// The upper end always belongs to the range; only the lower end can be left out.
struct Range {
  float low;
  float high;
  bool lowIncluded;

  // Both comparisons are written so that NaN fails them; the flag parser relies on this to refuse
  // text that is not a number.
  [[nodiscard]] bool Holds(float v) const {  // false for NaN
    return (lowIncluded ? v >= low : v > low) && v <= high;
  }
};

constexpr Range FillRange{0.0f, 1.0f, true};
constexpr Range LatencyRange{0.0f, 60.0f, true};
// Zero is left out: a length of 0 is refused, while 0.5 and 120 are accepted.
constexpr Range LengthRange{0.0f, 120.0f, false};

// Keeps a view of the file name and a reference to the error list, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view file, std::vector<ContentError>& errors) : file_(file), errors_(errors) {}

  void Number(const Json& object, const char* key, const Range& range, float& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    // The type test has to come first, because get<float> throws on a text or an object.
    if (!it->is_number() || !range.Holds(it->get<float>()))
      return Fail(key, "must be a number in " + Describe(range));
    out = it->get<float>();
  }

  void Text(const Json& object, const std::string& key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string() || it->get<std::string>().empty())
      return Fail(key, "must be a text that is not empty");
    out = it->get<std::string>();
  }

  // A bad identifier is reported under its full path, such as `units.test.banner`, and the loop
  // goes on to the other formats.
  void Units(const Json& units, const char* key, AdUnitIds& out) {
    const auto it = units.find(key);
    if (it == units.end()) return;
    if (!it->is_object()) return Fail(std::string("units.") + key, "must be an object");
    const std::string prefix = std::string("units.") + key + ".";
    for (auto [name, field] :
         {std::pair{"rewarded", &out.rewarded}, std::pair{"interstitial", &out.interstitial},
          std::pair{"banner", &out.banner}}) {
      const auto value = it->find(name);
      if (value == it->end()) continue;
      if (!value->is_string() || value->get<std::string>().empty()) {
        Fail(prefix + name, "must be a text that is not empty");
        continue;
      }
      *field = value->get<std::string>();
    }
  }

  void Fail(const std::string& key, const std::string& message) {
    errors_.push_back({std::string(file_), "", key, message + "; the default is kept"});
  }

  // Writes the range in interval notation for messages: the length range reads "(0, 120]".
  static std::string Describe(const Range& r) {
    return std::string(r.lowIncluded ? "[" : "(") + Short(r.low) + ", " + Short(r.high) + "]";
  }

 private:
  // Drops the fraction, so only whole bounds print exactly; a bound of 0.5 would read 0.
  static std::string Short(float v) { return std::to_string(static_cast<int>(v)); }

  std::string_view file_;
  std::vector<ContentError>& errors_;
};

// An unknown name leaves `out` untouched, which is how callers keep the previous network.
bool NetworkFromName(std::string_view name, AdNetworkKind& out) {
  if (name == "simulated") {
    out = AdNetworkKind::Simulated;
  } else if (name == "none") {
    out = AdNetworkKind::NeverFill;
  } else {
    return false;
  }
  return true;
}

// A whole item of text as a number; NaN when it is not one.
float ParseNumber(std::string_view text) {
  // strtof needs a terminated string, and a view into a longer text does not provide one.
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // The number must use up the whole copy: "0.5x" stops at the x and gives NaN, as does an empty
  // text.
  return !copy.empty() && end == copy.c_str() + copy.size()
             ? value
             : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

std::vector<ContentError> ReadAdNetworkSettings(std::string_view json, std::string_view file,
                                                AdNetworkSettings& settings) {
  std::vector<ContentError> errors;
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    errors.push_back({std::string(file), "", "", "is not a JSON object; the defaults are used"});
    return errors;
  }
  Reader reader(file, errors);
  if (const auto it = root.find("network"); it != root.end()) {
    if (!it->is_string() || !NetworkFromName(it->get<std::string>(), settings.network))
      reader.Fail("network", "must be \"simulated\" or \"none\"");
  }
  reader.Number(root, "fillRate", FillRange, settings.fillRate);
  reader.Number(root, "latency", LatencyRange, settings.latency);
  reader.Number(root, "adLength", LengthRange, settings.adLength);
  if (const auto it = root.find("units"); it != root.end()) {
    if (it->is_object()) {
      reader.Units(*it, "release", settings.release);
      reader.Units(*it, "test", settings.test);
    } else {
      reader.Fail("units", "must be an object");
    }
  }
  return errors;
}

bool ApplyAdNetworkFlag(std::string_view text, AdNetworkSettings& settings, std::string* error) {
  const auto fail = [&](std::string_view item, const std::string& why) {
    if (error) *error = "'" + std::string(item) + "' " + why;
    return false;
  };
  struct Setting {
    std::string_view key;
    Range range;
    float AdNetworkSettings::*field;
  };
  const Setting known[] = {{"fill", FillRange, &AdNetworkSettings::fillRate},
                           {"latency", LatencyRange, &AdNetworkSettings::latency},
                           {"length", LengthRange, &AdNetworkSettings::adLength}};
  std::size_t begin = 0;
  // With `<=`, the end of the text still counts as an item: "fill=1," has size 7, so a second pass
  // starts at 7, finds an empty item and refuses it. Without a trailing comma, `begin` ends at
  // size + 1 and the loop stops.
  while (begin <= text.size()) {
    std::size_t end = text.find(',', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(begin, end - begin);
    begin = end + 1;
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      if (!NetworkFromName(item, settings.network))
        return fail(item, "is not a network (simulated, none) nor key=value");
      continue;
    }
    const std::string_view key = item.substr(0, equals);
    const Setting* setting = nullptr;
    for (const Setting& s : known)
      if (s.key == key) setting = &s;
    if (!setting) return fail(item, "has an unknown key (fill, latency, length)");
    const float value = ParseNumber(item.substr(equals + 1));
    if (!setting->range.Holds(value))
      return fail(item, "needs a number in " + Reader::Describe(setting->range));
    // Items apply from left to right, so "fill=0.2,fill=0.5" leaves 0.5.
    settings.*(setting->field) = value;
  }
  return true;
}

}  // namespace platform
