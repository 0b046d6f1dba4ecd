// Single preference writes on the main thread: our store against a bare SQLite insert with the
// same settings (page size, table, `synchronous`, write-ahead log) that copies its log into
// the database itself, on the writing thread, as SQLite does by default. So the ratio measures
// the store, not its settings. The two take turns, a block of writes at a time with a short
// pause after each pair, for long enough that our store's background copy (once a second)
// runs several times, between and during the writes. Every write is timed alone: the median is the
// usual cost, the worst one the longest stall a frame would see. On a busy machine the CPU may
// be taken away in the middle of a write, by the scheduler or, in a virtual machine, by the
// host; such writes (off the CPU without having waited for anything) are counted apart
// ("preempted"): the stall is the worst write that the thread spent working or waiting for the
// store.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/SqliteStore.h"
#include "support/GameWorld.h"
#include "support/Headline.h"

namespace {

namespace fs = std::filesystem;

constexpr auto Duration = std::chrono::seconds(4);
constexpr auto Pause = std::chrono::milliseconds(20);
constexpr int WritesPerRound = 50;
// The game writes a handful of keys over and over (the wallet on every coin).
const char* const Keys[] = {"Coin", "Magnet", "MissionData", "GameInit"};

struct Samples {
  std::vector<double> micros;  // writes that ran to the end on the CPU
  int preempted = 0;           // writes during which the scheduler took the CPU away
  int blocked = 0;             // writes during which the thread slept (waited for something)
  [[nodiscard]] double At(double quantile) const {
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(quantile * static_cast<double>(sorted.size() - 1))];
  }
  [[nodiscard]] double Max() const { return *std::max_element(micros.begin(), micros.end()); }
};

Samples ours, bare;

// Wall time beyond the thread's own CPU time that means the CPU was taken away.
constexpr double OffCpuMicros = 100.0;

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <class Write>
void TimeWrites(Samples& samples, int first, Write write) {
  for (int i = first; i < first + WritesPerRound; ++i) {
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const double cpuStart = ThreadCpuMicros();
    const auto start = std::chrono::steady_clock::now();
    write(Keys[i % 4], i);
    const auto end = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMicros() - cpuStart;
    getrusage(RUSAGE_THREAD, &after);
    const double micros = std::chrono::duration<double, std::micro>(end - start).count();
    const bool waited = after.ru_nvcsw > before.ru_nvcsw;
    if (!waited && (after.ru_nivcsw > before.ru_nivcsw || micros - cpu > OffCpuMicros)) {
      ++samples.preempted;
      continue;
    }
    if (waited) ++samples.blocked;
    samples.micros.push_back(micros);
  }
}

// A plain store: our file's page size and table, our connection's `synchronous`.
class BareStore {
 public:
  BareStore(const fs::path& dir, const fs::path& ours) {
    std::string pageSize = "4096", table, synchronous = "0";
    sqlite3* peek = nullptr;
    sqlite3_open(ours.c_str(), &peek);
    Read(peek, "PRAGMA page_size", pageSize);
    Read(peek, "SELECT sql FROM sqlite_master WHERE name = 'preference'", table);
    sqlite3_close(peek);
    sqlite3_open((dir / "bare.db").c_str(), &db_);
    const std::string setup = "PRAGMA page_size=" + pageSize +
                              "; PRAGMA journal_mode=WAL; PRAGMA synchronous=" + synchronous +
                              "; " + table;
    sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preference(key, value) VALUES(?1, ?2)", -1,
                       &insert_, nullptr);
  }
  ~BareStore() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  void Set(const char* key, int value) {
    sqlite3_bind_text(insert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(insert_, 2, value);
    sqlite3_step(insert_);
    sqlite3_reset(insert_);
  }

 private:
  static void Read(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

void SaveWrite(benchmark::State& state) {
  {
    const bench::TempFolder folder;
    const fs::path& dir = folder.Path();
    platform::SqliteStore store(dir);
    store.SetInt("Coin", 0);  // the file and its table exist now
    BareStore plain(dir, store.File());
    for (auto _ : state) {
      const auto end = std::chrono::steady_clock::now() + Duration;
      for (int r = 0; std::chrono::steady_clock::now() < end; ++r) {
        TimeWrites(ours, r * WritesPerRound, [&](const char* k, int v) { store.SetInt(k, v); });
        TimeWrites(bare, r * WritesPerRound, [&](const char* k, int v) { plain.Set(k, v); });
        std::this_thread::sleep_for(Pause);
      }
    }
  }
  for (auto [name, s] : {std::pair{"ours", &ours}, std::pair{"bare", &bare}}) {
    const std::string prefix(name);
    state.counters[prefix + "_median_us"] = s->At(0.5);
    state.counters[prefix + "_p99_us"] = s->At(0.99);
    state.counters[prefix + "_max_us"] = s->Max();
    state.counters[prefix + "_blocked"] = s->blocked;
    state.counters[prefix + "_preempted"] = s->preempted;
  }
}
BENCHMARK(SaveWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  if (ours.micros.empty() || bare.micros.empty()) return 0;
  bench::Headline("save_write", ours.At(0.5), bare.At(0.5), "us");
  bench::Headline("save_stall", ours.Max() / 1000, bare.Max() / 1000, "ms");
  return 0;
}
