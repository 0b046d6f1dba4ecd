/*
 * Loads a HUD panel from scene-file JSON and checks that the values reach the live components. The
 * text becomes a template, the template is copied into the world, and one step lays the copy out
 * before anything is read. Plain fields are compared as stored, while the canvas scale and the
 * bar's rect are compared after layout, which brings anchors, pivot and offsets together.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"

namespace test {
namespace {

// A HUD panel as the level writes it: every UI field by its scene-file name.
constexpr const char* Panel = R"({"name": "Hud", "components": [
    {"type": "Canvas", "sortOrder": 2, "scale": "MatchWidthOrHeight", "matchWidthOrHeight": 1,
     "referenceResolution": [540, 960]}],
  "children": [
    {"name": "Progress", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -10], "sizeOffset": [-20, 30]},
       {"type": "Image", "sprite": "Icon/Bar", "color": "#FF000080", "fillMethod": "Radial360",
        "fillOrigin": "Top", "fillClockwise": false, "fillAmount": 4, "raycastTarget": false}]},
    {"name": "Btn", "components": [
       {"type": "RectTransform", "sizeOffset": [200, 80]},
       {"type": "Image"},
       {"type": "Button", "interactable": false, "pressedTint": [0.5, 0.5, 0.5, 1]}],
     "children": [{"name": "Text", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, 0]},
       {"type": "Text", "text": "Get", "fontSize": 28, "alignment": "LowerRight", "bestFit": true,
        "minSize": 12, "wrap": false, "term": "btn/get"}]}]},
    {"name": "Music", "components": [
       {"type": "RectTransform"}, {"type": "Image"},
       {"type": "Toggle", "isOn": false, "graphic": "Music/Check"}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
  ]})";

TEST_F(UiTest, EveryUiFieldLoadsFromASceneFile) {
  // The UI types are registered before the load, which looks up the type names in the JSON.
  platform::RegisterUiComponents(t.world.Components());
  std::vector<platform::ContentError> errors;
  auto panel = t.world.Files().LoadTemplateText(Panel, "Prefab/Hud", &errors);
  ASSERT_TRUE(panel) << (errors.empty() ? "" : errors.front().message);
  platform::Node* hud = platform::MakeCopy(*panel);
  // The window size is set before the step, because the scale and the rects read below come out of
  // that layout.
  t.world.GetScreen() = {1080, 1920};
  t.Step();

  auto* c = hud->GetComponent<platform::Canvas>();
  EXPECT_EQ(c->sortOrder, 2);
  // 1920 / 960 = 2, so one canvas unit is two pixels in the rects below.
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.0f) << "matches the height of a 540 x 960 reference";

  auto* bar = hud->Find("Progress")->GetComponent<platform::Image>();
  EXPECT_EQ(bar->sprite, "Icon/Bar");
  // The last two digits of "#FF000080" are the alpha: hex 80 is 128 of 255.
  EXPECT_FLOAT_EQ(bar->color.a, 128.0f / 255.0f);
  EXPECT_EQ(bar->fillMethod, platform::FillMethod::Radial360);
  EXPECT_EQ(bar->fillOrigin, platform::FillOrigin::Top);
  EXPECT_FALSE(bar->fillClockwise);
  EXPECT_FALSE(bar->raycastTarget);
  EXPECT_EQ(bar->FillAmount(), 1.0f) << "clamped";
  const platform::Rect barRect = bar->Rect()->ScreenRect();
  // The pivot is on the top edge, 10 units below the top of the screen, and the bar is 30 units
  // high. Its bottom is thus 40 units, or 80 pixels, down, at y = 1840.
  EXPECT_FLOAT_EQ(barRect.min.y, 1920.0f - 2 * 40.0f);
  // The anchors span the parent's width, so the size offset of -20 is taken off its 540 units: 520
  // units, or 1040 pixels.
  EXPECT_FLOAT_EQ(barRect.size.x, 1080.0f - 2 * 20.0f);

  auto* button = hud->Find("Btn")->GetComponent<platform::Button>();
  EXPECT_FALSE(button->Interactable());
  EXPECT_FLOAT_EQ(button->pressedTint.r, 0.5f);
  auto* label = hud->Find("Btn/Text")->GetComponent<platform::Text>();
  EXPECT_EQ(label->term, "btn/get");
  EXPECT_EQ(label->fontSize, 28.0f);
  EXPECT_EQ(label->alignment, platform::TextAlign::LowerRight);
  EXPECT_TRUE(label->bestFit && !label->wrap);
  EXPECT_EQ(label->Style().minSize, 12.0f);

  auto* toggle = hud->Find("Music")->GetComponent<platform::Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(hud->Find("Music/Check")->ActiveSelf()) << "the check mark follows the loaded state";
}

}  // namespace
}  // namespace test
