// A start of the real level from a save whose every value was tampered with: the game starts,
// says once what it could not read, and plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/storage/SqliteStore.h"

namespace {

using game::Data;

// A save that notes every key the game reads from it, so the test tampers with each value the
// game has, whoever adds it.
class NotingStore final : public platform::PreferenceStore, public platform::RecordStore {
 public:
  // Keys land here only through the reading calls; writes and deletes pass by unnoted. The two
  // sets stay apart because the tampered save is refilled with SetString for one and SaveText for
  // the other.
  std::set<std::string> preferences, records;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override {
    // Noted before the lookup, so a key counts even when the store holds nothing under it and the
    // default is returned.
    preferences.emplace(key);
    return store_.GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, std::int32_t value) override { store_.SetInt(key, value); }
  std::string GetString(std::string_view key, std::string_view defaultValue) override {
    preferences.emplace(key);
    return store_.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override {
    store_.SetString(key, value);
  }
  bool HasKey(std::string_view key) override {
    preferences.emplace(key);
    return store_.HasKey(key);
  }
  void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
  std::optional<std::string> LoadText(std::string_view key) override {
    records.emplace(key);
    return store_.LoadText(key);
  }
  void SaveText(std::string_view key, std::string_view json) override {
    store_.SaveText(key, json);
  }
  platform::StoreProblems& Problems() override { return store_.Problems(); }

 private:
  platform::MemoryStore store_;
};

// A value nested far deeper than any record, then another key.
std::string Deep() {
  return R"({"data": )" + std::string(200000, '[') + std::string(200000, ']') + R"(, "b": 1})";
}

TEST(HostileSaveTest, EveryStoredValueTamperedWithStillStartsTheGame) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text replaces every noted value in turn. The binary case passes its length, 5, because
  // its first byte is zero: built from the bare literal, the string would be empty.
  const Case cases[] = {
      {"nested 200,000 deep", Deep()},
      {"not JSON", "{\"music\": tr"},
      {"the wrong shape", "[1, 2, 3]"},
      {"huge numbers", R"({"status": 1e999, "cost": 99999999999999999999, "language": -1e400})"},
      {"binary bytes", std::string("\x00\xff\xfe{\x01", 5)},
  };
  auto noted = std::make_shared<NotingStore>();
  {
    // The first run only gathers keys: those read while the scene is built or during this step are
    // the ones tampered with below.
    test::MainScene scene{{noted, noted, nullptr}};
    scene.t.Step(2.0);
  }
  // Without this check, a run that noted no keys would leave the saves below untampered.
  ASSERT_TRUE(noted->preferences.contains(Data::coin) && noted->records.contains("Shop1"));
  for (const Case& c : cases) {
    test::SaveDirectory dir;
    std::vector<std::string> problems;
    // The callback writes into `problems`, which is declared before the store and so outlives it,
    // as does the directory.
    auto store = std::make_shared<platform::SqliteStore>(
        dir.path, [&](const platform::ContentError& e) { problems.push_back(e.ToString()); });
    // Keys the game reads with GetInt get text here too, the coin among them.
    for (const std::string& key : noted->preferences) store->SetString(key, c.text);
    for (const std::string& key : noted->records) store->SaveText(key, c.text);
    {
      test::MainScene scene{{store, store, store}};
      ASSERT_TRUE(scene.errors.empty()) << c.what << ": " << scene.Errors();
      scene.t.Step(2.0);
      EXPECT_EQ(game::LocalData::coin, 0) << c.what << ": a wallet that is text reads as empty";
      // The key is held for one step and released for another. From a wallet of 0, one press must
      // leave exactly 1000 in the store, as a number again.
      scene.t.KeyDown(platform::Key::F3);
      scene.t.Step();
      scene.t.KeyUp(platform::Key::F3);
      scene.t.Step();
      EXPECT_EQ(store->GetInt(Data::coin), 1000) << c.what << ": the game plays on and saves";
    }
    // std::unique only drops equal neighbours, so the copy is sorted first: a, b, a becomes a, a,
    // b, and the shortened end gives the repeat away.
    std::vector<std::string> sorted = problems;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end())
        << c.what << ": something was reported twice";
  }
}

}  // namespace
