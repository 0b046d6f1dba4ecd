/*
 * Reads the command line with CLI11: flags are bound to the fields of Options, and checks reject
 * bad values during the parse, so main learns of them before it builds a world. Minutes and seed
 * take a detour through text, where the same small parsers serve first as the check and later as
 * the conversion. A result without a value means carry on; a number is the exit code main returns
 * at once.
 */
#include "Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/adnet/AdNetworkSettings.h"
#include "platform/device/UtcClock.h"
#include "presentation/LanguageNames.h"

namespace cortado {
namespace {

// The longest run a flag may ask for: about two years of game time, far beyond any test.
constexpr double MaxMinutes = 1e6;

// `text` as a number of minutes, or nothing when it is not a plain one in (0, MaxMinutes].
std::optional<double> Minutes(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it can't use, so `end` must reach the end of the text:
  // "10x" fails. Zero is refused too, which keeps 0 free to mean that no limit was given.
  if (text.empty() || end != text.c_str() + text.size() || !(value > 0 && value <= MaxMinutes))
    return std::nullopt;  // also NaN, which fails every comparison
  return value;
}

// `text` as a seed: decimal digits only, no sign, within 64 bits.
std::optional<std::uint64_t> Seed(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" leaves `end` at the a, and 18446744073709551616 is one too many for 64 bits and sets
  // `ec`.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// CLI11 prints "--flag: " before what a check returns.
std::string Got(const std::string& text) { return ", got '" + text + "'"; }

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options,
                                std::ostream& out, std::ostream& err) {
  std::string minutes, seed;
  CLI::App app{"Cortado: run a coffee shop"};
  app.add_flag("--headless", options.headless,
               "No window and no sound; fixed 1/60 s frames as fast as possible");
  app.add_option("--minutes", minutes, "Stop after this many minutes of game time")
      ->check([](const std::string& text) {
        // An empty string tells CLI11 the value is fine; other text becomes its error.
        return Minutes(text)
                   ? std::string()
                   : "expected a number of minutes above 0 and at most 1000000" + Got(text);
      });
  app.add_option("--seed", seed, "Seed of the random generator (0 to 18446744073709551615)")
      ->check([](const std::string& text) {
        return Seed(text) ? std::string()
                          : "expected a whole number from 0 to 18446744073709551615" + Got(text);
      });
  app.add_option("--save-dir", options.saveDir,
                 "Folder of the saves (default: $XDG_DATA_HOME/cortado)");
  app.add_flag("--fresh", options.fresh, "Start from a new empty save kept in memory only");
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
        // Applied to throwaway settings just to test the text; ProvideAds applies it again over
        // the loaded config.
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
  app.add_option(
      "--journal", options.journal,
      "Append every value the game saves, and when it is safe, to this file (kill tests)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help as well; exit prints the help to `out` and returns 0, while real
    // errors go to `err` with a non-zero code.
    return app.exit(e, out, err);
  }
  // The checks have accepted these texts, so the optionals hold values. An absent flag leaves its
  // text empty and the default in place.
  if (!minutes.empty()) options.minutes = *Minutes(minutes);
  if (!seed.empty()) options.seed = *Seed(seed);
  // The number alone can't tell, as --seed 1 equals the default; main needs to know before it
  // takes a replay's or the clock's seed instead.
  options.seedGiven = !seed.empty();
  return std::nullopt;
}

}  // namespace cortado
