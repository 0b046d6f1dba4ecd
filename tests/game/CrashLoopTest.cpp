// The game killed at any moment: the headless bot plays one save, is killed with SIGKILL at a
// random moment, and starts again from that save, over and over. The game journals every
// value it stores and when the save has it safe (`--journal`); after each kill the save must
// pass SQLite's integrity check and hold every acknowledged value, the game must start again,
// and the coins in the wallet and in the pads never shrink but by a purchase. CORTADO_KILLS
// sets the number of kills (scripts/crashloop runs a hundred).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/InputTape.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/storage/SqliteStore.h"
#include "shop/ShopScene.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A save's state as the harness compares it: "pref:Key" -> "i:120" or "s:text", and
// "record:Key" -> the record's JSON text.
using State = std::map<std::string, std::string>;

int Kills() {
  const char* text = std::getenv("CORTADO_KILLS");
  return text && std::atoi(text) > 0 ? std::atoi(text) : 10;
}

// Coins in the wallet and paid into the pads: only a purchase may lower them.
long long Worth(const State& state, const std::map<std::string, int>& prices) {
  long long worth = 0;
  if (auto coin = state.find("pref:Coin"); coin != state.end() && coin->second.starts_with("i:"))
    worth += std::stoll(coin->second.substr(2));
  for (const char* shop : {"Shop1", "Shop2"}) {
    auto record = state.find(std::string("record:") + shop);
    if (record == state.end()) continue;
    const Json pads = Json::parse(record->second, nullptr, false);
    if (!pads.is_object()) continue;
    for (const auto& [id, pad] : pads.items()) {
      const auto price = prices.find(std::string(shop) + "/" + id);
      if (price == prices.end() || pad.value("status", 0) == 0) continue;
      worth += price->second - pad.value("cost", price->second);
    }
  }
  return worth;
}

// The save as it lies on disk, read without the game's store (which would repair what it
// finds), with the verdict of SQLite's full integrity check.
State ReadSave(const fs::path& file, std::string& integrity) {
  State state;
  sqlite3* db = nullptr;
  integrity = "cannot be opened";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    const auto each = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& take) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) take(s);
      sqlite3_finalize(s);
    };
    const auto text = [](sqlite3_stmt* s, int column) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
      return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : "";
    };
    integrity.clear();
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) { integrity += text(s, 0); });
    each("SELECT key, value FROM preference", [&](sqlite3_stmt* s) {
      state["pref:" + text(s, 0)] =
          (sqlite3_column_type(s, 1) == SQLITE_INTEGER ? "i:" : "s:") + text(s, 1);
    });
    each("SELECT key, json FROM record",
         [&](sqlite3_stmt* s) { state["record:" + text(s, 0)] = text(s, 1); });
  }
  sqlite3_close(db);
  return state;
}

// Values the game stored together (one acknowledgement's worth): key, value (none: deleted).
using Group = std::vector<std::pair<std::string, std::optional<std::string>>>;

State Apply(State state, const Group& group) {
  for (const auto& [key, value] : group) {
    if (value)
      state[key] = *value;
    else
      state.erase(key);
  }
  return state;
}

// Whether `group`, taking the state from `from`, lowered the coins without buying anything: a
// purchase stores more than the wallet and the pads (staff, upgrades).
bool Shrinks(const State& from, const Group& group, const std::map<std::string, int>& prices) {
  for (const auto& [key, value] : group)
    if (key != "pref:Coin" && !key.starts_with("record:Shop")) return false;
  return Worth(Apply(from, group), prices) < Worth(from, prices);
}

// One run's journal read back: the state it acknowledged, the values it wrote after its last
// acknowledgement (kept or lost together), and what it reported.
struct Journal {
  State acknowledged;
  Group unacknowledged;
  std::vector<std::string> problems;
  bool playing = false;
  int acks = 0;
  std::string shrank;  // the first acknowledged step that lowered the coins without a purchase
};

Journal ReadJournal(const fs::path& file, const State& before,
                    const std::map<std::string, int>& prices) {
  Journal journal;
  journal.acknowledged = before;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // a last line without its newline was cut short by the kill
    const Json j = Json::parse(line, nullptr, false);
    if (j.contains("set")) {
      const std::string value = j.contains("int") ? "i:" + std::to_string(j["int"].get<long long>())
                                                  : "s:" + j["text"].get<std::string>();
      journal.unacknowledged.emplace_back("pref:" + j["set"].get<std::string>(), value);
    } else if (j.contains("record")) {
      journal.unacknowledged.emplace_back("record:" + j["record"].get<std::string>(),
                                          j["json"].get<std::string>());
    } else if (j.contains("delete")) {
      journal.unacknowledged.emplace_back("pref:" + j["delete"].get<std::string>(), std::nullopt);
    } else if (j.contains("ack")) {
      if (journal.shrank.empty() && Shrinks(journal.acknowledged, journal.unacknowledged, prices))
        journal.shrank = line;
      journal.acknowledged = Apply(journal.acknowledged, journal.unacknowledged);
      journal.unacknowledged.clear();
      ++journal.acks;
    } else if (j.contains("problem")) {
      journal.problems.push_back(j["problem"].get<std::string>());
    } else if (j.value("mark", "") == "playing") {
      journal.playing = true;
    }
  }
  return journal;
}

// Presses F3 (a thousand coins) every 20 s of game time for ten hours, so that every run has
// money to pay pads with.
void WriteTape(const fs::path& file) {
  using platform::InputEvent;
  platform::InputTape tape;
  for (std::uint64_t frame = 30; frame < 10 * 3600 * 60; frame += 20 * 60) {
    tape.Record(frame, {InputEvent{InputEvent::Kind::KeyDown, 0, 0, 0, platform::Key::F3}});
    tape.Record(frame + 1, {InputEvent{InputEvent::Kind::KeyUp, 0, 0, 0, platform::Key::F3}});
  }
  std::ofstream(file) << tape.ToText();
}

