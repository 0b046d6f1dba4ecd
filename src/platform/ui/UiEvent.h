#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

/// A list of handlers a UI element calls (a button's click, a toggle's change). Handlers may
/// add or remove handlers while being called; the change applies from the next call.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }
  [[nodiscard]] std::size_t ListenerCount() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;  // a handler may replace the list
    for (const Handler& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace platform
