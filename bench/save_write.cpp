// Single preference writes on the main thread: our store against a bare SQLite insert in
// write-ahead mode with its own automatic checkpoints, the way a store is usually written.
// Every write is timed alone: the median is the usual cost, the maximum is the worst stall a
// frame would see. On a busy machine the maximum also catches the scheduler taking the CPU
// away, so each write also counts whether the thread itself went to sleep (waited for the disk
// or a lock): "blocked" writes are the ones the store is to blame for.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/SqliteStore.h"
#include "support/Headline.h"

namespace {

constexpr int Writes = 10'000;
// The game writes a handful of keys over and over (the wallet on every coin).
const char* const Keys[] = {"Coin", "Magnet", "MissionData", "GameInit"};

struct Samples {
  std::vector<double> micros;
  int blocked = 0;          // writes during which the thread slept
  double blockedMax = 0.0;  // the longest of those, microseconds
  [[nodiscard]] double At(double quantile) const {
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(quantile * static_cast<double>(sorted.size() - 1))];
  }
  [[nodiscard]] double Max() const { return *std::max_element(micros.begin(), micros.end()); }
};

Samples ours, bare;

std::filesystem::path FreshDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cortado-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

template <class Write>
void TimeWrites(benchmark::State& state, Samples& samples, Write write) {
  samples.micros.clear();
  samples.micros.reserve(Writes);
  samples.blocked = 0;
  samples.blockedMax = 0.0;
  std::int32_t i = 0;
  for (auto _ : state) {
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    auto start = std::chrono::steady_clock::now();
    write(Keys[i % 4], i);
    auto end = std::chrono::steady_clock::now();
    getrusage(RUSAGE_THREAD, &after);
    const double micros = std::chrono::duration<double, std::micro>(end - start).count();
    samples.micros.push_back(micros);
    if (after.ru_nvcsw > before.ru_nvcsw) {
      ++samples.blocked;
      samples.blockedMax = std::max(samples.blockedMax, micros);
    }
    ++i;
  }
  state.counters["median_us"] = samples.At(0.5);
  state.counters["p99_us"] = samples.At(0.99);
  state.counters["max_us"] = samples.Max();
  state.counters["blocked"] = samples.blocked;
  state.counters["blocked_max_us"] = samples.blockedMax;
}

void SaveWrite(benchmark::State& state) {
  auto dir = FreshDirectory();
  {
    platform::SqliteStore store(dir);
    TimeWrites(state, ours, [&](const char* key, std::int32_t v) { store.SetInt(key, v); });
  }
  std::filesystem::remove_all(dir);
}

void BareSqliteInsert(benchmark::State& state) {
  auto dir = FreshDirectory();
  sqlite3* db = nullptr;
  sqlite3_open((dir / "bare.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE kv(key TEXT PRIMARY KEY, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &insert,
                     nullptr);
  TimeWrites(state, bare, [&](const char* key, std::int32_t v) {
    sqlite3_bind_text(insert, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, v);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  });
  sqlite3_finalize(insert);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

BENCHMARK(BareSqliteInsert)->Iterations(Writes)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveWrite)->Iterations(Writes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  if (ours.micros.empty() || bare.micros.empty()) return 0;
  bench::Headline("save_write", ours.At(0.5), bare.At(0.5), "us");
  bench::Headline("save_stall", ours.Max() / 1000, bare.Max() / 1000, "ms");
  return 0;
}