// Starts the game on `root`/save with its tape and log beside the save. Everything the child
// needs is made before the fork: it only opens files and runs the game.
pid_t Start(const fs::path& root, const fs::path& journal, int seed) {
  const std::string seedText = std::to_string(seed), save = root / "save",
                    tape = root / "money.tape", log = root / "run.log";
  const pid_t child = fork();
  if (child != 0) return child;
  const int quiet = open("/dev/null", O_WRONLY);
  const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(quiet, STDOUT_FILENO);
  dup2(logFile >= 0 ? logFile : quiet, STDERR_FILENO);
  execl(CORTADO_EXECUTABLE, "cortado", "--headless", "--autoplay", "--minutes", "600", "--seed",
        seedText.c_str(), "--save-dir", save.c_str(), "--journal", journal.c_str(), "--replay",
        tape.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

bool SaysPlaying(const fs::path& journal) {
  std::ifstream in(journal);
  std::string line;
  while (std::getline(in, line))
    if (line == R"({"mark":"playing"})") return true;
  return false;
}

TEST(CrashLoopTest, EveryAcknowledgedValueSurvivesAKillAtAnyMoment) {
  const int kills = Kills();
  const std::map<std::string, int> prices = test::PadPrices();
  test::SaveDirectory dir;
  const fs::path save = dir.path / "save";
  {
    platform::SqliteStore seed(save);
    seed.SetInt("Coin", 5000);
  }
  WriteTape(dir.path / "money.tape");
  std::string integrity;
  State before = ReadSave(save / "cortado.db", integrity);
  std::mt19937 random(27);
  std::uniform_int_distribution<int> playFor(0, 2500);  // milliseconds after the game started
  int failedStarts = 0, lost = 0, damaged = 0, inStartUp = 0, keptUnacknowledged = 0,
      killedWithUnacknowledged = 0, acks = 0;
  // One start more than kills: the last only shows that the game starts after the last kill.
  for (int run = 0; run <= kills; ++run) {
    const std::string what = "kill " + std::to_string(run);
    const fs::path journalFile = dir.path / ("journal-" + std::to_string(run));
    const pid_t child = Start(dir.path, journalFile, run);
    ASSERT_GT(child, 0);
    // One kill in ten lands during the start; the others once the game plays.
    const bool early = run % 10 == 5 && run < kills;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    bool exited = false;
    while (!early && !SaysPlaying(journalFile) && std::chrono::steady_clock::now() < giveUp &&
           !(exited = waitpid(child, &status, WNOHANG) == child))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!early && (exited || !SaysPlaying(journalFile))) {
      ++failedStarts;
      std::ifstream log(dir.path / "run.log");
      ADD_FAILURE() << what << ": the game did not start:\n" << log.rdbuf();
    }
    if (run == kills) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(early ? random() % 40 : playFor(random)));
    if (!exited) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    inStartUp += early && !SaysPlaying(journalFile);

    const State after = ReadSave(save / "cortado.db", integrity);
    if (integrity != "ok") {
      ++damaged;
      ADD_FAILURE() << what << ": the save fails its integrity check: " << integrity;
    }
    const Journal journal = ReadJournal(journalFile, before, prices);
    acks += journal.acks;
    for (const std::string& problem : journal.problems)
      ADD_FAILURE() << what << ": the game reported: " << problem;
    EXPECT_EQ(journal.shrank, "") << what << ": the coins shrank without a purchase";
    // The values written after the last acknowledgement are kept all together or not at all.
    const State whole = Apply(journal.acknowledged, journal.unacknowledged);
    killedWithUnacknowledged += !journal.unacknowledged.empty();
    if (after == whole && whole != journal.acknowledged) {
      ++keptUnacknowledged;
      EXPECT_FALSE(Shrinks(journal.acknowledged, journal.unacknowledged, prices))
          << what << ": the coins shrank without a purchase in the last, unacknowledged step";
    } else if (after != journal.acknowledged) {
      ++lost;
      std::string diff;
      for (const auto& [key, value] : journal.acknowledged)
        if (!after.contains(key) || after.at(key) != value)
          diff += "\n  " + key + ": acknowledged " + value.substr(0, 80) + ", saved " +
                  (after.contains(key) ? after.at(key).substr(0, 80) : "nothing");
      for (const auto& [key, value] : after)
        if (!journal.acknowledged.contains(key))
          diff += "\n  " + key + ": saved, never acknowledged";
      ADD_FAILURE() << what << ": the save differs from what the game acknowledged:" << diff;
    }
    before = after;
  }
  RecordProperty("kills", kills);
  RecordProperty("failedStarts", failedStarts);
  RecordProperty("lostAcknowledgedWrites", lost);
  RecordProperty("damagedSaves", damaged);
  RecordProperty("acknowledgements", acks);
  RecordProperty("killsDuringStartUp", inStartUp);
  RecordProperty("killsWithUnacknowledgedValues", killedWithUnacknowledged);
  RecordProperty("unacknowledgedValuesKept", keptUnacknowledged);
  std::printf(
      "crash loop: %d kills (%d during start-up), %d failed starts, %d lost "
      "acknowledged writes, %d damaged saves; %d acknowledgements, %d kills left values "
      "unacknowledged (%d of them kept whole)\n",
      kills, inStartUp, failedStarts, lost, damaged, acks, killedWithUnacknowledged,
      keptUnacknowledged);
  EXPECT_GT(acks, kills) << "the runs saved too little to test anything";
}

}  // namespace
