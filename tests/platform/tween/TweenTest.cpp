#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Node;
using platform::Tween;
using platform::UpdateKind;

using TweenTest = test::TweenFixture;

// A bare object with one float, for tweens that no node shortcut makes.
struct Gauge final : platform::Object {
  float level = 0.0f;
};

const platform::TweenAccessor& GaugeLevel() {
  static const platform::TweenAccessor Accessor = platform::TweenAccessor::Of<Gauge, float>(
      [](const Gauge& g) { return g.level; }, [](Gauge& g, float v) { g.level = v; });
  return Accessor;
}

// Fault: yoyo restarting the curve instead of playing it back, or completing a loop early.
TEST_F(TweenTest, TwoYoyoLoopsEndOnTheStartValue) {
  Node* n = t.Node("Text");
  int completed = 0, steps = 0;
  Tween::Scale(*n, 1.25f, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completed; });
  t.Step(0.1);
  EXPECT_NEAR(n->LocalScale().x, 1.125f, 1e-3f);
  t.Step(0.1);
  EXPECT_NEAR(n->LocalScale().x, 1.25f, 1e-3f);
  t.Step(0.1);
  EXPECT_NEAR(n->LocalScale().x, 1.125f, 1e-3f);
  EXPECT_EQ(completed, 0);
  t.Step(0.1);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(steps, 2);
  t.Step(0.5);
  EXPECT_EQ(completed, 1) << "completion fires once";
}

// Fault: endless loops completing, or restart loops drifting from the captured start.
TEST_F(TweenTest, EndlessRestartLoopNeverCompletesAndRestartsFromItsStart) {
  Node* n = t.Node("AdLoad");
  bool completed = false;
  auto spin = Tween::Rotate(*n, glm::vec3(0, 0, -360), 2.0f, platform::TweenSpace::Local)
                  .SetRelative()
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnComplete([&] { completed = true; });
  t.Step(0.5);
  EXPECT_NEAR(n->LocalEulerAngles().z, 270.0f, 0.5f) << "a quarter of a relative -360 turn";
  t.Step(10.0);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_NEAR(n->LocalEulerAngles().z, 270.0f, 0.5f) << "5 whole turns later";
}

// Fault: a zero-length tween dividing by zero or waiting a frame before completing.
TEST_F(TweenTest, ZeroDurationTweenJumpsToItsEndAndCompletesAtTheFirstUpdate) {
  Node* n = t.Node("Cover");
  n->SetLocalScale(glm::vec3(0));
  bool completed = false;
  auto h = Tween::Scale(*n, 1.0f, 0.0f).OnComplete([&] { completed = true; });
  t.Step();
  EXPECT_EQ(n->LocalScale(), glm::vec3(1.0f));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(h.IsActive());
}

// Fault: start values read at creation instead of after the delay; relative not added.
TEST_F(TweenTest, StartValueIsCapturedAfterTheDelayAndRelativeAddsToIt) {
  Node* n = t.Node("Cream");
  Tween::MoveY(*n, -0.15f, 0.2f, platform::TweenSpace::Local)
      .SetRelative()
      .SetDelay(0.1f)
      .SetEase(Ease::Linear);
  t.Step(0.05);
  n->SetLocalPosition({0, 1.0f, 0});  // moved by someone else during the delay
  t.Step(0.05 + 0.2);
  EXPECT_NEAR(n->LocalPosition().y, 0.85f, 1e-4f);
}

// Fault: a single-axis move writing back stale values of the other axes.
TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesLive) {
  Node* car = t.Node("Car");
  Tween::MoveX(*car, 300.0f, 40.0f, platform::TweenSpace::Local).SetEase(Ease::Linear);
  Tween::MoveZ(*car, 8.0f, 1.0f, platform::TweenSpace::Local).SetEase(Ease::Linear);
  t.Step(1.0);
  EXPECT_NEAR(car->LocalPosition().x, 7.5f, 1e-2f);
  EXPECT_NEAR(car->LocalPosition().z, 8.0f, 1e-4f);
}

