#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

/// The process-wide "is a rewarded ad ready" event that every rewarded-ad button follows.
/// Subscribing and unsubscribing are safe from any thread and may happen inside a refresh (the
/// change applies from the next one). RefreshAdBtn runs on the main thread.
class BaseAction {
 public:
  using Handler = std::function<void(bool isLoaded)>;
  using Subscription = std::uint64_t;

  static Subscription SubscribeRefreshAdBtn(Handler handler);
  static void UnsubscribeRefreshAdBtn(Subscription subscription);
  /// Calls every subscriber in subscription order; nothing when there is none.
  static void RefreshAdBtn(bool isLoaded);
  static std::size_t SubscriberCount();

 private:
  struct Entry {
    Subscription id;
    Handler handler;
  };
  using List = std::vector<Entry>;
  /// The list to change, under `lock_`: copied only while a refresh goes through it.
  static List& Writable();

  static inline std::mutex lock_;
  static inline std::shared_ptr<List> onRefreshAdBtn_;  // under lock_; made by the first change
  static inline int refreshing_ = 0;  // refreshes going through onRefreshAdBtn_, under lock_
};

}  // namespace game
