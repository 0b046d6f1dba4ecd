/*
 * Checks that input written to a tape and played back drives a seeded scene to the same end, and
 * that a tape read from text is taken whole or refused with the line at fault. RunTestScene builds
 * a fresh world for each run and returns its report as a string, so two runs are compared by
 * comparing strings. A run can record and replay at once, which shows that a replay writes the
 * same tape again. The remaining tests feed the reader by hand with broken, seeded and endless
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <streambuf>
#include <string>

#include "platform/scene/FrameRunner.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using platform::InputEvent;
using platform::Key;

constexpr int Frames = 900;

/// One run of the test scene as `cortado` runs it: seeded, stepped by a FrameRunner. With a
/// player, input is made up from `playerSeed` (keys held for a while, pointer drags);
/// otherwise the tape is replayed. Returns the report.
std::string RunTestScene(std::uint64_t seed, platform::InputTape* record,
                         platform::InputTape* replay, bool player) {
  platform::World world;
  world.GetRandom().Seed(seed);
  platform::RegisterCoreComponents(world.Components());
  world.Files().RegisterScenes();
  const auto errors = world.LoadScene("Test");
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
  platform::FrameRunner runner(world);
  runner.Record(record);
  runner.Replay(replay);
  // A generator of its own, with a fixed seed: drawing from the world's would shift the numbers
  // the scene gets, and a replay, which makes up no input, would then end elsewhere.
  platform::Random playerDice(99);
  const Key keys[] = {Key::W, Key::A, Key::S, Key::D, Key::Left, Key::Up};
  bool dragging = false;
  for (int frame = 0; frame < Frames; ++frame) {
    if (player && playerDice.Range(0, 10) == 0) {
      const Key key = keys[playerDice.Range(0, 6)];
      const bool down = !world.Input().IsKeyHeld(key);
      world.Input().Push(
          {down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, 0, 0, key});
    }
    if (player && playerDice.Range(0, 4) == 0) {
      // The pointer goes down first, then moves, and with a one in five chance lifts; `dragging`
      // follows the kind so that no move or lift comes without a press.
      const auto kind = !dragging                     ? InputEvent::Kind::PointerDown
                        : playerDice.Range(0, 5) == 0 ? InputEvent::Kind::PointerUp
                                                      : InputEvent::Kind::PointerMove;
      dragging = kind != InputEvent::Kind::PointerUp;
      world.Input().Push(
          {kind, 0, playerDice.Range(0.0f, 1080.0f) + 0.123f, playerDice.Range(0.0f, 1920.0f)});
    }
    runner.Step();
  }
  return world.GetReport().ToJson([&](platform::ReportWriter& w) {
    w.Number("frames", static_cast<double>(world.GetTime().frameCount));
    // One more draw at the end helps to show whether both runs took the same number of random
    // values along the way.
    w.Number("random", static_cast<double>(world.GetRandom().Range(0, 1 << 30)));
  });
}

TEST(ReplayTest, ARecordedRunReplayedWithTheSameSeedEndsInTheSameReport) {
  platform::InputTape recorded;
  const std::string played = RunTestScene(7, &recorded, nullptr, true);
  const std::string text = recorded.ToText();
  ASSERT_GT(std::count(text.begin(), text.end(), '\n'), 100) << "one line per event";
  EXPECT_EQ(played.find("\"position\":[0,0,0]"), std::string::npos)
      << "the input must move the mover: " << played;

  platform::InputTape tape;
  std::string error;
  ASSERT_TRUE(tape.FromText(text, error)) << error;
  EXPECT_FALSE(tape.Seed()) << "a tape recorded without a seed has none";
  platform::InputTape again;
  EXPECT_EQ(RunTestScene(7, &again, &tape, false), played) << "the text tape reproduces the run";
  EXPECT_EQ(again.ToText(), text) << "recording a replay gives the same tape";

  platform::InputTape shortTape;
  // Cuts at the last newline in the first half and keeps that newline, so the shortened tape ends
  // on a whole line and still parses.
  ASSERT_TRUE(shortTape.FromText(text.substr(0, text.rfind('\n', text.size() / 2) + 1), error));
  EXPECT_NE(RunTestScene(7, nullptr, &shortTape, false), played) << "a different input must show";
}

TEST(ReplayTest, ABrokenTapeNamesItsLineAndKeepsNothing) {
  platform::InputTape tape;
  std::string error;
  // A good tape goes in first so that a failed read has something to lose.
  ASSERT_TRUE(tape.FromText("1 keydown 1\n2 down 0 10.5 20\n", error));
  const std::string kept = tape.ToText();
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"1 keydown 1\nx\n", "line 2"},
      {"1 jump 0 1 2\n", "line 1"},
      {"1 keydown 999\n", "line 1"},
      {"5 keyup 1\n3 keyup 1\n", "line 2"},  // frames out of order
      {"1 move 0 1\n", "line 1"},
      {"seed -1\n", "line 1"},  // seeds are whole numbers of 64 bits
      {"seed 18446744073709551616\n", "line 1"},
      {"seed 3x\n", "line 1"},
      {"seed 3\nseed 4\n", "line 2"},     // one seed
      {"1 keyup 1\nseed 3\n", "line 2"},  // before the events
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(tape.FromText(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(tape.ToText(), kept) << "a bad tape replaces nothing";
  }
}

TEST(ReplayTest, TheSeedOfTheRecordedRunIsWrittenFirstAndReadBackExactly) {
  // The largest 64-bit number, 2^64 - 1. Passing it through a double would round it up to 2^64, so
  // it shows that the digits are handled as a whole number.
  constexpr std::uint64_t Largest = 18446744073709551615u;
  platform::InputTape recorded;
  recorded.SetSeed(Largest);
  recorded.Record(4, {{InputEvent::Kind::KeyDown, 0, 0, 0, Key::W}});
  const std::string text = recorded.ToText();
  EXPECT_EQ(text.substr(0, text.find('\n')), "seed 18446744073709551615");
  platform::InputTape tape;
  std::string error;
  ASSERT_TRUE(tape.FromText(text, error)) << error;
  EXPECT_EQ(tape.Seed(), Largest) << "all 64 bits of it";
  EXPECT_EQ(tape.ToText(), text);
  ASSERT_TRUE(tape.FromText("4 keydown 1\n", error)) << error;
  EXPECT_FALSE(tape.Seed()) << "a tape read anew keeps no seed of the one before";
}

// A stream that never ends and holds no newline, as a device does: `fill` for ever.
class Endless : public std::streambuf {
 public:
  explicit Endless(char fill) { std::fill(std::begin(buffer_), std::end(buffer_), fill); }

 protected:
  int_type underflow() override {
    // Offers the same buffer again at each refill and never reports the end, so a reader that
    // waits for a newline or the end would not return.
    setg(buffer_, buffer_, buffer_ + sizeof buffer_);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  char buffer_[4096];
};

TEST(ReplayTest, AStreamWithoutEndStopsAtTheFirstOverlongLineAndNamesIt) {
  // Zero bytes, a digit that could open a frame number, and blanks that a parser might skip: in
  // each case the line's length must stop the read.
  for (const char fill : {'\0', '7', ' '}) {
    Endless bytes(fill);
    std::istream in(&bytes);
    platform::InputTape tape;
    std::string error;
    EXPECT_FALSE(tape.Read(in, error)) << "filled with " << int{fill};
    EXPECT_EQ(error, "line 1: longer than 200 characters") << "filled with " << int{fill};
  }
}

}  // namespace
