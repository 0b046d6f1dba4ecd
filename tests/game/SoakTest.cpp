// Hours of the bot's play in one world. In the warm-up (the first quarter, longer while the bot
// is still buying) the bot is handed a thousand coins every 20 s through the developer key and
// buys out what it can; from then on the game runs on its own earnings, crossing midnight (the
// missions turn over). After the warm-up the heap, the resident memory, the nodes (every pool is
// made of them), the components on the lists walked each frame, the running routines and the
// running tweens must stay flat. A purchase or a shop opened later grows the shop honestly: the
// counts settle anew from there, and enough of the run must be left to measure.
// CORTADO_SOAK_HOURS sets the game hours (scripts/soak runs eight).

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "autoplay/Autopilot.h"
#include "core/ObjectPool.h"
#include "platform/device/UtcClock.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenSystem.h"

#if defined(__SANITIZE_ADDRESS__)
#define CORTADO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORTADO_SANITIZED 1
#endif
#endif

#ifdef CORTADO_SANITIZED
// The sanitizer's runtime counts what it hands out (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

double Hours() {
  const char* text = std::getenv("CORTADO_SOAK_HOURS");
  const double hours = text ? std::atof(text) : 0.0;
  return hours > 0.0 ? hours : 0.4;
}

// What a long run could pile up, counted at one moment, with what the shop had grown to.
struct Census {
  double heapBytes = 0;      // allocated and not yet freed
  double residentBytes = 0;  // of the whole process
  double nodes = 0;
  double liveComponents = 0;
  double routines = 0;
  double tweens = 0;
  std::size_t growth = 0;                    // pads bought and shops opened so far
  std::map<std::string, std::size_t> pools;  // nodes made by each pool
};

// The highest of each count from `first` and the censuses in [from, to).
template <class It>
Census Peak(Census first, It from, It to) {
  for (It c = from; c != to; ++c) {
    first.nodes = std::max(first.nodes, c->nodes);
    first.liveComponents = std::max(first.liveComponents, c->liveComponents);
    first.routines = std::max(first.routines, c->routines);
    first.tweens = std::max(first.tweens, c->tweens);
    for (const auto& [name, size] : c->pools) first.pools[name] = std::max(first.pools[name], size);
  }
  return first;
}

std::size_t Nodes(const platform::Node& node) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) count += Nodes(*node.Child(i));
  return count;
}

Census Take(platform::World& world) {
  Census c;
#ifdef CORTADO_SANITIZED
  c.heapBytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  c.heapBytes = static_cast<double>(heap.uordblks + heap.hblkhd);
#endif
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  c.residentBytes = resident * static_cast<double>(sysconf(_SC_PAGESIZE));
  for (std::size_t i = 0; i < world.RootCount(); ++i)
    c.nodes += static_cast<double>(Nodes(*world.Root(i)));
  c.liveComponents = static_cast<double>(world.LiveComponentCount());
  c.routines = static_cast<double>(world.Routines().RunningCount());
  if (const auto* tweens = world.GetSystem<platform::TweenSystem>())
    c.tweens = static_cast<double>(tweens->ActiveCount());
  const auto progress = nlohmann::json::parse(world.GetReport().ToJson())["Progress"];
  c.growth = progress["purchases"].size() + progress["opened"].size();
  for (const auto& [name, pool] : game::ObjectPool::Instance().poolsDict)
    c.pools[name] = pool.size();
  return c;
}

