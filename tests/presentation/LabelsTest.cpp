// Every word the game shows is a term of the table, written in each language it speaks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneFiles.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "presentation/LanguageNames.h"
#include "presentation/ListeningLevel.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Amounts, percentages and signs read the same in every language.
bool IsWording(const std::string& text) {
  // The search goes byte by byte, and the last sign takes two UTF-8 bytes, each of which counts as
  // non-wording. "$1.5K" passes as no wording, while "Lv 3" is wording because of its "L", and so
  // is a Chinese character, whose lead byte is not in the set.
  static constexpr std::string_view NoWords = " \t\n\r\f\v0123456789$%+-.,:/!?xKMBT×";
  return text.find_first_not_of(NoWords) != std::string::npos;
}

// What is wrong with a label, or "" when nothing is.
std::string Fault(const std::string& term, const std::string& text,
                  const platform::Localization& table) {
  // A label without a term is at fault only if it holds wording: "$12" and "" pass, "Play" is
  // reported with its text.
  if (term.empty()) return IsWording(text) ? "\"" + text + "\" is not a term" : "";
  if (!table.HasTerm(term)) return "term " + term + " is not in the table";
  // The first language without text decides the message, so a term lacking two languages is
  // reported for one of them at a time.
  for (std::string_view language : game::LanguageNames) {
    if (table.TermIn(term, language).empty())
      return "term " + term + " has no " + std::string(language) + " text";
  }
  return "";
}

// Walks the document depth first and adds each object whose type is "Text", with the path of named
// objects that enclose it. An object without a name leaves the path as it is, so a nameless Text
// component inside the node "Title" is reported under ".../Title". The pointers lead into the
// caller's document, which must outlive the list.
void CollectLabels(const nlohmann::json& json, const std::string& where,
                   std::vector<std::pair<std::string, const nlohmann::json*>>& out) {
  if (json.is_object()) {
    if (json.value("type", "") == "Text") out.emplace_back(where, &json);
    const std::string name = json.value("name", "");
    for (const auto& [key, value] : json.items())
      CollectLabels(value, name.empty() ? where : where + "/" + name, out);
  } else if (json.is_array()) {
    for (const auto& value : json) CollectLabels(value, where, out);
  }
}

TEST(LabelsTest, EveryAuthoredLabelIsATermInEveryLanguage) {
  const fs::path assets = platform::FindAssetRoot();
  platform::Localization table;
  platform::ContentError error;
  ASSERT_TRUE(table.LoadFile(assets / "localization/terms.csv", &error)) << error.ToString();
  int labels = 0;
  for (const char* folder : {"scenes", "Resources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // Exceptions are off, so a malformed file gives a discarded value, which is neither object
      // nor array and adds no labels.
      const auto json = nlohmann::json::parse(in, nullptr, false);
      std::vector<std::pair<std::string, const nlohmann::json*>> found;
      CollectLabels(json, fs::relative(entry.path(), assets).string(), found);
      for (const auto& [where, label] : found) {
        ++labels;
        const std::string fault = Fault(label->value("term", ""), label->value("text", ""), table);
        EXPECT_EQ(fault, "") << where;
      }
    }
  }
  // Without labels the loop above would check nothing and still pass, so the count guards the scan
  // itself.
  EXPECT_GT(labels, 2) << "the scan found the level's labels";
}

TEST(LabelsTest, EveryLabelTheRunningGameShowsIsATerm) {
  platform::MemoryStore store;
  ListeningLevel level(store, {.systemLanguage = "ChineseTraditional"});
  ASSERT_TRUE(level.errors.empty()) << level.Errors();
  level.Run(2.0);
  std::vector<platform::Text*> labels;
  for (std::size_t i = 0; i < level.t.world.RootCount(); ++i)
    level.t.world.Root(i)->CollectInSubtree(labels, /*includeInactive=*/true);
  ASSERT_FALSE(labels.empty());
  // Inactive labels were collected too, so the text of closed panels must have its term as well.
  // Only labels active in the hierarchy are also compared with the current language below.
  for (const platform::Text* label : labels) {
    EXPECT_EQ(Fault(label->term, label->text, level.texts), "")
        << label->GetNode().Name() << ": \"" << label->text << '"';
    if (!label->term.empty() && label->GetNode().ActiveInHierarchy()) {
      EXPECT_EQ(label->text, level.texts.Term(label->term))
          << label->GetNode().Name() << " shows the term in the current language";
    }
  }
}

}  // namespace
}  // namespace test
