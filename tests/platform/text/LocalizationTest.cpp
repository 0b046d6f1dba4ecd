/*
 * Checks the CSV parser on its own, then the term table that is loaded from CSV text. The parser
 * tests compare whole results, or the exact error with its line number. The table tests load one
 * small shared text whose gaps drive the fallback from the current language to English to the key,
 * and then follow what a language change, a reload and a refused load do to that state. Each test
 * builds its own table object, so no language or listener carries over.
 */
#include <gtest/gtest.h>

#include "platform/text/Csv.h"
#include "platform/text/Localization.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, QuotedFieldsHoldCommasLineBreaksAndQuotes) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
  };
  // A final line break ends the last row without opening an empty one. Two commas make three empty
  // fields, a line holding just a pair of quotes makes a row of one empty field, and empty text
  // makes no rows.
  const Case cases[] = {
      {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"no last line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"byte-order mark", "\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}},
      {"comma in quotes", "k,\"one, two\"\n", {{"k", "one, two"}}},
      {"line break in quotes", "k,\"one\ntwo\"\nk2,x\n", {{"k", "one\ntwo"}, {"k2", "x"}}},
      {"doubled quote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
      {"empty fields", ",,\n\"\"\n", {{"", "", ""}, {""}}},
      {"quote inside a plain field", "k,5\" tray\n", {{"k", "5\" tray"}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto rows = platform::ParseCsv(c.text, &error);
    // Must stop the test on failure, because the next check dereferences rows.
    ASSERT_TRUE(rows.has_value()) << c.what << ": " << error;
    EXPECT_EQ(*rows, c.rows) << c.what;
  }
}

TEST(Csv, AnUnclosedQuoteOrTextAfterAClosingQuoteIsRefusedWithItsLine) {
  std::string error;
  EXPECT_FALSE(platform::ParseCsv("a,b\nk,\"never\nclosed\n", &error).has_value());
  EXPECT_EQ(error, "line 2: a quoted field is not closed");
  EXPECT_FALSE(platform::ParseCsv("a\nb\n\"x\"y,z\n", &error).has_value());
  EXPECT_EQ(error, "line 3: text after the closing quote of a field");
}

// The gaps matter: mission/title lacks its last language, empty/everywhere has no text at all, and
// short/row stops after the first of its three languages.
constexpr const char* Table =
    "Key,English,Chinese,Chinese (Taiwan)\n"
    "setting/music,Music,音乐,音樂\n"
    "mission/title,Daily Missions,每日任务,\n"
    "only/english,Only English,,\n"
    "empty/everywhere,,,\n"
    "short/row,Short\n";

TEST(Localization, TermsFallBackToEnglishThenToTheKey) {
  platform::Localization texts;
  platform::ContentError error;
  ASSERT_TRUE(texts.LoadCsv(Table, "terms.csv", &error)) << error.ToString();
  EXPECT_EQ(texts.Languages(),
            (std::vector<std::string>{"English", "Chinese", "Chinese (Taiwan)"}));
  EXPECT_EQ(texts.CurrentLanguage(), "English");
  EXPECT_EQ(texts.Term("setting/music"), "Music");

  ASSERT_TRUE(texts.SetCurrentLanguage("Chinese (Taiwan)"));
  EXPECT_EQ(texts.Term("setting/music"), "音樂");
  EXPECT_EQ(texts.Term("mission/title"), "Daily Missions") << "empty in this language";
  EXPECT_EQ(texts.Term("short/row"), "Short") << "missing fields count as empty";
  EXPECT_EQ(texts.Term("empty/everywhere"), "empty/everywhere");
  EXPECT_EQ(texts.Term("no/such/term"), "no/such/term");
  // A term with no text still exists. Term() returns the key in both cases, so HasTerm() is what
  // tells an empty term from an unknown one.
  EXPECT_TRUE(texts.HasTerm("empty/everywhere"));
  EXPECT_FALSE(texts.HasTerm("no/such/term"));
  EXPECT_EQ(texts.TermIn("mission/title", "Chinese"), "每日任务");
  // TermIn() does not fall back: the gap comes back as an empty string, where Term() gave the
  // English text above.
  EXPECT_EQ(texts.TermIn("mission/title", "Chinese (Taiwan)"), "");

  EXPECT_FALSE(texts.SetCurrentLanguage("Klingon"));
  EXPECT_EQ(texts.CurrentLanguage(), "Chinese (Taiwan)") << "an unknown name changes nothing";
}

TEST(Localization, ListenersHearEachChangeOfLanguageOnly) {
  platform::Localization texts;
  ASSERT_TRUE(texts.LoadCsv(Table, "terms.csv"));
  std::vector<std::string> heard;
  // The listener reads a term while it is being called, so the recorded texts also prove that the
  // new language is already in place by then.
  const int id = texts.AddLanguageListener([&] { heard.push_back(texts.Term("setting/music")); });
  texts.SetCurrentLanguage("Chinese");
  texts.SetCurrentLanguage("Chinese");  // no change
  texts.SetCurrentLanguage("Unknown");  // refused
  texts.SetCurrentLanguage("English");
  texts.RemoveLanguageListener(id);
  // Shows that the removed listener stays silent, and leaves Chinese current so that the reload
  // below has to drop it.
  texts.SetCurrentLanguage("Chinese");
  EXPECT_EQ(heard, (std::vector<std::string>{"音乐", "Music"}));

  // A reload without the current language falls back to the first one, and says so.
  int changes = 0;
  texts.AddLanguageListener([&] { ++changes; });
  ASSERT_TRUE(texts.LoadCsv("Key,English\nsetting/music,Music\n", "terms.csv"));
  EXPECT_EQ(texts.CurrentLanguage(), "English");
  EXPECT_EQ(changes, 1);
}

TEST(Localization, ABadTableIsRefusedAndTheOldOneKept) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // A header needs Key first and at least one language after it. Rows are counted with the header
  // as row 1, so the first term row without a key is row 2.
  const Case cases[] = {
      {"", "the first line must be Key"},
      {"Term,English\n", "the first line must be Key"},
      {"Key\n", "the first line must be Key"},
      {"Key,English\na,A\na,B\n", "term 'a' appears twice"},
      {"Key,English\n,A\n", "row 2 has no key"},
      {"Key,English\na,A,extra\n", "more fields than there are languages"},
      {"Key,English\na,\"A\n", "line 2: a quoted field is not closed"},
  };
  for (const Case& c : cases) {
    platform::Localization texts;
    ASSERT_TRUE(texts.LoadCsv(Table, "terms.csv"));
    platform::ContentError error;
    EXPECT_FALSE(texts.LoadCsv(c.text, "broken.csv", &error)) << c.text;
    EXPECT_EQ(error.file, "broken.csv");
    // Looks for the reason anywhere in the message, so wording around it may change without
    // breaking the test.
    EXPECT_NE(error.message.find(c.reason), std::string::npos)
        << c.text << " gave: " << error.message;
    EXPECT_EQ(texts.Term("setting/music"), "Music") << "the old table stays";
  }
  platform::Localization texts;
  platform::ContentError error;
  EXPECT_FALSE(texts.LoadFile("/no/such/terms.csv", &error));
  // Nothing was loaded before the failed read, so the lookup finds no term and gives the key back.
  EXPECT_EQ(texts.Term("setting/music"), "setting/music");
}

}  // namespace
