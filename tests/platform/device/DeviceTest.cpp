/*
 * Tests what the game asks of the device it runs on: the system language, whether a network is up,
 * and requests such as staying awake or vibrating. Language and network rules are checked through
 * functions that take plain values, so the results do not depend on the machine. The environment
 * test changes process-wide variables and restores them when it ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/device/Device.h"

namespace {

TEST(SystemLanguage, LocalesGiveTheNamesTheLanguageCheckReads) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // For Chinese, the script decides before the region: zh-HK alone is traditional, but zh-Hans-HK
  // is simplified. With neither, the plain name is used. Encodings after a dot and modifiers after
  // an @ are ignored, as is letter case.
  const Case cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK.Big5-HKSCS", "ChineseTraditional"},
      {"zh-MO", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh", "Chinese"},
      {"zh.UTF-8", "Chinese"},
      {"en_US.UTF-8", "English"},
      {"en-GB", "English"},
      {"EN", "English"},
      {"ja_JP.eucJP", "Japanese"},
      {"de_DE@euro", "German"},
      {"pt_BR", "Portuguese"},
      {"C", "Unknown"},
      {"POSIX", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
      {"_", "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LanguageNameFromLocale(c.locale), c.name)
        << "locale \"" << c.locale << "\"";
  }
}

// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old text, because the pointer from getenv may not survive the setenv that
    // follows.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was not set before is removed again, not left empty. Only the name's pointer
  // is kept, so it must outlive the object; string literals do.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SystemLanguage, LcAllOverridesLcMessagesWhichOverridesLang) {
  // All three are put under guard here, so the plain setenv calls further down are undone as well.
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "zh_TW.UTF-8");
  EXPECT_EQ(platform::LanguageNameFromEnvironment(), "ChineseTraditional");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(platform::LanguageNameFromEnvironment(), "Japanese");
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(platform::LanguageNameFromEnvironment(), "ChineseSimplified");
  EXPECT_EQ(platform::CreatePlatformDevice()->SystemLanguageName(), "ChineseSimplified");
  // With LC_ALL empty, the search goes on to LC_MESSAGES, which still holds the Japanese locale.
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(platform::LanguageNameFromEnvironment(), "Japanese");
}

TEST(Network, OnlyAnInterfaceOtherThanTheLoopbackThatIsUpRunningAndAddressedCounts) {
  using I = platform::NetworkInterface;
  // The fields are, in order: up, running, loopback, has an address. Each failing case below that
  // is not about the loopback clears one or more of the others.
  const I loopback{true, true, true, true};
  const I wired{true, true, false, true};
  struct Case {
    std::vector<I> interfaces;
    bool reachable;
    const char* why;
  };
  const Case cases[] = {
      {{}, false, "no interfaces"},
      {{loopback}, false, "the loopback alone"},
      {{loopback, wired}, true, "a wired network beside the loopback"},
      {{{false, false, false, true}}, false, "switched off"},
      {{{true, false, false, true}}, false, "up without a carrier"},
      {{{true, true, false, false}}, false, "no address yet"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::AnyNetworkUp(c.interfaces), c.reachable) << c.why;
}

TEST(Device, RequestsAreFlagsTheLoopReads) {
  // The fixed device records requests, so flags can be read back and vibrations counted.
  platform::FixedDevice device;
  EXPECT_FALSE(device.NeverSleep());
  EXPECT_FALSE(device.RunInBackground());
  device.SetNeverSleep(true);
  device.SetRunInBackground(true);
  EXPECT_TRUE(device.NeverSleep());
  EXPECT_TRUE(device.RunInBackground());
  device.Vibrate();
  EXPECT_EQ(device.vibrations, 1);
  // The desktop's own device answers without a network or a motor to ask.
  auto desktop = platform::CreatePlatformDevice();
  desktop->Vibrate();
  (void)desktop->IsNetworkReachable();
}

}  // namespace
