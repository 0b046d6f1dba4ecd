#include <utility>
#include <vector>

#include "platform/adnet/AdEventThread.h"

namespace platform {

// The browser build runs on one thread: events wait for the frame and are raised there.
struct AdEventThread::State {
  std::vector<std::function<void()>> events;
  std::vector<std::function<void()>> raising;
};

AdEventThread::AdEventThread() : state_(std::make_unique<State>()) {}

AdEventThread::~AdEventThread() = default;

void AdEventThread::Post(std::function<void()> event) {
  state_->events.push_back(std::move(event));
}

void AdEventThread::Tick() {
  // An event may post another: it waits for the next frame.
  std::swap(state_->raising, state_->events);
  for (auto& event : state_->raising)
    if (event) event();
  state_->raising.clear();
}

void AdEventThread::WaitIdle() { Tick(); }

}  // namespace platform
