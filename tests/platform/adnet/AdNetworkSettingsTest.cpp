/*
 * Checks the two ways ad network settings are filled in: from JSON text and from a command flag.
 * Both write into a settings object the caller has already built, so whatever the input leaves out
 * or gets wrong keeps the value it had. The JSON reader hands back a list of errors, each naming
 * its file and field, while the flag reader returns a bool and fills in a message. One test reads
 * the config that ships with the game; the others run tables of good and bad input.
 */
#include <gtest/gtest.h>

#include "platform/adnet/AdNetworkSettings.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"

namespace {

TEST(AdNetworkSettingsTest, TheCommittedConfigReadsCleanly) {
  const platform::Resources resources(platform::FindAssetRoot());
  const auto text = resources.LoadText(platform::AdNetworkSettingsFile);
  // Has to stop the test, since the text is dereferenced below.
  ASSERT_TRUE(text) << "the config ships with the game";
  platform::AdNetworkSettings settings;
  settings.fillRate = -1.0f;  // so that the file must set it
  const auto errors = platform::ReadAdNetworkSettings(*text, "config", settings);
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  EXPECT_EQ(settings.network, platform::AdNetworkKind::Simulated);
  EXPECT_GT(settings.fillRate, 0.0f);
  EXPECT_GT(settings.adLength, 0.0f);
  for (const std::string* unit :
       {&settings.release.rewarded, &settings.release.interstitial, &settings.release.banner,
        &settings.test.interstitial, &settings.test.banner})
    EXPECT_FALSE(unit->empty());
  // An id pasted into both sets would pass the checks for emptiness above.
  EXPECT_NE(settings.release.interstitial, settings.test.interstitial);
  EXPECT_NE(settings.release.banner, settings.test.banner);
}

TEST(AdNetworkSettingsTest, BadValuesKeepTheirDefaultsAndAreNamed) {
  struct Case {
    const char* json;
    const char* field;  // the field named in the one error; "" for the whole file
  };
  // Each row holds a single mistake, so exactly one error is due. A nested field is named by its
  // dotted path, as in units.test.banner; text that is cut short or is not an object at the top
  // has no field to name.
  const Case cases[] = {
      {R"({"fillRate": 1.5})", "fillRate"},
      {R"({"fillRate": "high"})", "fillRate"},
      {R"({"latency": -1})", "latency"},
      {R"({"adLength": 0})", "adLength"},
      {R"({"adLength": 1e9})", "adLength"},
      {R"({"network": "real"})", "network"},
      {R"({"units": []})", "units"},
      {R"({"units": {"test": {"banner": ""}}})", "units.test.banner"},
      {R"({"units": {"release": {"rewarded": 7}}})", "units.release.rewarded"},
      {R"([1, 2])", ""},
      {R"({"fillRate": )", ""},
  };
  for (const Case& c : cases) {
    // An untouched object supplies the expected values, so the test need not repeat the defaults.
    const platform::AdNetworkSettings defaults;
    platform::AdNetworkSettings settings;
    const auto errors = platform::ReadAdNetworkSettings(c.json, "ads.json", settings);
    // Stops here on any other count, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].file, "ads.json") << c.json;
    EXPECT_EQ(errors[0].field, c.field) << c.json;
    EXPECT_EQ(settings.fillRate, defaults.fillRate) << c.json;
    EXPECT_EQ(settings.latency, defaults.latency) << c.json;
    EXPECT_EQ(settings.adLength, defaults.adLength) << c.json;
    EXPECT_EQ(settings.network, defaults.network) << c.json;
    EXPECT_EQ(settings.test.banner, defaults.test.banner) << c.json;
    EXPECT_EQ(settings.release.rewarded, defaults.release.rewarded) << c.json;
  }
}

TEST(AdNetworkSettingsTest, TheFlagSetsTheNetworkAndItsTimes) {
  struct Case {
    const char* flag;
    bool ok;
    platform::AdNetworkKind network;
    float fill, latency, length;
  };
  const platform::AdNetworkSettings d;
  const auto sim = platform::AdNetworkKind::Simulated;
  const auto none = platform::AdNetworkKind::NeverFill;
  // Parts are split at commas, and a time or fill rate alone leaves the network simulated. Zero is
  // accepted for fill and latency but not for length. "none," fails on its empty last part yet
  // still expects NeverFill: parts read before the bad one stay applied.
  const Case cases[] = {
      {"none", true, none, d.fillRate, d.latency, d.adLength},
      {"simulated,fill=0", true, sim, 0.0f, d.latency, d.adLength},
      {"fill=0.25,latency=0,length=12", true, sim, 0.25f, 0.0f, 12.0f},
      {"fill=2", false, sim, d.fillRate, d.latency, d.adLength},
      {"fill=", false, sim, d.fillRate, d.latency, d.adLength},
      {"fill=half", false, sim, d.fillRate, d.latency, d.adLength},
      {"fill=nan", false, sim, d.fillRate, d.latency, d.adLength},
      {"latency=-1", false, sim, d.fillRate, d.latency, d.adLength},
      {"length=0", false, sim, d.fillRate, d.latency, d.adLength},
      {"speed=3", false, sim, d.fillRate, d.latency, d.adLength},
      {"real", false, sim, d.fillRate, d.latency, d.adLength},
      {"none,", false, none, d.fillRate, d.latency, d.adLength},
      {"", false, sim, d.fillRate, d.latency, d.adLength},
  };
  for (const Case& c : cases) {
    platform::AdNetworkSettings settings;
    std::string error;
    EXPECT_EQ(platform::ApplyAdNetworkFlag(c.flag, settings, &error), c.ok) << c.flag;
    // The message must be there exactly when the flag is refused.
    EXPECT_EQ(error.empty(), c.ok) << c.flag << ": " << error;
    EXPECT_EQ(settings.network, c.network) << c.flag;
    // Exact comparison holds for these floats: 0, 0.25 and 12 have exact binary forms, and the
    // rest are the defaults unchanged.
    EXPECT_EQ(settings.fillRate, c.fill) << c.flag;
    EXPECT_EQ(settings.latency, c.latency) << c.flag;
    EXPECT_EQ(settings.adLength, c.length) << c.flag;
  }
}

}  // namespace
