#pragma once

#include <functional>
#include <string>

namespace platform {
class Node;
}

namespace game {

// The parts of a page row, by child path; a part the row lacks is left alone.

/// Shows or hides the row's part `child`.
void ShowPart(platform::Node& row, const char* child, bool shown);
/// Sets the text of the label on the row's part `child`.
void SetPartText(platform::Node& row, const char* child, const std::string& text);
/// Makes `action` the only click action of the button on the row's part `child`.
void SetPartClick(platform::Node& row, const char* child, std::function<void()> action);

}  // namespace game
