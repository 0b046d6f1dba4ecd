#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Node;
using platform::SequenceHandle;
using platform::Tween;
using platform::UpdateKind;

class SequenceTest : public test::TweenFixture {
 protected:
  // A dim-and-pop panel: "Content" pops to 1 over 0.4 s after a 0.1 s start delay; kept,
  // paused, real time; shown when it plays, hidden when rewound.
  SequenceHandle Panel(Node& content) {
    content.SetLocalScale(glm::vec3(0));
    SequenceHandle seq = Tween::NewSequence(t.world);
    seq.Insert(0.0f, Tween::Scale(content, 1.0f, 0.4f).SetEase(Ease::Linear));
    seq.SetDelay(0.1f)
        .SetAutoKill(false)
        .SetUpdate(UpdateKind::RealTime)
        .OnPlay([this] { log.push_back("play"); })
        .OnRewind([this] { log.push_back("rewind"); })
        .OnComplete([this] { log.push_back("complete"); })
        .Pause();
    return seq;
  }

  std::vector<std::string> log;
};

// Faults: the start delay skipped on replay, rewind firing early or not at all, a kept
// sequence dying at its end.
TEST_F(SequenceTest, KeptSequenceReplaysForwardsBackwardsAndForwardsWithItsDelay) {
  Node* content = t.Node("Content");
  SequenceHandle seq = Panel(*content);
  t.world.GetTime().timeScale = 0.0f;  // panels open while the game is stopped

  seq.PlayForward();
  t.StepFrames(5);
  EXPECT_EQ(content->LocalScale().x, 0.0f) << "still inside the start delay";
  t.StepFrames(13);
  EXPECT_NEAR(content->LocalScale().x, 0.5f, 1e-3f);
  t.Step(0.3);
  EXPECT_FLOAT_EQ(content->LocalScale().x, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"play", "complete"}));
  EXPECT_TRUE(seq.IsActive());

  seq.PlayBackwards();
  t.Step(0.2);
  EXPECT_NEAR(content->LocalScale().x, 0.5f, 1e-3f);
  t.Step(0.2);
  EXPECT_EQ(content->LocalScale().x, 0.0f);
  EXPECT_EQ(log.back(), "play") << "rewind waits for the start of the timeline, delay included";
  t.Step(0.1);
  EXPECT_EQ(log.back(), "rewind");

  seq.PlayForward();
  t.StepFrames(5);
  EXPECT_EQ(content->LocalScale().x, 0.0f) << "the delay is replayed";
  t.Step(0.5);
  EXPECT_FLOAT_EQ(content->LocalScale().x, 1.0f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"play", "complete", "play", "rewind", "play", "complete"}));
}

// Fault: turning a playing sequence round restarting it from an end instead of from where it is.
TEST_F(SequenceTest, PlayingForwardsAClosingPanelTurnsItRoundWhereItIs) {
  Node* content = t.Node("Content");
  SequenceHandle seq = Panel(*content);
  seq.PlayForward();
  t.Step(0.5);
  seq.PlayBackwards();
  t.Step(0.1);
  const float closing = content->LocalScale().x;
  EXPECT_NEAR(closing, 0.75f, 1e-3f);
  seq.PlayForward();
  t.Step(1.0 / 60.0);
  EXPECT_GT(content->LocalScale().x, closing);
  EXPECT_LT(content->LocalScale().x, 0.8f);
  seq.PlayBackwards();
  t.Step(1.0);
  EXPECT_EQ(content->LocalScale().x, 0.0f);
  EXPECT_EQ(log.back(), "rewind");
}

