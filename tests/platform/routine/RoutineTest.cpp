#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using platform::Routine;

/// Runs routines and logs its own frame phases, so a test sees where a routine resumed.
class Host : public platform::Component {
 public:
  std::vector<std::string> log;
  using platform::Component::StartRoutine;

 protected:
  void OnUpdate() override { log.push_back("update"); }
  void OnLateUpdate() override { log.push_back("late"); }
};

Routine WaitThenMark(Host& host, double seconds, bool realtime, int& frameDone, const platform::World& w) {
  if (realtime) co_await platform::WaitForSecondsRealtime(seconds);
  else co_await platform::WaitForSeconds(seconds);
  frameDone = static_cast<int>(w.GetTime().frameCount);
  host.log.push_back("done");
}

Routine Phases(Host& host) {
  host.log.push_back("begin");
  co_await platform::EndOfFrame{};
  host.log.push_back("end-of-frame");
  co_await platform::NextFrame{};
  host.log.push_back("next-frame");
}

Routine Counter(int& ticks) {
  for (;;) {
    ++ticks;
    co_await platform::NextFrame{};
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  test::TestWorld t;
  platform::Node* node = t.Node("N");
  Host* host = node->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitForSecondsFollowsTheTimeScaleAndRealtimeDoesNot) {
  struct Case {
    const char* name;
    float timeScale;
    bool realtime;
    int frames;  // frames after the start frame until it resumes; -1: never within 600
  };
  const Case cases[] = {
      {"game time at scale 1", 1.0f, false, 60},
      {"game time at scale 2 runs twice as fast", 2.0f, false, 30},
      {"game time at scale 0 stands still", 0.0f, false, -1},
      {"real time at scale 0 goes on", 0.0f, true, 60},
      {"real time at scale 2 is not faster", 2.0f, true, 60},
  };
  for (const Case& c : cases) {
    test::TestWorld w;
    auto* h = w.Node("N")->AddComponent<Host>();
    w.world.GetTime().timeScale = c.timeScale;
    w.Step();
    const int started = static_cast<int>(w.world.GetTime().frameCount);
    int done = -1;
    h->StartRoutine(WaitThenMark(*h, 1.0, c.realtime, done, w.world));
    w.StepFrames(600);
    EXPECT_EQ(done < 0 ? -1 : done - started, c.frames) << c.name;
  }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateAndNextFrameBeforeIt) {
  t.Step();
  host->log.clear();
  host->StartRoutine(Phases(*host));
  t.Step();
  t.Step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "update", "late", "end-of-frame", "update",
                                                 "next-frame", "late"}))
      << "started outside a frame: the end of the next frame, then the routine phase of the one after";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingTheComponentDoesNot) {
  int ticks = 0;
  const auto handle = host->StartRoutine(Counter(ticks));
  t.StepFrames(3);
  EXPECT_EQ(ticks, 4);
  host->SetEnabled(false);
  t.StepFrames(3);
  EXPECT_EQ(ticks, 7) << "a disabled component's routines go on";
  EXPECT_TRUE(t.world.Routines().IsRunning(handle));
  node->SetActive(false);
  t.StepFrames(3);
  node->SetActive(true);
  host->SetEnabled(true);
  t.StepFrames(3);
  EXPECT_EQ(ticks, 7) << "deactivating the node stops them; reactivating does not restart them";
  EXPECT_FALSE(t.world.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, StopByHandleAndDestroyEndTheRoutine) {
  int a = 0, b = 0;
  const auto first = host->StartRoutine(Counter(a));
  host->StartRoutine(Counter(b));
  t.Step();
  host->StopRoutine(first);
  host->StopRoutine(first);  // stopping twice does nothing
  t.StepFrames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  host->Destroy();
  t.StepFrames(2);
  EXPECT_EQ(b, 5) << "the destroy frame still resumes it, then it is gone";
  EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

}  // namespace
