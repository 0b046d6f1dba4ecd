/*
 * Checks when a Text with a term takes its words from the TermSource, using a small in-memory
 * source in place of a loaded table. A term written straight to the field is resolved by the next
 * step, while SetTerm resolves it within the call. After a language change, labels on a live
 * canvas follow at the next step, and those on an inactive canvas when it is shown again.
 */
#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "platform/ui/TermSource.h"
#include "platform/ui/Text.h"

namespace test {
namespace {

/// Two languages of a few terms; switching bumps the revision as the real service does.
class FakeTerms final : public platform::TermSource {
 public:
  std::string Term(std::string_view key) const override {
    const auto& table = chinese_ ? zh_ : en_;
    const auto it = table.find(std::string(key));
    // An unknown key comes back as itself, so a missing translation shows up as its key and not as
    // a blank label.
    return it == table.end() ? std::string(key) : it->second;
  }
  std::uint32_t LanguageRevision() const override { return revision_; }
  void SetChinese(bool chinese) {
    chinese_ = chinese;
    // Goes up even if the language stays the same; a changed number is how users of the source
    // learn that their text may be stale.
    ++revision_;
  }

 private:
  std::map<std::string, std::string> en_{{"btn/get", "Get"}, {"btn/skip", "Skip"}};
  std::map<std::string, std::string> zh_{{"btn/get", "领取"}, {"btn/skip", "跳过"}};
  bool chinese_ = false;
  std::uint32_t revision_ = 7;
};

class TextTermTest : public UiTest {
 protected:
  // Members are built before this body runs, so `terms` is complete when the UI system gets its
  // address.
  TextTermTest() { ui->SetTermSource(&terms); }

  platform::Text* Label(const char* name, const char* term) {
    auto* text = Box(name, {100, 100}, {200, 80})->AddComponent<platform::Text>();
    // Writes the field and not SetTerm, so the text stays unresolved until the test steps.
    text->term = term;
    return text;
  }

  FakeTerms terms;
};

TEST_F(TextTermTest, LabelsShowTheirTermAndFollowLanguageChanges) {
  platform::Text* get = Label("Get", "btn/get");
  platform::Text* plain = Label("Wallet", "");
  plain->text = "$999";
  t.Step();
  EXPECT_EQ(get->text, "Get");

  terms.SetChinese(true);
  t.Step();
  EXPECT_EQ(get->text, "领取");
  EXPECT_EQ(plain->text, "$999") << "a label without a term keeps what the game wrote";
}

TEST_F(TextTermTest, AHiddenLabelCatchesUpWhenShown) {
  // A closed panel on a live canvas, and a label whose whole canvas is out of the scene.
  platform::Text* skip = Label("Skip", "btn/skip");
  platform::Node& popup = Canvas("Popup")->GetNode();
  auto* get = Box("Get", {100, 100}, {200, 80}, &popup)->AddComponent<platform::Text>();
  get->term = "btn/get";
  t.Step();
  // The two labels are hidden at different levels: this one alone, the other through its whole
  // canvas. That decides which of them the next step updates.
  skip->GetNode().SetActive(false);
  popup.SetActive(false);
  terms.SetChinese(true);
  t.Step();
  EXPECT_EQ(skip->text, "跳过") << "a closed panel's labels change with the shown ones";
  EXPECT_EQ(get->text, "Get") << "a canvas that is not shown is not walked";
  popup.SetActive(true);
  // No step lies between showing the canvas and this check, so activation itself has to refresh
  // the label; otherwise the old language could appear for a frame.
  EXPECT_EQ(get->text, "领取") << "at once, before it is drawn";
}

TEST_F(TextTermTest, ChangingTheTermShowsTheNewTextAtOnce) {
  platform::Text* label = Label("Btn", "btn/get");
  t.Step();
  // No step follows either SetTerm call, so the text must be looked up inside the call.
  label->SetTerm("btn/skip");
  EXPECT_EQ(label->text, "Skip");
  label->SetTerm("btn/unknown");
  EXPECT_EQ(label->text, "btn/unknown") << "the service's fallback comes through";
}

}  // namespace
}  // namespace test
