#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// A list of handlers a UI element calls (a button's click, a toggle's change). Handlers may
/// add or remove handlers while being called; the change applies from the next call.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) { Writable().push_back(std::move(handler)); }
  void RemoveAllListeners() {
    if (handlers_) Writable().clear();
  }
  [[nodiscard]] std::size_t ListenerCount() const { return handlers_ ? handlers_->size() : 0; }

  void Invoke(Args... args) const {
    const std::shared_ptr<const List> calling = handlers_;  // a handler may replace the list
    if (!calling) return;
    for (const Handler& h : *calling) h(args...);
  }

 private:
  using List = std::vector<Handler>;

  // The list to change: this one, unless a call is going through it (then a copy, which the
  // next call takes). So clicks copy nothing.
  List& Writable() {
    if (!handlers_)
      handlers_ = std::make_shared<List>();
    else if (handlers_.use_count() > 1)
      handlers_ = std::make_shared<List>(*handlers_);
    return *handlers_;
  }

  std::shared_ptr<List> handlers_;  // UI runs on the main thread only
};

}  // namespace platform
