/*
 * Builds the level with a simulated ad network and offers the tests a player's view of it:
 * deliveries, button presses, visible nodes and report counts. The constructor resets the static
 * game data, provides the services and only then loads the level, so that its components find
 * them.
 */
#include "ads/AdsScene.h"

#include <cassert>
#include <cstdlib>

#include "actors/MainScene.h"
#include "core/LocalData.h"
#include "platform/scene/SceneFiles.h"

namespace test {

platform::AdNetworkSettings AdsScene::QuickAds() {
  platform::AdNetworkSettings s;
  s.fillRate = 1.0f;
  s.latency = 0.5f;
  s.adLength = 3.0f;
  s.deterministic = true;
  return s;
}

AdsScene::AdsScene(const platform::AdNetworkSettings& adSettings, bool online)
    : settings(adSettings), network(settings, &device) {
  device.networkReachable = online;
  // Static data survives from one test to the next, so count and scale start afresh here.
  game::LocalData::gameCount = 0;
  game::LocalData::curGameTimeScale = 1.0f;
  WireGame(t.world);
  game::LocalData::Attach(t.world);
  t.world.Provide<platform::Device>(device);
  // One object serves under both types, so loading ads and showing them share the same state.
  t.world.Provide<platform::AdNetwork>(network);
  t.world.Provide<platform::AdScreen>(network);
  t.world.Provide<platform::AdNetworkSettings>(settings);
  t.world.Files().RegisterScenes();
  errors = t.world.LoadScene("Main");
  if (errors.empty()) t.Step();
}

game::AdsManager& AdsScene::Ads() const {
  assert(game::AdsManager::Instance());
  return *game::AdsManager::Instance();
}

game::AdNetworkManager& AdsScene::Adapter() const {
  assert(Ads().adNetwork);
  return *Ads().adNetwork;
}

std::string AdsScene::Errors() const {
  std::string text;
  for (const auto& e : errors) text += e.ToString() + "\n";
  return text;
}

void AdsScene::Deliver() const {
  ++game::LocalData::gameCount;
  // When no ad is ready the count stays above 14, so the next delivery asks again.
  if (game::LocalData::gameCount > 14 && Ads().InterstitialAdIsLoad()) Ads().ShowInterstitialAd();
}

void AdsScene::Press(const char* path) {
  platform::Node* node = t.world.Find(path);
  assert(node && "a node of the ad overlay");
  Tap(t, *node);
}

int AdsScene::Reported(const char* key) {
  const std::string report = t.world.GetReport().ToJson();
  const std::size_t section = report.find("\"Ads\":{");
  const std::size_t at = report.find("\"" + std::string(key) + "\":", section);
  if (section == std::string::npos || at == std::string::npos) return -1;
  // The 3 skips two quotes and the colon: for "shown" the number starts 5 + 3 = 8 characters on.
  return std::atoi(report.c_str() + at + std::string(key).size() + 3);
}

bool AdsScene::Shown(const char* path) const {
  const platform::Node* node = t.world.Find(path);
  return node && node->ActiveInHierarchy();
}

}  // namespace test
