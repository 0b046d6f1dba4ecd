// cortado: the game. Desktop window by default; `--headless` steps fixed 1/60 s frames as fast
// as the machine allows (tests, benchmarks, balancing).

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#include "Options.h"
#include "Services.h"
#include "autoplay/Autopilot.h"
#include "platform/app/DesktopApp.h"
#include "platform/scene/FrameRunner.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"

namespace {

using cortado::Options;
namespace fs = std::filesystem;

std::string DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/cortado";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/cortado";
  return "cortado-save";
}

// Why `file` cannot be written, or empty when it can (or is not asked for). Leaves no file
// behind that was not there.
std::string CannotWrite(const std::string& file) {
  if (file.empty()) return {};
  std::error_code ec;
  if (fs::is_directory(file, ec)) return file + " is a folder";
  const bool existed = fs::exists(file, ec);
  std::ofstream probe(file, std::ios::app);  // appending changes nothing there
  if (!probe) return "cannot write " + file + ": " + std::strerror(errno);
  probe.close();
  if (!existed) fs::remove(file, ec);
  return {};
}

void PrintErrors(const std::vector<platform::ContentError>& errors) {
  for (const auto& e : errors) std::cerr << "cortado: " << e.ToString() << "\n";
}

/// The game time the run ends at, in seconds.
double EndTime(const Options& options) {
  return (options.minutes > 0 ? options.minutes : 1.0) * 60.0;
}

/// Fixed frames until the game clock reaches the end. A game stopped at time scale 0 for ever
/// must not hang a headless run, so real time is capped too.
void RunHeadless(platform::World& world, const std::function<void(float)>& step,
                 const Options& options) {
  const double end = EndTime(options);
  const platform::Time& time = world.GetTime();
  while (time.time < end && time.unscaledTime < end * 10.0) step(platform::Time::FixedStep);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto code = cortado::ParseOptions(argc, argv, options, std::cout, std::cerr)) return *code;
  if (!options.fresh && options.saveDir.empty()) options.saveDir = DefaultSaveDir();
  // A screenshot is taken after headless frames: no window needed.
  if (!options.screenshotFile.empty()) options.headless = true;
  // Found out now rather than after a long run whose results would then be lost.
  for (const auto& [flag, file] : {std::pair{"--record", &options.recordFile},
                                   std::pair{"--screenshot", &options.screenshotFile},
                                   std::pair{"--journal", &options.journal}}) {
    if (const std::string problem = CannotWrite(*file); !problem.empty()) {
      std::cerr << "cortado: " << flag << ": " << problem << "\n";
      return 1;
    }
  }

  platform::InputTape replay;
  if (!options.replayFile.empty()) {
    std::ifstream in(options.replayFile, std::ios::binary);
    std::string error = "cannot be read";
    if (!in || !replay.Read(in, error)) {
      std::cerr << "cortado: " << options.replayFile << ": " << error << "\n";
      return 1;
    }
  }

  // A player's runs differ from one another; a replay plays with the seed it was recorded
  // with, and a headless run (tests, balancing) is the same every time unless told otherwise.
  if (!options.seedGiven) {
    if (replay.Seed())
      options.seed = *replay.Seed();
    else if (!options.headless && options.replayFile.empty())
      options.seed =
          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }

  cortado::Backends backends;
  platform::World world;
  if (auto errors = cortado::BuildWorld(world, options, backends); !errors.empty()) {
    PrintErrors(errors);
    return 1;
  }
  if (options.scene.empty()) options.scene = world.HasScene("Loading") ? "Loading" : "Main";
  if (auto errors = world.LoadScene(options.scene); !errors.empty()) {
    PrintErrors(errors);
    return 1;
  }

  if (backends.journal) backends.journal->Mark("playing");

  platform::FrameRunner runner(world);
  platform::InputTape record;
  record.SetSeed(options.seed);
  if (!options.recordFile.empty()) runner.Record(&record);
  if (!options.replayFile.empty()) runner.Replay(&replay);

  std::optional<autoplay::Autopilot> autopilot;
  if (options.autoplay) {
    autoplay::Autopilot::Settings bot;
    bot.runsTheShop = !options.padsOnly;
    autopilot.emplace(options.seed, bot);
  }
  const auto started = std::chrono::steady_clock::now();
  const auto report = [&] {
    const platform::Time& time = world.GetTime();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return world.GetReport().ToJson([&](platform::ReportWriter& w) {
      w.Number("frames", static_cast<double>(time.frameCount));
      w.Number("wallSeconds", wallSeconds);
      w.Number("gameSeconds", time.time);
      w.Text("scene", world.ActiveSceneName());
      w.Unsigned("seed", options.seed);
      if (autopilot) w.Number("idleSeconds", autopilot->IdleSeconds());
    });
  };
  const auto step = [&](float seconds) {
    if (autopilot) autopilot->Feed(world);
    runner.Step(seconds);
  };
  if (options.headless) {
    RunHeadless(world, step, options);
  } else {
    platform::DesktopOptions desktop;
    desktop.assetsDir = world.Files().AssetRoot();
    desktop.minutes = options.minutes;
    desktop.report = report;
    if (const int code = platform::RunDesktop(world, desktop, step)) return code;
  }
  // The report comes first: a file that fails to write at the end must not lose it.
  if (options.report) std::cout << report() << std::endl;
  int code = 0;
  if (!options.screenshotFile.empty()) {
    platform::ScreenshotOptions shot;
    shot.path = options.screenshotFile;
    shot.assetsDir = world.Files().AssetRoot();
    if (std::string error; !platform::RenderScreenshot(world, shot, &error)) {
      std::cerr << "cortado: " << error << "\n";
      code = 1;
    }
  }
  if (!options.recordFile.empty()) {
    std::ofstream out(options.recordFile);
    out << record.ToText();
    if (!out) {
      std::cerr << "cortado: cannot write " << options.recordFile << "\n";
      code = 1;
    }
  }
  return code;
}
