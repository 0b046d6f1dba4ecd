/*
 * Pins down when routines resume and when they end, by stepping a test world frame by frame. Small
 * coroutines record their progress in a log, a counter or a frame number, and the tests compare
 * that with the number of steps taken. StartRoutine runs a routine at once up to its first wait,
 * so counts include one step from before any frame. Other tests cover stopping by handle,
 * deactivation, destruction, routines that end themselves, and reuse of coroutine frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using platform::Routine;

/// Runs routines and logs its own frame phases, so a test sees where a routine resumed.
class Host : public platform::Component {
 public:
  // Routines append to the same log as the phase hooks, so the order of entries shows the phase in
  // which a routine resumed.
  std::vector<std::string> log;
  using platform::Component::StartRoutine;

 protected:
  void OnUpdate() override { log.push_back("update"); }
  void OnLateUpdate() override { log.push_back("late"); }
};

// The reference parameters are stored as references in the coroutine, so what they name must
// outlive every wait.
Routine WaitThenMark(Host& host, double seconds, bool realtime, int& frameDone,
                     const platform::World& w) {
  if (realtime)
    co_await platform::WaitForSecondsRealtime(seconds);
  else
    co_await platform::WaitForSeconds(seconds);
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

// Has no end of its own. It counts before waiting, so the count is one more than the number of
// resumes, and a count that stands still shows that the routine was stopped.
Routine Counter(int& ticks) {
  for (;;) {
    ++ticks;
    co_await platform::NextFrame{};
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: the world must exist before the node, and the
  // node before its component.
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
    // Each case gets its own world, so neither the time scale nor a routine still waiting carries
    // over to the next.
    test::TestWorld w;
    auto* h = w.Node("N")->AddComponent<Host>();
    w.world.GetTime().timeScale = c.timeScale;
    w.Step();
    const int started = static_cast<int>(w.world.GetTime().frameCount);
    int done = -1;
    h->StartRoutine(WaitThenMark(*h, 1.0, c.realtime, done, w.world));
    w.StepFrames(600);
    // The marker stays -1 if the routine never resumed. Otherwise the difference counts frames:
    // one second at scale 1 takes 60, and at scale 2 takes 30.
    EXPECT_EQ(done < 0 ? -1 : done - started, c.frames) << c.name;
  }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateAndNextFrameBeforeIt) {
  t.Step();
  // Drops the entries of the warm-up step, so the log starts with the routine's own "begin".
  host->log.clear();
  host->StartRoutine(Phases(*host));
  t.Step();
  t.Step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "update", "late", "end-of-frame",
                                                 "update", "next-frame", "late"}))
      << "started outside a frame: the end of the next frame, then the routine phase of the one "
         "after";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingTheComponentDoesNot) {
  int ticks = 0;
  const auto handle = host->StartRoutine(Counter(ticks));
  t.StepFrames(3);
  // One tick on starting plus one for each of the three frames.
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
  // The first counter has its starting tick and one frame. The second also gets the two frames
  // after the stop, so 1 + 1 + 2 = 4.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  host->Destroy();
  t.StepFrames(2);
  EXPECT_EQ(b, 5) << "the destroy frame still resumes it, then it is gone";
  EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

}  // namespace

namespace {

/// Routines started from each phase of a frame, to see where their waits count from.
class PhaseStarter : public platform::Component {
 public:
  std::string phase;  // "update", "late" or "fixed"
  double seconds = 0.0;
  std::uint64_t startedIn = 0;
  std::uint64_t resumedIn = 0;

 protected:
  void OnFixedStep() override { MaybeStart("fixed"); }
  void OnUpdate() override { MaybeStart("update"); }
  void OnLateUpdate() override { MaybeStart("late"); }

 private:
  void MaybeStart(const char* now) {
    // startedIn doubles as the guard: once it holds a nonzero frame number, later calls do
    // nothing, even if a phase runs several times in a frame.
    if (phase != now || startedIn) return;
    startedIn = GetWorld().GetTime().frameCount;
    StartRoutine(Wait());
  }
  Routine Wait() {
    co_await platform::WaitForSeconds(seconds);
    resumedIn = GetWorld().GetTime().frameCount;
  }
};

TEST(RoutineTiming, WaitForSecondsCountsFromTheEndOfTheFrameItWasAskedIn) {
  for (const char* phase : {"fixed", "update", "late"}) {
    for (const double seconds : {0.0, 0.05, 0.5}) {
      SCOPED_TRACE(std::string(phase) + " " + std::to_string(seconds));
      test::TestWorld w;
      auto* starter = w.Node("N")->AddComponent<PhaseStarter>();
      starter->phase = phase;
      starter->seconds = seconds;
      // Forty frames leave room for the longest wait, which takes 30.
      w.StepFrames(40);
      // At 60 frames a second, 0.05 s is 3 frames and 0.5 s is 30. A wait of 0 gives 0 frames,
      // which the comparison below raises to 1.
      const auto frames = static_cast<std::uint64_t>(std::lround(seconds * 60.0));
      EXPECT_EQ(starter->resumedIn - starter->startedIn, std::max<std::uint64_t>(frames, 1))
          << "the first frame at or after the wait, never the frame it was asked in";
    }
  }
}

// The handle comes by reference because it is assigned only after StartRoutine returns. The first
// wait lets that assignment happen before the routine uses it.
Routine StopsItselfMidway(Host& host, const platform::RoutineHandle& self, int& steps) {
  co_await platform::NextFrame{};
  host.StopRoutine(self);
  ++steps;  // the rest of this step still runs, as in a plain function
  co_await platform::NextFrame{};
  ++steps;
}

// The switching runs inside StartRoutine, before the first wait, so the routine is already due to
// end when the caller receives its handle.
Routine SwitchesItsNodeOffAndOn(platform::Node& node, int& steps) {
  ++steps;
  node.SetActive(false);
  node.SetActive(true);
  co_await platform::NextFrame{};
  ++steps;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfOrSwitchesItsNodeOffEndsAtItsNextWait) {
  t.Step();
  platform::RoutineHandle self;
  int stopper = 0, switcher = 0;
  self = host->StartRoutine(StopsItselfMidway(*host, self, stopper));
  platform::Node* other = t.Node("Other");
  auto* otherHost = other->AddComponent<Host>();
  const auto off = otherHost->StartRoutine(SwitchesItsNodeOffAndOn(*other, switcher));
  t.StepFrames(3);
  // The second increment in each routine lies beyond the wait at which it ends, so a count of 2
  // would mean that it had been resumed.
  EXPECT_EQ(stopper, 1) << "stopped by its own handle while running";
  EXPECT_EQ(switcher, 1) << "switching its node off and on again ends it";
  EXPECT_FALSE(t.world.Routines().IsRunning(self));
  EXPECT_FALSE(t.world.Routines().IsRunning(off));
  EXPECT_TRUE(other->ActiveInHierarchy());
  EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

/// Starts, from its first update, a routine that destroys this node and then waits for the
/// end of each frame.
class SelfDestroyer : public platform::Component {
 public:
  int* steps = nullptr;

 protected:
  void OnUpdate() override {
    // Run raises the counter before its first wait, so a further update would not start a second
    // routine.
    if (*steps == 0) StartRoutine(Run());
  }

 private:
  Routine Run() {
    GetNode().Destroy();
    for (;;) {
      ++*steps;
      co_await platform::EndOfFrame{};
    }
  }
};

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnNodeRunsToTheEndOfThatFrame) {
  int steps = 0;
  auto* destroyer = t.Node("Bomb")->AddComponent<SelfDestroyer>();
  destroyer->steps = &steps;
  // The handle turns false once the component is gone, which lets the test check for destruction
  // without touching the raw pointer.
  platform::Handle<SelfDestroyer> handle = destroyer;
  t.StepFrames(3);
  EXPECT_FALSE(handle);
  // One step on starting and one at the end of the same frame; a third would mean that the routine
  // outlived its node.
  EXPECT_EQ(steps, 2) << "resumed at that frame's end, then gone with the node";
  EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

// Where a routine keeps a local across a wait: inside its frame.
Routine NoteFrame(const int*& where) {
  // Its address stands for the coroutine frame. Being used again after the wait, the variable has
  // to survive suspension and so lives in that frame.
  int local = 0;
  where = &local;
  co_await platform::NextFrame{};
  ++local;
}

// Fault: every routine started taking a fresh frame from the heap, so a steady stream of them
// (a drink filling every two seconds) allocates per item for ever. A finished routine's frame
// is taken by the next one of its size; one still running keeps its own.
TEST_F(RoutineTest, AFinishedRoutinesFrameIsTakenByTheNext) {
  const int* first = nullptr;
  const int* second = nullptr;
  const int* third = nullptr;
  host->StartRoutine(NoteFrame(first));
  // The first routine must have finished before the next starts, since a frame becomes available
  // only then.
  t.StepFrames(2);
  ASSERT_EQ(t.world.Routines().RunningCount(), 0u);
  host->StartRoutine(NoteFrame(second));
  host->StartRoutine(NoteFrame(third));
  // The pointers are only compared, never read through, because the frame the first one points
  // into has already ended.
  EXPECT_EQ(second, first) << "the finished frame was reused";
  EXPECT_NE(third, second) << "a running routine keeps its own frame";
  t.StepFrames(2);
  EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

}  // namespace
