#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/device/Device.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, web_device_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(void, web_device_language, (char* out, int size), {
  stringToUTF8(navigator.language || "", out, size);
});
// clang-format on

// The phone's browser: the network as navigator.onLine says, the language from
// navigator.language ("zh-TW"), the motor through the Vibration API.
class WebDevice final : public Device {
 public:
  [[nodiscard]] bool IsNetworkReachable() const override { return web_device_online() != 0; }

  [[nodiscard]] std::string SystemLanguageName() const override {
    char tag[64] = {};  // BCP 47 tags are short; a longer one is cut, which keeps its language
    web_device_language(tag, sizeof tag);
    return LanguageNameFromLocale(tag);
  }

  // Browsers without the API (or before the first tap) ignore it.
  void Vibrate() override { emscripten_vibrate(BuzzMilliseconds); }

 private:
  static constexpr int BuzzMilliseconds = 40;
};

}  // namespace

std::unique_ptr<Device> CreatePlatformDevice() { return std::make_unique<WebDevice>(); }

}  // namespace platform
