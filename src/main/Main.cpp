// cortado: the game. Desktop window by default; `--headless` steps fixed 1/60 s frames as fast
// as the machine allows (tests, benchmarks, balancing).

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "Options.h"
#include "Services.h"
#include "autoplay/Autopilot.h"
#include "platform/adnet/AdNetworkSettings.h"
#include "platform/app/DesktopApp.h"
#include "platform/device/UtcClock.h"
#include "platform/scene/FrameRunner.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "presentation/LanguageNames.h"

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

std::string MakeFreshSaveDir() {
  std::string pattern = (fs::temp_directory_path() / "cortado-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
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
  CLI::App app{"Cortado: run a coffee shop"};
  app.add_flag("--headless", options.headless,
               "No window and no sound; fixed 1/60 s frames as fast as possible");
  app.add_option("--minutes", options.minutes, "Stop after this many minutes of game time")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--save-dir", options.saveDir,
                 "Folder of the saves (default: $XDG_DATA_HOME/cortado)");
  app.add_flag("--fresh", options.fresh, "Start from a new empty save in a temporary folder");
  const std::vector<std::string> languages(game::LanguageNames.begin(), game::LanguageNames.end());
  app.add_option("--lang", options.lang, "Language for this run, not stored")
      ->check(CLI::IsMember(languages));
  app.add_flag("--report", options.report, "Print a JSON summary at exit");
  app.add_option("--record", options.recordFile, "Write every input event with its frame number");
  app.add_option("--replay", options.replayFile, "Feed back the input events of a recording")
      ->check(CLI::ExistingFile);
  app.add_option("--scene", options.scene, "First scene (default: the loading scene, else Main)");
  app.add_flag("--autoplay", options.autoplay, "A bot steers the joystick");
  app.add_flag("--pads-only", options.padsOnly,
               "With --autoplay: the bot serves nobody and only pays for pads, so the wallet "
               "moves by payments alone");
  app.add_option("--screenshot", options.screenshotFile,
                 "Render one frame after --minutes and write it as PNG");
  app.add_option("--ads", options.ads,
                 "Ad network over its config: simulated or none, and fill=F,latency=S,length=S")
      ->check([](const std::string& text) {
        platform::AdNetworkSettings scratch;
        std::string error;
        return platform::ApplyAdNetworkFlag(text, scratch, &error) ? std::string() : error;
      });
  app.add_option("--now", options.now,
                 "Start the game's UTC clock at this ISO time (2026-03-14T09:30:00Z); it runs on "
                 "from there")
      ->check([](const std::string& text) {
        return platform::ParseIsoDateTime(text) ? std::string()
                                                : "'" + text + "' is not an ISO UTC time";
      });
  CLI11_PARSE(app, argc, argv);

  if (options.fresh) {
    options.saveDir = MakeFreshSaveDir();
    if (options.saveDir.empty()) {
      std::cerr << "cortado: cannot make a temporary save folder\n";
      return 1;
    }
  } else if (options.saveDir.empty()) {
    options.saveDir = DefaultSaveDir();
  }
  struct RemoveFresh {
    const Options& o;
    ~RemoveFresh() {
      std::error_code ec;
      if (o.fresh) fs::remove_all(o.saveDir, ec);
    }
  } removeFresh{options};

  // A screenshot is taken after headless frames: no window needed.
  if (!options.screenshotFile.empty()) options.headless = true;

  platform::InputTape replay;
  if (!options.replayFile.empty()) {
    std::ifstream in(options.replayFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!replay.FromText(text.str(), error)) {
      std::cerr << "cortado: " << options.replayFile << ": " << error << "\n";
      return 1;
    }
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

  platform::FrameRunner runner(world);
  platform::InputTape record;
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
      w.Number("seed", static_cast<double>(options.seed));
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
  if (!options.screenshotFile.empty()) {
    platform::ScreenshotOptions shot;
    shot.path = options.screenshotFile;
    shot.assetsDir = world.Files().AssetRoot();
    if (std::string error; !platform::RenderScreenshot(world, shot, &error)) {
      std::cerr << "cortado: " << error << "\n";
      return 1;
    }
  }
  if (!options.recordFile.empty()) {
    std::ofstream out(options.recordFile);
    out << record.ToText();
    if (!out) {
      std::cerr << "cortado: cannot write " << options.recordFile << "\n";
      return 1;
    }
  }
  if (options.report) std::cout << report() << std::endl;
  return 0;
}
