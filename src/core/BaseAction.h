#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

/// The process-wide "is a rewarded ad ready" event that every rewarded-ad button follows.
/// Subscribing and unsubscribing are safe from any thread: the handler list is immutable and
/// replaced by compare-and-swap. RefreshAdBtn runs on the main thread.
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
  static inline std::shared_ptr<const List> onRefreshAdBtn_;  // absent while nobody subscribed
};

}  // namespace game