TEST(SoakTest, MemoryPoolsAndFrameListsStayFlatAfterTheWarmUp) {
  const double hours = Hours();
  const int minutes = static_cast<int>(hours * 60.0);
  const int warmUp = std::max(10, minutes / 4);
  const platform::World* playing = nullptr;
  platform::StartedUtcClock clock({2026, 3, 14, 22, 0, 0},
                                  [&] { return playing ? playing->GetTime().unscaledTime : 0.0; });
  test::MainScene scene(test::FreshSave(), nullptr, &clock);
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  test::TestWorld& t = scene.t;
  playing = &t.world;
  autoplay::Autopilot bot(8);
  const auto play = [&](int frames, bool handOutCoins) {
    for (int frame = 0; frame < frames; ++frame) {
      if (handOutCoins && t.world.GetTime().frameCount % (20 * 60) == 0)
        t.KeyDown(platform::Key::F3);
      bot.Feed(t.world);
      t.Step();
      t.KeyUp(platform::Key::F3);
    }
  };

  // The warm-up goes on while the bot still buys, up to half the run.
  constexpr int QuietMinutes = 10;
  int minute = 0, lastGrowth = 0;
  for (std::size_t grown = 0;
       minute < warmUp || (minute - lastGrowth < QuietMinutes && minute < minutes / 2); ++minute) {
    play(60 * 60, true);
    if (const std::size_t now = Take(t.world).growth; now != grown) {
      grown = now;
      lastGrowth = minute;
    }
  }
  Census settled = Take(t.world);
  std::vector<Census> since;  // one a minute since the shop settled
  int settledAt = minute, regrowths = 0;
  for (; minute < minutes; ++minute) {
    play(60 * 60, false);
    Census now = Take(t.world);
    if (now.growth != settled.growth) {  // bought from its earnings: the shop is bigger now
      settled = now;
      since.clear();
      settledAt = minute + 1;
      ++regrowths;
      continue;
    }
    since.push_back(std::move(now));
  }
  const std::size_t half = since.size() / 2;
  const Census highest = Peak(settled, since.begin(), since.end());
  const Census early = Peak(settled, since.begin(), since.begin() + half);
  const Census late =
      Peak(since.empty() ? settled : since[half], since.begin() + half, since.end());
  const Census last = Take(t.world);
  const double soakHours = (minutes - settledAt) / 60.0;
  ASSERT_GE(minutes - settledAt, minutes / 4)
      << "the shop still grew at minute " << settledAt << ": too little of the run is left to "
      << "tell a leak from a bigger shop";
  const double heapPerHour = (last.heapBytes - settled.heapBytes) / soakHours;
  const double residentPerHour = (last.residentBytes - settled.residentBytes) / soakHours;
  std::string grownPools;  // the pools that made more nodes after the shop settled
  for (const auto& [name, size] : highest.pools)
    if (size > settled.pools[name])
      grownPools +=
          " " + name + " " + std::to_string(settled.pools[name]) + "->" + std::to_string(size);
  std::printf(
      "soak: %.2f game hours, flat from minute %d (%zu pads and shops, %d of them bought after "
      "the warm-up): heap %+.0f B/h (%.1f MB), resident %+.0f B/h (%.1f MB); peaks of the first "
      "and the second half: nodes %.0f, %.0f; live components %.0f, %.0f; routines %.0f, %.0f; "
      "tweens %.0f, %.0f; pools grown:%s\n",
      hours, settledAt, settled.growth, regrowths, heapPerHour, last.heapBytes / 1e6,
      residentPerHour, last.residentBytes / 1e6, early.nodes, late.nodes, early.liveComponents,
      late.liveComponents, early.routines, late.routines, early.tweens, late.tweens,
      grownPools.empty() ? " none" : grownPools.c_str());
  RecordProperty("heapBytesPerHour", std::to_string(heapPerHour));
  RecordProperty("residentBytesPerHour", std::to_string(residentPerHour));

  constexpr double MegabytePerHour = 1e6;
  EXPECT_LT(heapPerHour, MegabytePerHour) << "the heap grows as the game plays on";
#ifndef CORTADO_SANITIZED  // the sanitizer's allocator keeps freed memory back for a while
  // Pages first touched late (the allocator's, the stack's) weigh on a short run: half a
  // megabyte is allowed for them once.
  constexpr double FirstTouches = 0.5e6;
  EXPECT_LT(last.residentBytes - settled.residentBytes, MegabytePerHour * soakHours + FirstTouches)
      << "the process grows as the game plays on: " << residentPerHour << " B per game hour";
#endif
  // Customers come and go, so the counts swing between a quiet minute and a rush; what never
  // gives back climbs on: the second half's peaks must not top the first half's.
  EXPECT_LE(late.nodes, early.nodes * 1.05 + 20) << "nodes pile up; pools grown:" << grownPools;
  EXPECT_LE(late.liveComponents, early.liveComponents * 1.05 + 20)
      << "the lists walked each frame grow";
  EXPECT_LE(late.routines, early.routines + 20) << "routines pile up";
  EXPECT_LE(late.tweens, early.tweens + 40) << "tweens pile up";
}

}  // namespace