// Faults: children capturing start values when the sequence is built rather than when their
// place comes; a finished child fighting a later one on the same value; callbacks at the
// wrong time or twice.
TEST_F(SequenceTest, ChildrenStartAtTheirPlaceAndCallbacksFireOnceOnTheWay) {
  Node* car = t.Node("Car");
  std::vector<std::pair<std::string, double>> events;
  const auto at = [&](const char* what) { events.emplace_back(what, t.world.GetTime().time); };
  auto seq = Tween::NewSequence(t.world);
  seq.Append(Tween::MoveX(*car, -10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { at("x"); }))
      .Append(Tween::Move(*car, {10, 0, -7}, 0.5f).SetRelative().SetEase(Ease::Linear))
      .InsertCallback(0.75f, [&] { at("callback"); })
      .OnComplete([&] { at("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  t.Step(0.5);
  EXPECT_NEAR(car->Position().x, -10.0f, 1e-3f);
  t.Step(0.5);
  EXPECT_NEAR(car->Position().x, 0.0f, 1e-3f) << "the relative move starts from the x move's end";
  EXPECT_NEAR(car->Position().z, -7.0f, 1e-3f);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "x");
  EXPECT_NEAR(events[0].second, 0.5, 0.02);
  EXPECT_EQ(events[1].first, "callback");
  EXPECT_NEAR(events[1].second, 0.75, 0.02);
  EXPECT_EQ(events[2].first, "done");
  EXPECT_FALSE(seq.IsActive()) << "auto-kill by default";
}

// Faults: the sequence ease ignored or applied after the children's own eases; a yoyo child
// not back at its start inside the sequence.
TEST_F(SequenceTest, SequenceEaseWarpsTheTimelineBeforeTheChildrensEases) {
  Node* a = t.Node("A");
  Node* text = t.Node("Text");
  auto seq = Tween::NewSequence(t.world);
  seq.Insert(0.0f, Tween::MoveX(*a, 1.0f, 1.0f).SetEase(Ease::Linear));
  seq.Insert(0.0f,
             Tween::Scale(*text, 1.25f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo));
  seq.SetEase(Ease::OutQuad);
  t.Step(0.5);
  EXPECT_NEAR(a->Position().x, 0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(text->LocalScale().x, 1.0f) << "the yoyo child ended on its start value";
}

// Fault: a sequence driving a destroyed node or running its completion for it.
TEST_F(SequenceTest, DestroyingAChildsTargetDropsTheWholeSequence) {
  Node* item = t.Node("Item");
  bool completed = false;
  auto seq = Tween::NewSequence(t.world);
  seq.Append(Tween::Scale(*item, 2.0f, 1.0f)).OnComplete([&] { completed = true; });
  t.Step(0.3);
  item->Destroy();
  t.Step(1.0);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(completed);
}

// Fault: a restart not replaying the delay or not bringing the children back to their start.
TEST_F(SequenceTest, RestartReplaysTheDelayFromTheStartValues) {
  Node* car = t.Node("Car");
  auto seq = Tween::NewSequence(t.world);
  seq.Append(Tween::MoveZ(*car, 10.0f, 1.0f).SetEase(Ease::Linear));
  seq.SetDelay(1.0f).SetAutoKill(false).Pause();
  int completed = 0;
  seq.OnComplete([&] { ++completed; });
  for (int round = 1; round <= 2; ++round) {
    seq.Restart();
    t.Step(0.9);
    EXPECT_NEAR(car->Position().z, 0.0f, 1e-3f) << round;
    t.Step(0.6);
    EXPECT_NEAR(car->Position().z, 5.0f, 0.1f) << round;
    t.Step(0.5);
    EXPECT_EQ(completed, round);
  }
}

// Fault: what sits at time 0 of a kept sequence running only on its first playback.
TEST_F(SequenceTest, WhatSitsAtTimeZeroRunsOnEveryReplay) {
  Node* cover = t.Node("Cover");
  int callbacks = 0, snaps = 0;
  auto seq = Tween::NewSequence(t.world);
  seq.InsertCallback(0.0f, [&] { ++callbacks; })
      .Insert(0.0f, Tween::Scale(*cover, 1.0f, 0.0f).OnComplete([&] { ++snaps; }))
      .Insert(0.0f, Tween::MoveX(*cover, 1.0f, 0.2f));
  seq.SetAutoKill(false);
  t.Step(0.3);
  seq.PlayBackwards();
  t.Step(0.3);
  seq.PlayForward();
  t.Step(0.3);
  seq.Restart();
  t.Step(0.3);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(snaps, 3);
}

}  // namespace
