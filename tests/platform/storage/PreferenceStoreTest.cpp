/*
 * Checks the contract of the preference and record interfaces against two backends, one in memory
 * and one on SQLite. The fixture builds the backend named by the test parameter and hands the
 * tests two interface pointers into that one object, so a test can write through one and look
 * through the other. Each test starts with an empty store, in a directory of its own for SQLite.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "SaveDirectory.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/SqliteStore.h"

namespace {

// Every backend keeps the same promises; each test runs on each of them.
class PreferenceStoreTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "Sqlite") {
      auto sqlite = std::make_unique<platform::SqliteStore>(dir_.path, nullptr);
      // A SqliteStore that cannot write to its directory carries on in memory, and would pass
      // these tests without touching a database.
      ASSERT_TRUE(sqlite->IsPersistent());
      preferences = sqlite.get();
      records = sqlite.get();
      store_ = std::move(sqlite);
    } else {
      auto memory = std::make_unique<platform::MemoryStore>(nullptr);
      preferences = memory.get();
      records = memory.get();
      store_ = std::move(memory);
    }
  }

  platform::PreferenceStore* preferences = nullptr;
  platform::RecordStore* records = nullptr;

 private:
  test::SaveDirectory dir_;
  // Owns the store whatever its type: a shared_ptr to void remembers the concrete class's deleter.
  // Declared after dir_, so the store is destroyed before its directory is removed.
  std::shared_ptr<void> store_;
};

TEST_P(PreferenceStoreTest, IntegersAndTextsRoundTrip) {
  auto& p = *preferences;
  for (std::int32_t value : {0, 1, -1, INT_MIN, INT_MAX}) {
    p.SetInt("Coin", value);
    EXPECT_EQ(p.GetInt("Coin", 7), value);
  }
  // The explicit length of 10 keeps the zero byte and what follows it; a plain literal would end
  // after three characters.
  const std::string texts[] = {"",
                               "20261222",
                               "拿铁 and 珍珠奶茶",
                               std::string("nul\0inside", 10),
                               R"({"music":true,"sound":false})",
                               std::string(100000, 'x')};
  for (const std::string& text : texts) {
    p.SetString("SignIn", text);
    EXPECT_EQ(p.GetString("SignIn", "default"), text);
  }
}

TEST_P(PreferenceStoreTest, MissingKeysAndValuesOfTheOtherKindYieldTheDefault) {
  auto& p = *preferences;
  EXPECT_EQ(p.GetInt("Magnet", 3), 3);
  EXPECT_EQ(p.GetString("Settings", "{}"), "{}");
  EXPECT_FALSE(p.HasKey("Magnet"));

  p.SetString("Coin", "123");
  EXPECT_EQ(p.GetInt("Coin", -5), -5) << "a text is not read as a number";
  p.SetInt("Settings", 1);
  EXPECT_EQ(p.GetString("Settings", "dflt"), "dflt") << "a number is not read as a text";
  EXPECT_TRUE(p.HasKey("Coin"));
  EXPECT_TRUE(p.HasKey("Settings"));
}

TEST_P(PreferenceStoreTest, DeleteKeyForgetsOnlyThatKey) {
  auto& p = *preferences;
  p.SetInt("GameInit", 1);
  p.SetInt("Magnet", 2);
  p.DeleteKey("GameInit");
  p.DeleteKey("NeverSet");
  EXPECT_FALSE(p.HasKey("GameInit"));
  EXPECT_EQ(p.GetInt("GameInit", 0), 0);
  EXPECT_EQ(p.GetInt("Magnet", 0), 2);
}

TEST_P(PreferenceStoreTest, RecordsAreKeptApartFromPreferences) {
  auto& r = *records;
  EXPECT_FALSE(r.LoadText("Shop1").has_value());
  r.SaveText("Shop1", R"({"Area1":{"status":2}})");
  r.SaveText("Shop1", R"({"Area1":{"status":1}})");
  EXPECT_EQ(r.LoadText("Shop1"), R"({"Area1":{"status":1}})");
  // Neither side may see the other's key, checked first from the record and then from the
  // preference.
  EXPECT_FALSE(preferences->HasKey("Shop1"));
  preferences->SetString("Shop2", "preference");
  EXPECT_FALSE(r.LoadText("Shop2").has_value());
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, testing::Values("Memory", "Sqlite"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
