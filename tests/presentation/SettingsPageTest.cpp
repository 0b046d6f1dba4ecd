// The settings page of the real level, driven as a player drives it: a tap on the HUD's
// settings button, taps on its switches and arrows, frames, and a restart on the same save.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/DragController.h"
#include "core/Config.h"
#include "core/Data.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "presentation/ComfortSettings.h"
#include "presentation/LanguageManager.h"
#include "presentation/ListeningLevel.h"
#include "presentation/SettingsManager.h"

namespace test {
namespace {

using game::Data;
using game::LanguageItem;

// The same prefix that ListeningLevel::TapSetting adds by itself; it is needed here only for
// direct node lookups.
const std::string Rows = "Canvas/SettingPage/Content/Rows/";

class SettingsPageTest : public ::testing::Test {
 protected:
  /// Starts the level on `store` (the system speaking `system`) and opens the page.
  ListeningLevel& Start(const char* system = "English") {
    // The store is the fixture's, so whatever an earlier level saved is what this one loads. The
    // checks here are non-fatal because gtest's fatal ones cannot be used in a function that
    // returns a value.
    level.emplace(store, ListeningLevel::Options{.systemLanguage = system});
    EXPECT_TRUE(level->errors.empty()) << level->Errors();
    level->OpenSettings();
    return *level;
  }
  void Tap(const std::string& row, const std::string& control) {
    level->TapSetting(row + "/" + control);
  }
  [[nodiscard]] bool SwitchOn(const std::string& row, const std::string& control) const {
    return level->Node((Rows + row + "/" + control).c_str())
        .GetComponent<platform::Toggle>()
        ->IsOn();
  }

