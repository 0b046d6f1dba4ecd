// What the settings and language managers read from the save, and what they leave in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Data.h"
#include "platform/audio/AudioSource.h"
#include "presentation/AudioManager.h"
#include "presentation/LanguageManager.h"
#include "presentation/ListeningLevel.h"
#include "presentation/SettingsManager.h"

namespace test {
namespace {

using game::Data;
using game::LanguageItem;

// Looks the manager up on each call, so after a second level is built the same call reads that
// level's settings instead of those of the level already destroyed. A level must be running when
// it is called.
game::SettingsData& Settings() { return game::SettingsManager::Instance()->settingsData; }
game::LanguageInfo& Language() { return game::LanguageManager::Instance()->languageInfo; }

TEST(SettingsRecordsTest, AllSwitchesStoredOffAreReadBackOff) {
  platform::MemoryStore store;
  store.SetString(Data::Settings, R"({"music":false,"sound":false,"vibration":false})");
  ListeningLevel level(store);
  ASSERT_TRUE(level.errors.empty()) << level.Errors();
  EXPECT_FALSE(Settings().music);
  EXPECT_FALSE(Settings().sound);
  EXPECT_FALSE(Settings().vibration);
  EXPECT_FALSE(game::AudioManager::Instance()->background->IsPlaying()) << "no music at start";
}

TEST(SettingsRecordsTest, SwitchesAndThePickedLanguageSurviveARestart) {
  // The store stands outside the inner block, so it outlives the first level. The end of that
  // block is the restart, and the second level has nothing but this store to learn the choices
  // from.
  platform::MemoryStore store;
  {
    ListeningLevel level(store);
    ASSERT_TRUE(level.errors.empty()) << level.Errors();
    level.OpenSettings();
    level.TapSetting("Vibration/VibrationBtn");
    level.TapSetting("Music/MusicBtn");
    // One step on from the starting language lands on Chinese. Sound is the one switch not tapped,
    // so the check that it is still true catches a save that turns everything off.
    level.TapSetting("Language/NextBtn");
  }
  ListeningLevel level(store);
  EXPECT_TRUE(Settings().sound);
  EXPECT_FALSE(Settings().music);
  EXPECT_FALSE(Settings().vibration);
  EXPECT_EQ(game::Config::language, LanguageItem::Chinese);
  EXPECT_EQ(level.texts.CurrentLanguage(), "Chinese");
}

// Each case runs two levels over one store. The first shows which values replace the bad records,
// the second reads the same records again, so that a repeated report would show up in the count.
TEST(SettingsRecordsTest, BadRecordsGiveTheDefaultsReportedOnceAndKeepTheRest) {
  // The system speaks traditional Chinese: a language record that cannot be read leaves the
  // choice to it, as if nothing were stored.
  const struct {
    const char* what;
    const char* settings;
    const char* language;
    // An empty initializer takes the defaults of SettingsData itself. The last case spells its
    // values out because only its unreadable sound field falls back, to true, while the two good
    // fields stay false.
    game::SettingsData expected;
    const char* shown;
  } cases[] = {
      {"not JSON", "{music: off", "English!", {}, "Chinese (Taiwan)"},
      {"not objects", "[false, false, false]", "2", {}, "Chinese (Taiwan)"},
      {"wrong types",
       R"({"music":"no","sound":0,"vibration":null})",
       R"({"language":"Chinese","isSetLanguage":"yes"})",
       {},
       "Chinese (Taiwan)"},
      {"one bad field among good ones",
       R"({"music":false,"sound":"off","vibration":false})",
       R"({"language":9,"isSetLanguage":true})",
       {false, true, false},
       "English"},
  };
  for (const auto& c : cases) {
    // Declared before the store because the store's handler appends to it by reference, so the
    // list has to live at least as long.
    std::vector<std::string> reports;
    platform::MemoryStore store(
        [&](const platform::ContentError& e) { reports.push_back(e.ToString()); });
    store.SetString(Data::Settings, c.settings);
    store.SetString(Data::LanguageData, c.language);
    // A value next to the two bad records, which shows at the end that reading them did not reset
    // or rewrite the rest.
    store.SetInt(Data::coin, 250);
    {
      ListeningLevel level(store, {.systemLanguage = "ChineseTraditional"});
      ASSERT_TRUE(level.errors.empty()) << level.Errors();
      EXPECT_EQ(Settings().music, c.expected.music) << c.what;
      EXPECT_EQ(Settings().sound, c.expected.sound) << c.what;
      EXPECT_EQ(Settings().vibration, c.expected.vibration) << c.what;
      // In the last case the flag isSetLanguage is readable and true, so the system's traditional
      // Chinese is not consulted, and the unusable number 9 gives English.
      EXPECT_EQ(level.texts.CurrentLanguage(), c.shown) << c.what;
      level.Run(1.0);
    }
    ListeningLevel again(store);
    ASSERT_EQ(reports.size(), 2u) << c.what << ": one report per record, however often read";
    for (const char* key : {Data::Settings, Data::LanguageData}) {
      // A report begins with the key of its record. Together with the count of exactly two,
      // finding both keys means one report for each record.
      EXPECT_TRUE(std::any_of(reports.begin(), reports.end(),
                              [&](const std::string& r) { return r.starts_with(key); }))
          << c.what << ": nothing said about " << key;
    }
    EXPECT_EQ(store.GetInt(Data::coin), 250) << c.what << ": the rest of the save is untouched";
  }
}

// The first part runs over empty stores, where the system language decides and a language outside
// the three known ones ends up as English. The second part stores a pick that differs from the
// system language, so the text shown tells which of the two won.
TEST(SettingsRecordsTest, TheSystemLanguageRulesUntilThePlayerPicksAndIsNeverStored) {
  const struct {
    const char* system;
    LanguageItem shown;
  } cases[] = {
      {"ChineseSimplified", LanguageItem::Chinese},
      {"Chinese", LanguageItem::Chinese},
      {"ChineseTraditional", LanguageItem::ChineseTw},
      {"English", LanguageItem::English},
      {"Japanese", LanguageItem::English},
      {"Unknown", LanguageItem::English},
  };
  for (const auto& c : cases) {
    platform::MemoryStore store;
    ListeningLevel level(store, {.systemLanguage = c.system});
    ASSERT_TRUE(level.errors.empty()) << level.Errors();
    EXPECT_EQ(game::Config::language, c.shown) << c.system;
    EXPECT_EQ(level.texts.CurrentLanguage(), game::LanguageName(c.shown)) << c.system;
    EXPECT_FALSE(Language().isSetLanguage) << c.system;
    EXPECT_FALSE(store.HasKey(Data::LanguageData)) << c.system << ": reading stores nothing";
  }

  platform::MemoryStore store;
  store.SetString(Data::LanguageData, R"({"language":2,"isSetLanguage":true})");
  ListeningLevel level(store, {.systemLanguage = "ChineseSimplified"});
  EXPECT_EQ(level.texts.CurrentLanguage(), "Chinese (Taiwan)") << "the player's pick rules";
}

// Stored is 1, the run asks for ChineseTw, which is 2. The tap on Next must step from 2 and wrap
// round to 0, English; a step from the stored 1 would give 2 instead. Until that tap the stored
// text has to stay exactly as it was.
TEST(SettingsRecordsTest, TheRunsLanguageIsShownButNotStoredUntilThePlayerPicks) {
  platform::MemoryStore store;
  store.SetString(Data::LanguageData, R"({"language":1,"isSetLanguage":true})");
  {
    ListeningLevel level(store, {.runLanguage = LanguageItem::ChineseTw});
    ASSERT_TRUE(level.errors.empty()) << level.Errors();
    EXPECT_EQ(level.texts.CurrentLanguage(), "Chinese (Taiwan)");
    EXPECT_EQ(store.GetString(Data::LanguageData), R"({"language":1,"isSetLanguage":true})");
    level.OpenSettings();
    level.TapSetting("Language/NextBtn");  // from the run's language
    EXPECT_EQ(level.texts.CurrentLanguage(), "English");
    EXPECT_EQ(store.GetString(Data::LanguageData), R"({"language":0,"isSetLanguage":true})");
  }
  ListeningLevel level(store);
  EXPECT_EQ(level.texts.CurrentLanguage(), "English") << "the pick outlives the run";
}

TEST(SettingsRecordsTest, TheLanguageManagerOfTheLoadingSceneIsTheOneMainKeeps) {
  platform::MemoryStore store;
  ListeningLevel level(store, {.systemLanguage = "ChineseSimplified", .scene = "Loading"});
  ASSERT_TRUE(level.errors.empty()) << level.Errors();
  // Taken before the scene changes, so that the later comparison proves it is the same object and
  // not an equal one made by Main.
  game::LanguageManager* kept = game::LanguageManager::Instance();
  ASSERT_TRUE(kept);
  EXPECT_EQ(level.texts.CurrentLanguage(), "Chinese") << "the loading scene already speaks it";
  ASSERT_TRUE(level.t.StepUntil([&] { return level.t.world.ActiveSceneName() == "Main"; }, 10.0));
  // A few more frames after Main becomes active give its own copy the time to remove itself before
  // the roots are counted.
  level.Run(0.1);
  EXPECT_EQ(game::LanguageManager::Instance(), kept);
  int managers = 0;
  for (std::size_t i = 0; i < level.t.world.RootCount(); ++i)
    managers += level.t.world.Root(i)->GetComponent<game::LanguageManager>() != nullptr;
  EXPECT_EQ(managers, 1) << "Main's own copy is gone";
}

}  // namespace
}  // namespace test
