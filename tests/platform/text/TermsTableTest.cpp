// The shipped term table: every key the game looks up, in every language it speaks.

#include <gtest/gtest.h>

#include <cctype>

#include "platform/scene/SceneFiles.h"
#include "platform/text/Localization.h"

namespace {

// Each term the game shows, with the number of values it puts into the text.
struct GameTerm {
  const char* key;
  // Counts occurrences, so a text that used {0} twice would need 2 here.
  int values;
};

// Must agree with the table's keys in both directions: a key without text fails the first test
// below, and a table key missing here fails the second. Add or remove a term in both places.
constexpr GameTerm GameTerms[] = {
    {"App_Name", 0},
    {"loading/logo", 0},
    {"ad/title", 0},
    {"btn/get", 0},
    {"btn/receive", 0},
    {"btn/reissue", 0},
    {"btn/skip", 0},
    {"btn/undone", 0},
    {"event/title/DoubleTime", 0},
    {"event/describe/DoubleTime", 0},
    {"language/title", 0},
    {"language/content", 0},
    {"mission/title", 0},
    {"mission/countdown", 1},
    {"mission/content/Money", 1},
    {"mission/content/Serve", 1},
    {"mission/content/Unlock", 1},
    {"mission/content/RandomEvent", 1},
    {"mission/content/Last", 1},
    {"setting/title", 0},
    {"setting/music", 0},
    {"setting/sound", 0},
    {"setting/vibration", 0},
    {"setting/joystick", 0},
    {"setting/joystick/Middle", 0},
    {"setting/joystick/Left", 0},
    {"setting/joystick/Right", 0},
    {"setting/largeText", 0},
    {"signIn/title", 0},
    {"signIn/day", 1},
    {"signIn/tip", 0},
    {"staff/title/waiter", 0},
    {"staff/title/upgrade", 0},
    {"staff/name/waiter", 0},
    {"staff/name/cashier", 0},
    {"staff/name/tray", 0},
    {"staff/name/balanceCar", 0},
    {"staff/describe/balanceCar", 0},
    {"staff/tab/staff", 0},
    {"staff/tab/upgrade", 0},
    {"staff/name/manager", 0},
    {"staff/name/boost", 0},
    {"staff/describe/waiter", 0},
    {"staff/describe/cashier", 0},
    {"staff/describe/manager", 0},
    {"staff/describe/tray", 0},
    {"staff/describe/boost", 0},
    {"staff/done", 0},
    {"hud/mission", 0},
    {"hud/signIn", 0},
    {"hud/setting", 0},
    {"hud/magnet", 0},
    {"magnet/title", 0},
    {"magnet/describe", 0},
};

// Order counts, because the list is compared element by element with Languages().
constexpr const char* GameLanguages[] = {"English", "Chinese", "Chinese (Taiwan)"};

// Reads the table once for the whole suite. The members are static because GoogleTest builds a new
// fixture object for each test; the tests only read them, so their order does not matter.
class TermsTable : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    texts_ = new platform::Localization;
    platform::ContentError error;
    // The result is kept instead of asserted here, and each test checks it first and prints the
    // stored error.
    loaded_ = texts_->LoadFile(platform::FindAssetRoot() + "/localization/terms.csv", &error);
    error_ = error.ToString();
  }
  static void TearDownTestSuite() { delete texts_; }

  static platform::Localization* texts_;
  static bool loaded_;
  static std::string error_;
};

platform::Localization* TermsTable::texts_ = nullptr;
bool TermsTable::loaded_ = false;
std::string TermsTable::error_;

// How many "{0}", "{12}"... the text holds.
int Placeholders(const std::string& text) {
  int count = 0;
  // The search resumes one character after the last brace, so in "{{0}" the first brace fails and
  // the second still counts, giving 1.
  for (std::size_t open = text.find('{'); open != std::string::npos;
       open = text.find('{', open + 1)) {
    // Ends up on the first character that is not a digit. The cast is needed because bytes of
    // Chinese text can be negative as char, which isdigit does not accept.
    std::size_t end = open + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // For "{12}" with open at 0, end stops at 3 on the closing brace and the text counts. "{}"
    // fails for want of a digit, and "{1" fails the bounds check before text[end] is read.
    if (end > open + 1 && end < text.size() && text[end] == '}') ++count;
  }
  return count;
}

TEST_F(TermsTable, EveryGameTermIsWrittenInEveryLanguageWithItsPlaceholders) {
  ASSERT_TRUE(loaded_) << error_;
  EXPECT_EQ(texts_->Languages(),
            std::vector<std::string>(std::begin(GameLanguages), std::end(GameLanguages)));
  for (const GameTerm& term : GameTerms) {
    for (const char* language : GameLanguages) {
      // Uses TermIn() because Term() would cover a missing translation with the English text.
      const std::string text = texts_->TermIn(term.key, language);
      EXPECT_FALSE(text.empty()) << term.key << " has no " << language << " text";
      EXPECT_EQ(Placeholders(text), term.values)
          << term.key << " in " << language << ": \"" << text << '"';
      // The count alone would accept "{1}", so a term with one value must also hold exactly "{0}".
      if (term.values == 1) {
        EXPECT_NE(text.find("{0}"), std::string::npos) << term.key << " in " << language;
      }
    }
  }
}

TEST_F(TermsTable, HoldsNoTermTheGameNeverShows) {
  ASSERT_TRUE(loaded_) << error_;
  for (const std::string& key : texts_->Keys()) {
    // Compares the characters, not the pointers, since key is a std::string.
    const bool used = std::any_of(std::begin(GameTerms), std::end(GameTerms),
                                  [&](const GameTerm& t) { return key == t.key; });
    EXPECT_TRUE(used) << key << " is in the table but not in the game's list";
  }
}

}  // namespace
