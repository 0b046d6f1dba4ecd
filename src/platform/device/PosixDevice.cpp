#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <span>

#include "platform/device/Device.h"

namespace platform {
namespace {

// The desktop: the network from the interface list, the language from the locale, no motor.
class PosixDevice final : public Device {
 public:
  [[nodiscard]] bool IsNetworkReachable() const override {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // One interface at a time: asked at every ad load, so it keeps nothing on the heap.
    bool reachable = false;
    for (const ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
      const bool address =
          a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
      const NetworkInterface one{(a->ifa_flags & IFF_UP) != 0, (a->ifa_flags & IFF_RUNNING) != 0,
                                 (a->ifa_flags & IFF_LOOPBACK) != 0, address};
      reachable = AnyNetworkUp({&one, 1});
    }
    freeifaddrs(list);
    return reachable;
  }

  [[nodiscard]] std::string SystemLanguageName() const override {
    return LanguageNameFromEnvironment();
  }

  void Vibrate() override {}
};

}  // namespace

std::unique_ptr<Device> CreatePlatformDevice() { return std::make_unique<PosixDevice>(); }

}  // namespace platform
