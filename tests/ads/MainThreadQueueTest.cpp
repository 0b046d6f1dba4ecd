/*
 * Checks the queue that carries work to the main thread: an immediate list and a delayed list,
 * both run by Drain against the clock it is handed. The first two tests fix the order on one
 * thread, also for work that posts more work. The last has six threads posting while the main
 * thread drains.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ads/MainThreadQueue.h"

namespace {

TEST(MainThreadQueueTest, ImmediateWorkRunsFirstAndDelayedWorkWhenItsClockComes) {
  game::MainThreadQueue queue;
  std::vector<std::string> ran;
  const auto record = [&](const std::any& param) {
    ran.push_back(std::any_cast<std::string>(param));
  };
  // Delays count from this clock, so 0.5 falls due at 10.5 and -1 was already due at 9.0.
  queue.SetClock(10.0);
  queue.Post(record, std::string("negative: due at once, on the delayed list"), -1.0f);
  queue.Post(record, std::string("half a second"), 0.5f);
  queue.Post(record, std::string("zero: the immediate list"), 0.0f);
  queue.Post(record, std::string("no time: the immediate list"));
  queue.Drain(10.0);
  EXPECT_EQ(ran,
            (std::vector<std::string>{"zero: the immediate list", "no time: the immediate list",
                                      "negative: due at once, on the delayed list"}));
  ran.clear();
  queue.Drain(10.49);
  EXPECT_TRUE(ran.empty()) << "not due yet";
  queue.Drain(10.5);
  EXPECT_EQ(ran, std::vector<std::string>{"half a second"}) << "due at its time, not after";
  queue.Drain(11.0);
  EXPECT_EQ(ran.size(), 1u) << "each entry runs once";
}

TEST(MainThreadQueueTest, WorkMayPostMoreWork) {
  game::MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Post(
      [&](const std::any&) {
        ran.push_back("first");
        queue.Post([&](const std::any&) { ran.push_back("immediate, posted by work"); }, {});
        queue.Post([&](const std::any&) { ran.push_back("due, posted by work"); }, {}, -1.0f);
      },
      {});
  queue.Drain(0.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "due, posted by work"}))
      << "a due delayed entry posted by immediate work runs in the same drain";
  queue.Drain(0.0);
  EXPECT_EQ(ran.back(), "immediate, posted by work") << "immediate work posted by work waits";
}

TEST(MainThreadQueueThreadedTest, PostsFromManyThreadsWhileTheMainThreadDrains) {
  game::MainThreadQueue queue;
  constexpr int Threads = 6;
  constexpr int PostsEach = 3000;
  // Plain ints will do because only the draining thread runs the work. Each thread owns a block of
  // 3000 slots: post 5 of thread 2 is slot 6005.
  std::vector<int> ranImmediate(Threads * PostsEach, 0);  // main thread only
  std::vector<int> lastImmediate(Threads, -1);
  std::atomic<int> ranDelayed{0};
  bool inOrder = true;
  std::atomic<int> done{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < Threads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < PostsEach; ++i) {
        queue.Post(
            [&, t, i](const std::any&) {
              ++ranImmediate[t * PostsEach + i];
              // In posting order the last index seen from this thread is one less; a lost,
              // repeated or swapped entry breaks the chain.
              inOrder = inOrder && lastImmediate[t] == i - 1;
              lastImmediate[t] = i;
            },
            {});
        // Even posts are already due, odd ones wait 0.01 s, which is ten drains of 0.001.
        queue.Post([&](const std::any&) { ++ranDelayed; }, {}, (i % 2 ? 0.01f : -0.01f));
      }
      ++done;
    });
  double clock = 0.0;
  while (done < Threads) queue.Drain(clock += 0.001);
  // Joining first ensures that nothing is posted after the last drain, whose extra second exceeds
  // the longest delay of 0.01.
  for (auto& p : posters) p.join();
  queue.Drain(clock + 1.0);
  EXPECT_TRUE(inOrder) << "each thread's immediate work runs in its posting order";
  for (int count : ranImmediate) ASSERT_EQ(count, 1) << "every entry runs exactly once";
  EXPECT_EQ(ranDelayed.load(), Threads * PostsEach);
}

}  // namespace
