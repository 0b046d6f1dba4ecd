#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/adnet/AdEventThread.h"

namespace platform {

struct AdEventThread::State {
  std::mutex lock;
  std::condition_variable wake;                // an event was posted, or the thread must stop
  std::condition_variable idle;                // the queue ran empty
  std::vector<std::function<void()>> events;   // posted, not taken yet
  std::vector<std::function<void()>> raising;  // taken: being raised outside the lock
  // Both keep their room from one batch to the next, so the thread needs no heap.
  bool stop = false;
  std::thread worker;

  void Run() {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      wake.wait(held, [this] { return stop || !events.empty(); });
      if (stop) return;
      std::swap(raising, events);  // in the order they were posted
      held.unlock();
      for (auto& event : raising) {
        if (event) event();
        event = nullptr;  // what it holds goes outside the lock too
      }
      held.lock();
      raising.clear();
      if (events.empty()) idle.notify_all();
    }
  }
};

AdEventThread::AdEventThread() : state_(std::make_unique<State>()) {
  state_->worker = std::thread([state = state_.get()] { state->Run(); });
}

AdEventThread::~AdEventThread() {
  {
    std::lock_guard<std::mutex> held(state_->lock);
    state_->stop = true;
  }
  state_->wake.notify_all();
  state_->worker.join();
}

void AdEventThread::Post(std::function<void()> event) {
  {
    std::lock_guard<std::mutex> held(state_->lock);
    state_->events.push_back(std::move(event));
  }
  state_->wake.notify_one();
}

void AdEventThread::Tick() {}

void AdEventThread::WaitIdle() {
  std::unique_lock<std::mutex> held(state_->lock);
  state_->idle.wait(held, [this] { return state_->events.empty() && state_->raising.empty(); });
}

}  // namespace platform
