#pragma once

#include <memory>
#include <span>
#include <string>

namespace platform {

/// What the game asks of the device it runs on. The requests are flags that the desktop and
/// browser loops read each frame; the queries ask the system. Main thread.
class Device {
 public:
  virtual ~Device() = default;

  /// Keeps the screen from dimming or locking while the game runs.
  void SetNeverSleep(bool on) { neverSleep_ = on; }
  [[nodiscard]] bool NeverSleep() const { return neverSleep_; }
  /// Keeps the game stepping while its window is hidden or unfocused.
  void SetRunInBackground(bool on) { runInBackground_ = on; }
  [[nodiscard]] bool RunInBackground() const { return runInBackground_; }

  /// True when some network other than the loopback is up.
  [[nodiscard]] virtual bool IsNetworkReachable() const = 0;
  /// The system language as a name ("English", "ChineseSimplified"...): see LanguageNameFromLocale.
  [[nodiscard]] virtual std::string SystemLanguageName() const = 0;
  /// A short buzz; nothing on devices that cannot.
  virtual void Vibrate() = 0;

 private:
  bool neverSleep_ = false;
  bool runInBackground_ = false;
};

/// The device of this build: the desktop's (POSIX) or the browser's.
std::unique_ptr<Device> CreatePlatformDevice();

/// A device whose answers a test sets.
class FixedDevice final : public Device {
 public:
  bool networkReachable = true;
  std::string systemLanguage = "English";
  int vibrations = 0;  ///< Vibrate() calls so far

  [[nodiscard]] bool IsNetworkReachable() const override { return networkReachable; }
  [[nodiscard]] std::string SystemLanguageName() const override { return systemLanguage; }
  void Vibrate() override { ++vibrations; }
};

/// One network interface as the system lists it.
struct NetworkInterface {
  bool up = false;       ///< administratively up
  bool running = false;  ///< has a carrier
  bool loopback = false;
  bool hasAddress = false;  ///< an IPv4 or IPv6 address
};

/// True when an interface other than the loopback is up, running and has an address.
[[nodiscard]] bool AnyNetworkUp(std::span<const NetworkInterface> interfaces);

/// The language name of a locale: POSIX "zh_CN.UTF-8" or a browser's "zh-Hant-TW". Chinese
/// gives "ChineseSimplified" (mainland, Singapore, Hans script), "ChineseTraditional" (Taiwan,
/// Hong Kong, Macau, Hant script) or "Chinese" (no region); other languages their English
/// name ("English", "Japanese"...); "C", "POSIX", empty or unknown give "Unknown".
[[nodiscard]] std::string LanguageNameFromLocale(std::string_view locale);

/// The language name of this process's locale: LC_ALL, else LC_MESSAGES, else LANG.
[[nodiscard]] std::string LanguageNameFromEnvironment();

}  // namespace platform
