/*
 * Keeps the subscribers in a shared list that is copied on write, so handlers run without the lock
 * held. A refresh counts itself in on the current list, and a change made meanwhile goes to a
 * copy. That lets a handler subscribe or unsubscribe without deadlock.
 */
#include "core/BaseAction.h"

#include <atomic>

namespace game {
namespace {

std::atomic<std::uint64_t> nextSubscription{1};

}  // namespace

BaseAction::List& BaseAction::Writable() {
  // A refresh under way keeps the list it started with; the next one takes the copy.
  if (!onRefreshAdBtn_) {
    onRefreshAdBtn_ = std::make_shared<List>();
  } else if (refreshing_ > 0) {
    onRefreshAdBtn_ = std::make_shared<List>(*onRefreshAdBtn_);
    // The refreshes counted so far hold the old list; none goes through the copy yet.
    refreshing_ = 0;
  }
  return *onRefreshAdBtn_;
}

BaseAction::Subscription BaseAction::SubscribeRefreshAdBtn(Handler handler) {
  const Subscription id = nextSubscription.fetch_add(1);
  const std::lock_guard<std::mutex> held(lock_);
  Writable().push_back({id, std::move(handler)});
  return id;
}

void BaseAction::UnsubscribeRefreshAdBtn(Subscription subscription) {
  const std::lock_guard<std::mutex> held(lock_);
  std::erase_if(Writable(), [subscription](const Entry& e) { return e.id == subscription; });
}

void BaseAction::RefreshAdBtn(bool isLoaded) {
  std::shared_ptr<const List> handlers;
  {
    const std::lock_guard<std::mutex> held(lock_);
    if (!onRefreshAdBtn_) return;
    handlers = onRefreshAdBtn_;
    ++refreshing_;
  }
  for (const Entry& e : *handlers) e.handler(isLoaded);
  const std::lock_guard<std::mutex> held(lock_);
  // `handlers` keeps the old list alive, so its address can't be reused and the comparison stays
  // reliable.
  if (handlers == onRefreshAdBtn_) --refreshing_;  // else a change replaced it meanwhile
}

std::size_t BaseAction::SubscriberCount() {
  const std::lock_guard<std::mutex> held(lock_);
  return onRefreshAdBtn_ ? onRefreshAdBtn_->size() : 0;
}

}  // namespace game
