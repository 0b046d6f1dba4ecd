/*
 * Small helpers that look up a row's part by child path and change its visibility, label or click
 * action, doing nothing when the node or the needed component is missing.
 */
#include "progression/PageRows.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void ShowPart(platform::Node& row, const char* child, bool shown) {
  if (platform::Node* node = row.Find(child)) node->SetActive(shown);
}

void SetPartText(platform::Node& row, const char* child, const std::string& text) {
  platform::Node* node = row.Find(child);
  if (auto* label = node ? node->GetComponent<platform::Text>() : nullptr) label->text = text;
}

void SetPartClick(platform::Node& row, const char* child, std::function<void()> action) {
  platform::Node* node = row.Find(child);
  auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
  if (!button) return;
  // Listeners add up, so without this a row set up twice would run both actions on one press.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

}  // namespace game