// Fault: kill-by-id completing what it kills, or reaching into sequences.
TEST_F(TweenTest, KillByIdStopsTopLevelTweensWithoutCompletingAndSkipsNestedOnes) {
  Node* progress = t.Node("Progress");
  Node* nested = t.Node("Nested");
  int topCompleted = 0, nestedCompleted = 0;
  Tween::Scale(*progress, 2.0f, 1.0f).SetId("Packing").OnComplete([&] { ++topCompleted; });
  Tween::Scale(*progress, 3.0f, 1.0f).SetId("Packing").OnComplete([&] { ++topCompleted; });
  auto seq = Tween::NewSequence(t.world);
  seq.Append(
      Tween::Scale(*nested, 2.0f, 1.0f).SetId("Packing").OnComplete([&] { ++nestedCompleted; }));
  t.Step(0.5);
  const float frozen = progress->LocalScale().x;

  EXPECT_EQ(Tween::KillById(t.world, "Packing"), 2);
  t.Step(1.0);
  EXPECT_EQ(topCompleted, 0);
  EXPECT_EQ(progress->LocalScale().x, frozen) << "killed where it was";
  EXPECT_EQ(nestedCompleted, 1);
  EXPECT_FLOAT_EQ(nested->LocalScale().x, 2.0f);
}

// Fault: real-time tweens following the time scale, or game-time ones ignoring it.
TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileGameTimeTweensStandStill) {
  Node* page = t.Node("Page");
  Node* shop = t.Node("Shop");
  t.world.GetTime().timeScale = 0.0f;
  Tween::MoveX(*page, 1.0f, 0.4f).SetUpdate(UpdateKind::RealTime).SetEase(Ease::Linear);
  Tween::MoveX(*shop, 1.0f, 0.4f).SetEase(Ease::Linear);
  t.Step(0.2);
  EXPECT_NEAR(page->Position().x, 0.5f, 1e-3f);
  EXPECT_EQ(shop->Position().x, 0.0f);
  t.world.GetTime().timeScale = 2.0f;
  t.Step(0.1);
  EXPECT_NEAR(page->Position().x, 0.75f, 1e-3f);
  EXPECT_NEAR(shop->Position().x, 0.5f, 1e-3f);
}