  // Declared before the level, so it outlives it, and untouched by level.reset(), which is how a
  // test restarts the game on the same save.
  platform::MemoryStore store;
  std::optional<ListeningLevel> level;
};

TEST_F(SettingsPageTest, SwitchesShowTheStoredRecordAndTapsFlipAndStoreIt) {
  store.SetString(Data::Settings, R"({"music":false,"sound":false,"vibration":false})");
  Start();
  EXPECT_FALSE(SwitchOn("Music", "MusicBtn"));
  EXPECT_FALSE(SwitchOn("Sound", "SoundBtn"));
  EXPECT_FALSE(SwitchOn("Vibration", "VibrationBtn"));
  EXPECT_FALSE(level->Node((Rows + "Music/MusicBtn/On").c_str()).ActiveSelf())
      << "an off switch hides its 'on' look";
  // The record is compared as raw text, so the order of its keys and the lack of spaces matter
  // too.
  EXPECT_EQ(store.GetString(Data::Settings), R"({"music":false,"sound":false,"vibration":false})")
      << "showing the record stores nothing";

  // Each row holds the whole record after its tap, so the taps build on one another and cannot be
  // reordered. From all off, sound, music and vibration go on in turn, and the last tap puts music
  // off again.
  const struct {
    const char* row;
    const char* control;
    const char* stored;
  } taps[] = {
      {"Sound", "SoundBtn", R"({"music":false,"sound":true,"vibration":false})"},
      {"Music", "MusicBtn", R"({"music":true,"sound":true,"vibration":false})"},
      {"Vibration", "VibrationBtn", R"({"music":true,"sound":true,"vibration":true})"},
      {"Music", "MusicBtn", R"({"music":false,"sound":true,"vibration":true})"},
  };
  for (const auto& tap : taps) {
    const bool before = SwitchOn(tap.row, tap.control);
    Tap(tap.row, tap.control);
    EXPECT_NE(SwitchOn(tap.row, tap.control), before) << tap.row;
    EXPECT_EQ(store.GetString(Data::Settings), tap.stored) << tap.row;
  }
  // Four taps, one vibration: the final music tap does not vibrate although vibration is on by
  // then.
  EXPECT_EQ(level->device.vibrations, 1) << "switching vibration on is felt at once";

  // The old level must be gone before the next one is built, because its managers are single
  // instances.
  level.reset();  // a restart on the same save
  Start();
  EXPECT_FALSE(SwitchOn("Music", "MusicBtn"));
  EXPECT_TRUE(SwitchOn("Sound", "SoundBtn"));
  EXPECT_TRUE(SwitchOn("Vibration", "VibrationBtn"));
}

TEST_F(SettingsPageTest, TheClickOfTheSoundSwitchStillPlaysAndThenNothingDoes) {
  Start();
  // Without a loopback device Run returns no samples, so the checks for a heard click could not
  // succeed.
  if (!level->Hears()) GTEST_SKIP() << "this OpenAL has no loopback device";
  const float click = ToneOf(game::AudioType::Check);
  Tap("Sound", "SoundBtn");
  // The tap starts the click and this Run renders it. At 0.25 s the tone ends within the 0.3 s
  // span, so nothing is left over to be heard in the check after the next tap.
  EXPECT_TRUE(Heard(level->Run(0.3), click)) << "its own click, played before the flag changes";
  // Any other control that clicks would do; this one leaves the sound flag alone.
  Tap("Joystick", "SideNextBtn");
  EXPECT_FALSE(Heard(level->Run(0.3), click)) << "sound is off now";
  Tap("Sound", "SoundBtn");
  EXPECT_FALSE(Heard(level->Run(0.3), click)) << "on again, silently: the click came first";
  Tap("Joystick", "SideNextBtn");
  // The same button that was silent before clicks again, which proves that the silent tap on the
  // switch did turn sound back on.
  EXPECT_TRUE(Heard(level->Run(0.3), click));
}

// Every label of the level, shown or in a closed panel, as the current language writes it.
void ExpectEveryLabelIn(ListeningLevel& level, const char* language) {
  std::vector<platform::Text*> labels;
  for (std::size_t i = 0; i < level.t.world.RootCount(); ++i)
    level.t.world.Root(i)->CollectInSubtree(labels, /*includeInactive=*/true);
  int closed = 0;
  for (const platform::Text* label : labels) {
    // Labels without a term, such as plain amounts, have no translation to compare with.
    if (label->term.empty()) continue;
    // Counts labels that are hidden themselves or by a parent, so that the last check can show
    // that closed panels were covered.
    closed += !label->GetNode().ActiveInHierarchy();
    EXPECT_EQ(label->text, level.texts.TermIn(label->term, language))
        << label->GetNode().Name() << " (" << label->term << ") in " << language;
  }
  EXPECT_GT(closed, 0) << "labels of closed panels were looked at";
}

TEST_F(SettingsPageTest, LanguageArrowsStepRoundTheThreeAndRelabelEverythingAtOnce) {
  // The stored language is set anew for each case, so the cases do not depend on one another. The
  // third and fourth wrap round the ends: next from ChineseTw gives English, and previous from
  // English gives ChineseTw.
  const struct {
    LanguageItem from;
    const char* arrow;
    LanguageItem to;
  } cases[] = {
      {LanguageItem::English, "NextBtn", LanguageItem::Chinese},
      {LanguageItem::Chinese, "NextBtn", LanguageItem::ChineseTw},
      {LanguageItem::ChineseTw, "NextBtn", LanguageItem::English},
      {LanguageItem::English, "PrevBtn", LanguageItem::ChineseTw},
      {LanguageItem::ChineseTw, "PrevBtn", LanguageItem::Chinese},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(game::LanguageName(c.from)) + " " + c.arrow;
    // The record is marked as set by the player, so the level starts in this language although the
    // system speaks English.
    store.SetString(
        Data::LanguageData,
        R"({"language":)" + std::to_string(static_cast<int>(c.from)) + R"(,"isSetLanguage":true})");
    Start();
    Tap("Language", c.arrow);
    EXPECT_EQ(game::Config::language, c.to) << what;
    EXPECT_EQ(
        store.GetString(Data::LanguageData),
        R"({"language":)" + std::to_string(static_cast<int>(c.to)) + R"(,"isSetLanguage":true})")
        << what;
    ExpectEveryLabelIn(*level, game::LanguageName(c.to).data());
    // Ends the level before the next case rewrites the record, which the following Start then
    // reads.
    level.reset();
  }
}

TEST_F(SettingsPageTest, ASimplifiedChineseSystemSpeaksChineseAndStoresNothingUntilAPick) {
  Start("ChineseSimplified");
  // The device's name for the language differs from the table's: "ChineseSimplified" must be
  // matched to the column "Chinese".
  ExpectEveryLabelIn(*level, "Chinese");
  EXPECT_EQ(
      level->Node((Rows + "Language/LanguageText").c_str()).GetComponent<platform::Text>()->text,
      "简体中文");
  level->Run(2.0);
  // A language taken from the system is not saved, so the player's record appears only after a
  // pick.
  EXPECT_FALSE(store.HasKey(Data::LanguageData));
  Tap("Language", "NextBtn");
  // The step starts from the language in use, Chinese, and lands on ChineseTw, stored as 2.
  EXPECT_EQ(store.GetString(Data::LanguageData), R"({"language":2,"isSetLanguage":true})");
}

TEST_F(SettingsPageTest, TheJoystickRestsOnTheChosenSideAndComesBackThereAfterATouch) {
  Start();
  // The knob and its base are references into the current level and must not be used after
  // level.reset(). The middle position and the side offset are copies, so they can still be
  // compared after the restart.
  const auto& knob =
      *level->Node("Canvas/Joystick/RemoteBg/Core").GetComponent<game::DragController>();
  const platform::Node& base = level->Node("Canvas/Joystick/RemoteBg");
  const glm::vec2 middle = knob.moveBackPos;
  const float side = game::ComfortSettings::SideOffset;  // a canvas unit is a pixel here
  // Next goes from centred to left, right and back to centred, and previous from there wraps to
  // right. The stored number follows the side, not the order of taps: centred 0, left 1, right 2.
  const struct {
    const char* arrow;
    float x;
    const char* shown;
    int stored;
  } taps[] = {
      {"SideNextBtn", middle.x - side, "Left-handed", 1},
      {"SideNextBtn", middle.x + side, "Right-handed", 2},
      {"SideNextBtn", middle.x, "Centred", 0},
      {"SidePrevBtn", middle.x + side, "Right-handed", 2},
  };
  for (const auto& tap : taps) {
    Tap("Joystick", tap.arrow);
    EXPECT_FLOAT_EQ(knob.moveBackPos.x, tap.x) << tap.shown;
    EXPECT_FLOAT_EQ(knob.moveBackPos.y, middle.y) << tap.shown;
    // Tap runs a single frame, so the base must already have moved to the new resting place by
    // then.
    EXPECT_EQ(glm::vec2(base.Position()), knob.moveBackPos) << tap.shown << ": the base is there";
    EXPECT_EQ(
        level->Node((Rows + "Joystick/SideText").c_str()).GetComponent<platform::Text>()->text,
        tap.shown);
    EXPECT_EQ(store.GetString(Data::Comfort),
              R"({"joystickSide":)" + std::to_string(tap.stored) + R"(,"largeText":false})");
  }

  // The page is closed and given half a second before the walk starts on the joystick.
  level->Tap("Canvas/SettingPage/Content/CloseBtn");
  level->Run(0.5);
  level->t.PointerDown(300, 600);  // a walk from the left of the screen
  level->t.PointerMove(300, 700);
  level->Run(0.5);
  EXPECT_NE(glm::vec2(base.Position()), knob.moveBackPos) << "the base follows the finger";
  level->t.PointerUp(300, 700);
  level->Run(0.1);
  // The resting place is the side chosen last, right-handed, not the middle where the joystick
  // began.
  EXPECT_FLOAT_EQ(base.Position().x, middle.x + side) << "and rests on the right again";

  level.reset();
  Start();
  // Looked up again, because the earlier knob belonged to the level that was just destroyed.
  EXPECT_FLOAT_EQ(level->Node("Canvas/Joystick/RemoteBg/Core")
                      .GetComponent<game::DragController>()
                      ->moveBackPos.x,
                  middle.x + side)
      << "the side outlives a restart";
}

TEST_F(SettingsPageTest, LargeTextDrawsEveryLabelLargerAcrossARestart) {
  Start();
  // The UI system belongs to the level's world, so the pointer is fetched again after the restart
  // below.
  const auto* ui = level->t.world.GetSystem<platform::UiSystem>();
  EXPECT_EQ(ui->TextScale(), 1.0f);
  Tap("LargeText", "LargeTextBtn");
  EXPECT_EQ(ui->TextScale(), game::ComfortSettings::LargeTextScale);
  EXPECT_EQ(store.GetString(Data::Comfort), R"({"joystickSide":0,"largeText":true})");
  // The fallback "none" comes back only when the key is absent, so the comfort tap wrote nothing
  // to the settings record.
  EXPECT_EQ(store.GetString(Data::Settings, "none"), "none") << "the settings record keeps its own";

  level.reset();
  Start();
  ui = level->t.world.GetSystem<platform::UiSystem>();
  EXPECT_EQ(ui->TextScale(), game::ComfortSettings::LargeTextScale);
  EXPECT_TRUE(SwitchOn("LargeText", "LargeTextBtn"));
  // Switching off after a restart shows that the loaded flag drives the switch: the tap flips it
  // to off and the scale returns to 1.
  Tap("LargeText", "LargeTextBtn");
  EXPECT_EQ(ui->TextScale(), 1.0f);
}

}  // namespace
}  // namespace test
