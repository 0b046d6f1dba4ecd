// The browser's save against localStorage (the page's, or local-storage.js under node): what a
// later session reads back, kinds, damaged values, and a full storage. Prints PASS or FAIL per
// case; the exit code is the number of failures.

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/storage/JsonRecord.h"
#include "platform/storage/WebStore.h"

namespace {

using platform::WebStore;

int failures = 0;

void Check(const char* name, bool ok, const std::string& detail = {}) {
  std::printf("%s web store: %s%s%s\n", ok ? "PASS" : "FAIL", name, ok ? "" : ": ",
              ok ? "" : detail.c_str());
  if (!ok) ++failures;
}

// clang-format off
EM_JS(void, set_raw, (const char* key, const char* value), {
  localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});
EM_JS(void, set_quota, (int chars), { Module.setStorageQuota(chars); });
// clang-format on

struct Shop {
  int level = 1;
  std::vector<int> pads;
  static constexpr auto Fields() {
    return std::tuple{platform::Field("level", &Shop::level), platform::Field("pads", &Shop::pads)};
  }
};

}  // namespace

int main() {
  {
    WebStore first("cortado/");
    first.SetInt("Coin", 250);
    first.SetString("Language", "ChineseTraditional");
    first.SetString("Note", "");  // an empty text is still a value
    platform::SaveRecord(first, "Shop", Shop{3, {1, 4, 9}});
    WebStore later("cortado/");  // the next session, after a reload
    Check("values outlive the store that set them",
          later.GetInt("Coin") == 250 && later.GetString("Language") == "ChineseTraditional" &&
              later.HasKey("Note") && later.GetString("Note", "x").empty());
    const Shop shop = platform::LoadRecord(later, "Shop", Shop{});
    Check("records outlive the store too",
          shop.level == 3 && shop.pads == std::vector<int>{1, 4, 9});
    Check("a value of the other kind reads as the default",
          later.GetString("Coin", "none") == "none" && later.GetInt("Language", -1) == -1);
    later.DeleteKey("Coin");
    Check("a deleted key is gone for the next session too",
          !WebStore("cortado/").HasKey("Coin") && WebStore("cortado/").GetInt("Coin", 7) == 7);
    Check("stores with other prefixes do not see each other",
          !WebStore("other/").HasKey("Language") && !WebStore("other/").LoadText("Shop"));
  }
  {
    // Edited by hand or by an older build: bad numbers read as the default, reported once.
    set_raw("damaged/pref/Coin", "i:12x");
    set_raw("damaged/pref/Big", "i:99999999999");
    WebStore store("damaged/");
    std::vector<std::string> seen;
    store.Problems().SetSink(
        [&seen](const platform::ContentError& e) { seen.push_back(e.ToString()); });
    const bool defaults =
        store.GetInt("Coin", 5) == 5 && store.GetInt("Coin", 5) == 5 && store.GetInt("Big", 6) == 6;
    Check("damaged numbers read as the default and are reported once each",
          defaults && seen.size() == 2, std::to_string(seen.size()) + " reports");
  }
  {
    // A full storage: the run keeps its values, one report, and later writes that fit succeed.
    WebStore store("full/");
    std::vector<std::string> seen;
    store.Problems().SetSink(
        [&seen](const platform::ContentError& e) { seen.push_back(e.ToString()); });
    set_quota(0);
    store.SetInt("Coin", 40);
    store.SetInt("Coin", 41);
    platform::SaveRecord(store, "Shop", Shop{2, {}});
    const bool kept =
        store.GetInt("Coin") == 41 && platform::LoadRecord(store, "Shop", Shop{}).level == 2;
    Check("a refused write keeps the value for this run, reported once", kept && seen.size() == 1,
          std::to_string(seen.size()) + " reports");
    set_quota(1 << 30);
    store.SetInt("Coin", 42);
    Check("once there is room again the value is stored for the next session",
          WebStore("full/").GetInt("Coin") == 42);
  }
  return failures;
}
