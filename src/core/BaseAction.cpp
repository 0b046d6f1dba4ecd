#include "core/BaseAction.h"

#include <atomic>

namespace game {
namespace {

std::atomic<std::uint64_t> nextSubscription{1};

}  // namespace

BaseAction::Subscription BaseAction::SubscribeRefreshAdBtn(Handler handler) {
  const Subscription id = nextSubscription.fetch_add(1);
  auto current = std::atomic_load(&onRefreshAdBtn_);
  std::shared_ptr<const List> next;
  do {
    auto list = current ? std::make_shared<List>(*current) : std::make_shared<List>();
    list->push_back({id, handler});
    next = std::move(list);
  } while (!std::atomic_compare_exchange_weak(&onRefreshAdBtn_, &current, next));
  return id;
}

void BaseAction::UnsubscribeRefreshAdBtn(Subscription subscription) {
  auto current = std::atomic_load(&onRefreshAdBtn_);
  std::shared_ptr<const List> next;
  do {
    if (!current) return;
    auto list = std::make_shared<List>(*current);
    std::erase_if(*list, [subscription](const Entry& e) { return e.id == subscription; });
    next = list->empty() ? nullptr : std::shared_ptr<const List>(std::move(list));
  } while (!std::atomic_compare_exchange_weak(&onRefreshAdBtn_, &current, next));
}

void BaseAction::RefreshAdBtn(bool isLoaded) {
  const auto handlers =
      std::atomic_load(&onRefreshAdBtn_);  // a snapshot: safe to unsubscribe inside
  if (!handlers) return;
  for (const Entry& e : *handlers) e.handler(isLoaded);
}

std::size_t BaseAction::SubscriberCount() {
  const auto handlers = std::atomic_load(&onRefreshAdBtn_);
  return handlers ? handlers->size() : 0;
}

}  // namespace game
