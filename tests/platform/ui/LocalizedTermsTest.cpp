/*
 * Runs the real chain from a CSV term table to a label on screen: Localization holds the table,
 * LocalizedTerms presents it to UiSystem, and stepping the world writes the text.
 */
#include <gtest/gtest.h>

#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedTerms.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

TEST(LocalizedTermsTest, LabelsFollowTheLanguage) {
  platform::Localization localization;
  ASSERT_TRUE(
      localization.LoadCsv("Key,English,Chinese,Chinese (Taiwan)\n"
                           "btn/get,Get,领取,領取\n",
                           "terms.csv"));
  // Both are declared before the world, so they are destroyed after it and the pointer held by the
  // UI system stays valid.
  platform::LocalizedTerms terms(localization);
  test::TestWorld t;
  auto* ui = t.world.AddSystem<platform::UiSystem>();
  ui->SetTermSource(&terms);
  platform::Node* canvas = t.Node("Canvas");
  canvas->AddComponent<platform::RectTransform>();
  canvas->AddComponent<platform::Canvas>();
  platform::Node* node = t.Node("Label", canvas);
  node->AddComponent<platform::RectTransform>();
  auto* label = node->AddComponent<platform::Text>();
  label->SetTerm("btn/get");
  t.Step();
  EXPECT_EQ(label->text, "Get");
  ASSERT_TRUE(localization.SetCurrentLanguage("Chinese (Taiwan)"));
  // The term isn't set again: this step alone has to notice the new language and replace the text.
  t.Step();
  EXPECT_EQ(label->text, "領取") << "a language change reaches labels already shown";
}

}  // namespace