// Fault: a tween writing into a destroyed node, or completing for it.
TEST_F(TweenTest, DestroyingTheTargetMidTweenDropsItSilently) {
  Node* coin = t.Node("Coin");
  bool completed = false;
  auto h = Tween::Move(*coin, {0, 0, 5}, 1.0f).OnComplete([&] { completed = true; });
  t.Step(0.5);
  coin->Destroy();
  t.Step(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Fault: a tween midway writing into a target freed earlier in the same frame, by the
// completion of a tween that runs before it.
TEST_F(TweenTest, ATargetFreedByAnEarlierCompletionIsNotWrittenLaterInTheFrame) {
  const platform::TweenAccessor& level = GaugeLevel();
  Gauge timer;
  auto gauge = std::make_unique<Gauge>();
  bool completed = false;
  tweens.Create(timer, level, platform::TweenBlend::Lerp, platform::PackValue(1.0f), 0.5f)
      .OnComplete([&] { gauge.reset(); });
  auto h = tweens.Create(*gauge, level, platform::TweenBlend::Lerp, platform::PackValue(1.0f), 2.0f)
               .OnComplete([&] { completed = true; });
  t.Step(0.25);
  EXPECT_NEAR(h.Elapsed(), 0.25, 1e-6) << "read midway";
  t.Step(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Fault: a stretch of tweens sharing one setter writing on into a target that setter freed.
TEST_F(TweenTest, ASetterFreeingALaterTargetStopsTheWritesAfterIt) {
  struct Link final : platform::Object {
    float level = 0.0f;
    bool dropsNext = false;
  };
  static std::unique_ptr<Link> next;
  const platform::TweenAccessor level =
      platform::TweenAccessor::Of<Link, float>([](const Link& g) { return g.level; },
                                               [](Link& g, float v) {
                                                 g.level = v;
                                                 if (g.dropsNext && v > 0.5f) next.reset();
                                               });
  Link first, last;
  first.dropsNext = true;
  next = std::make_unique<Link>();
  for (Link* g : {&first, next.get(), &last})
    tweens.Create(*g, level, platform::TweenBlend::Lerp, platform::PackValue(1.0f), 1.0f)
        .SetEase(Ease::Linear);
  t.Step(0.25);  // the first frame sets them on the short path
  t.Step(0.5);
  EXPECT_EQ(next, nullptr);
  EXPECT_NEAR(first.level, 0.75f, 1e-4f);
  EXPECT_NEAR(last.level, 0.75f, 1e-4f) << "the tween after the freed target still runs";
  EXPECT_EQ(tweens.ActiveCount(), 2u);
}

// Fault: a tween on the short path from the start taking its start value when made rather
// than on its first frame, or missing settings and controls given before that frame.
TEST_F(TweenTest, ATweenMadeThisFrameStartsFromTheValueItFindsOnItsFirstFrame) {
  Node* cup = t.Node("Cup");
  Node* lid = t.Node("Lid");
  Node* saucer = t.Node("Saucer");
  auto plain = Tween::MoveX(*cup, 2.0f, 1.0f).SetEase(Ease::Linear);
  Tween::MoveX(*lid, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  auto paused = Tween::MoveX(*saucer, 2.0f, 1.0f).SetEase(Ease::Linear).Pause();
  cup->SetPosition({1.0f, 0, 0});  // moved by someone else before the first frame
  t.Step(0.5);
  EXPECT_NEAR(cup->Position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(plain.Elapsed(), 0.5, 1e-6);
  EXPECT_NEAR(lid->Position().x, 0.0f, 1e-6f) << "still in its delay";
  EXPECT_NEAR(saucer->Position().x, 0.0f, 1e-6f) << "paused before it started";
  paused.Play();
  t.Step(0.5);
  EXPECT_NEAR(cup->Position().x, 2.0f, 1e-4f);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_NEAR(lid->Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(saucer->Position().x, 1.0f, 1e-4f);
}

// Fault: the short path writing through a stale record after a setter started enough tweens
// to move every record (caught by the address sanitizer).
TEST_F(TweenTest, ASetterStartingTweensDoesNotDerailTheFrame) {
  static platform::TweenSystem* system = nullptr;
  static std::vector<std::unique_ptr<Gauge>> spawned;
  system = &tweens;
  spawned.clear();
  const auto spawningLevel = platform::TweenAccessor::Of<Gauge, float>(
      [](const Gauge& g) { return g.level; },
      [](Gauge& g, float v) {
        g.level = v;
        for (int i = 0; i < 64; ++i) {
          spawned.push_back(std::make_unique<Gauge>());
          system->Create(*spawned.back(), GaugeLevel(), platform::TweenBlend::Lerp,
                         platform::PackValue(1.0f), 1.0f);
        }
      });
  std::vector<Gauge> gauges(8);
  for (std::size_t i = 0; i < gauges.size(); ++i)
    tweens
        .Create(gauges[i], i == 2 ? spawningLevel : GaugeLevel(), platform::TweenBlend::Lerp,
                platform::PackValue(1.0f), 1.0f)
        .SetEase(Ease::Linear);
  t.Step(0.25);
  t.Step(0.25);
  for (const Gauge& g : gauges) EXPECT_NEAR(g.level, 0.5f, 1e-4f);
  EXPECT_EQ(tweens.ActiveCount(), gauges.size() + spawned.size());
  spawned.clear();
}

// A float whose setter, once past half way, runs `act` once and then reads two tweens' clocks.
struct Lever final : platform::Object {
  float level = 0.0f;
  bool acts = false;

  static inline platform::TweenHandle handles[3];
  static inline void (*act)() = nullptr;
  static inline double clocks[2] = {};

  static void Set(Lever& lever, float v) {
    lever.level = v;
    if (!lever.acts || v <= 0.5f || !act) return;
    std::exchange(act, nullptr)();
    clocks[0] = handles[0].Elapsed();
    clocks[1] = handles[1].Elapsed();
  }
};

// Faults: a stretch of tweens sharing one setter writing on into a tween that setter killed,
// paused or restarted; a tween's clock read from a setter lagging behind the value it wrote.
TEST(TweenSetterTest, ASetterControllingTweensOfItsStretchIsObeyedAtOnce) {
  const platform::TweenAccessor level = platform::TweenAccessor::Of<Lever, float>(
      [](const Lever& l) { return l.level; }, [](Lever& l, float v) { Lever::Set(l, v); });
  auto& handles = Lever::handles;
  constexpr float Past = 0.5f + 1.0f / 60;  // the first tween acts in this frame
  struct Case {
    const char* name;
    void (*act)();
    float levels[3];  // after 0.75 s
    double elapsed[3];
  };
  const Case cases[] = {
      {"kills a later one",
       [] { Lever::handles[2].Kill(); },
       {0.75f, 0.75f, 0.5f},
       {0.75, 0.75, 0}},
      {"pauses a later one",
       [] { Lever::handles[1].Pause(); },
       {0.75f, 0.5f, 0.75f},
       {0.75, 0.5, 0.75}},
      {"pauses itself",
       [] { Lever::handles[0].Pause(); },
       {Past, 0.75f, 0.75f},
       {Past, 0.75, 0.75}},
      {"restarts a later one",
       [] { Lever::handles[2].Restart(); },
       {0.75f, 0.75f, 0.25f},
       {0.75, 0.75, 0.25}},
      {"only reads the clocks", [] {}, {0.75f, 0.75f, 0.75f}, {0.75, 0.75, 0.75}},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    auto& tweens = *t.world.AddSystem<platform::TweenSystem>();
    Lever levers[3];
    levers[0].acts = true;
    for (int i = 0; i < 3; ++i)
      handles[i] =
          tweens
              .Create(levers[i], level, platform::TweenBlend::Lerp, platform::PackValue(1.0f), 1.0f)
              .SetEase(Ease::Linear);
    Lever::act = c.act;
    t.Step(0.75);
    EXPECT_NEAR(Lever::clocks[0], Past, 1e-5)
        << c.name << ": the acting tween's clock, read by its setter";
    EXPECT_NEAR(Lever::clocks[1], 0.5, 1e-5)
        << c.name << ": a later tween's clock, not yet advanced";
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(levers[i].level, c.levels[i], 1e-4f) << c.name << ": level of tween " << i;
      EXPECT_NEAR(handles[i].Elapsed(), c.elapsed[i], 1e-5) << c.name << ": clock of tween " << i;
    }
  }
}

// Fault: a tween running midway ignoring a pause, a turn round or a kill made through its handle.
TEST_F(TweenTest, ControlsMidwayTakeEffectFromTheNextFrame) {
  Node* tray = t.Node("Tray");
  auto h = Tween::MoveX(*tray, 1.0f, 1.0f).SetEase(Ease::Linear);
  t.Step(0.5);
  EXPECT_NEAR(tray->Position().x, 0.5f, 1e-3f);
  h.Pause();
  t.Step(0.25);
  EXPECT_NEAR(tray->Position().x, 0.5f, 1e-3f);
  h.PlayBackwards();
  t.Step(0.25);
  EXPECT_NEAR(tray->Position().x, 0.25f, 1e-3f);
  h.PlayForward();
  t.Step(0.25);
  EXPECT_NEAR(tray->Position().x, 0.5f, 1e-3f);
  h.Kill();
  t.Step(0.25);
  EXPECT_NEAR(tray->Position().x, 0.5f, 1e-3f);
  EXPECT_FALSE(h.IsActive());
}

// Fault: a pooled slot handing its last tween's id or callbacks to the next tween in it.
TEST_F(TweenTest, AReusedSlotKeepsNothingOfItsLastTween) {
  Node* cup = t.Node("Cup");
  int played = 0;
  int steps = 0;
  Tween::MoveX(*cup, 1.0f, 0.1f).SetId("Pour").OnPlay([&] { ++played; }).OnStepComplete([&] {
    ++steps;
  });
  t.Step(0.2);
  auto next = Tween::MoveX(*cup, 2.0f, 0.1f);
  EXPECT_EQ(Tween::KillById(t.world, "Pour"), 0);
  t.Step(0.2);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(cup->Position().x, 2.0f);
  EXPECT_FALSE(next.IsActive());
}

// Fault: killing a target's tweens reaching other targets, or not completing when asked.
TEST_F(TweenTest, KillingATargetsTweensCompletesThemOnlyWhenAsked) {
  Node* a = t.Node("A");
  Node* b = t.Node("B");
  int completed = 0;
  Tween::Scale(*a, 2.0f, 1.0f).OnComplete([&] { ++completed; });
  Tween::Scale(*b, 2.0f, 1.0f).OnComplete([&] { ++completed; });
  t.Step(0.1);
  EXPECT_EQ(Tween::Kill(*a, true), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(a->LocalScale().x, 2.0f);
  EXPECT_EQ(Tween::Kill(*b), 1);
  EXPECT_EQ(completed, 1);
}

// Fault: a kept handle steering the tween that reused its pooled slot.
TEST_F(TweenTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Node* n = t.Node("N");
  auto old = Tween::Scale(*n, 2.0f, 0.1f);
  t.Step(0.2);
  ASSERT_FALSE(old.IsActive());
  auto fresh = Tween::Scale(*n, 3.0f, 1.0f).SetEase(Ease::Linear);
  old.Kill();
  old.Pause();
  t.Step(0.5);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_NEAR(n->LocalScale().x, 2.5f, 1e-3f);
}

// Fault: a timer changing the scale it rests on, or tweens started from a completion
// advancing in the same frame.
TEST_F(TweenTest, TimersLeaveTheScaleAndChainedTweensStartNextFrame) {
  Node* desk = t.Node("Desk");
  desk->SetLocalScale(glm::vec3(1.5f));
  std::vector<std::uint64_t> frames;
  Tween::Timer(*desk, 0.3f).OnComplete([&] {
    frames.push_back(t.world.GetTime().frameCount);
    Tween::Timer(*desk, 0.0f).OnComplete([&] { frames.push_back(t.world.GetTime().frameCount); });
  });
  t.Step(0.5);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(desk->LocalScale(), glm::vec3(1.5f));
}

}  // namespace
