#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SaveDirectory.h"
#include "StoreReports.h"
#include "platform/storage/SqliteLogCopier.h"
#include "platform/storage/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// A child process that writes to a save and reports its progress through a pipe, to be killed
// in the middle of its work. `work` gets the pipe's write end and never returns into the test.
class Writer {
 public:
  explicit Writer(const std::function<void(int report)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      work(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    reports_ = fds[0];
  }
  ~Writer() { Kill(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  [[nodiscard]] bool Started() const { return pid_ > 0 && reports_ >= 0; }
  /// The next report the child wrote, or nothing once it has gone.
  template <class T>
  bool Read(T& value) {
    return read(reports_, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
  }
  /// Kills the child and waits for it; true when the kill ended it (it had not finished).
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status);
  }
  /// After Kill: the reports still in the pipe, the last one into `value`.
  template <class T>
  void Drain(T& value) {
    T next;
    while (Read(next)) value = next;
  }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
};

TEST(SqliteStore, ReopeningTheSaveDirectoryGivesEverythingBack) {
  test::SaveDirectory dir;
  {
    platform::SqliteStore store(dir.path / "nested" / "save");
    store.SetInt("Coin", 1234);
    store.SetInt("Magnet", -1);
    store.SetString("SignInTime", R"({"signInTime":"20261222"})");
    store.SetString("Deleted", "x");
    store.DeleteKey("Deleted");
    store.SaveText("Shop1", R"({"Area1":{"status":2,"cost":0}})");
  }
  platform::SqliteStore store(dir.path / "nested" / "save");
  EXPECT_EQ(store.File(), dir.path / "nested" / "save" / "cortado.db");
  EXPECT_EQ(store.GetInt("Coin"), 1234);
  EXPECT_EQ(store.GetInt("Magnet"), -1);
  EXPECT_EQ(store.GetString("SignInTime"), R"({"signInTime":"20261222"})");
  EXPECT_FALSE(store.HasKey("Deleted"));
  EXPECT_EQ(store.LoadText("Shop1"), R"({"Area1":{"status":2,"cost":0}})");
}

// A set of what the key already holds writes nothing; every other set must still be written,
// whatever came before it.
TEST(SqliteStore, SetsOfTheStoredValueAreSkippedAndEveryOtherSetIsKept) {
  using platform::SqliteStore;
  struct Case {
    const char* why;
    std::function<void(SqliteStore&)> sets;
    std::function<void(SqliteStore&)> check;
  };
  const Case cases[] = {
      {"the same text twice",
       [](SqliteStore& s) {
         s.SetString("K", "a");
         s.SetString("K", "a");
       },
       [](SqliteStore& s) { EXPECT_EQ(s.GetString("K"), "a"); }},
      {"back to an earlier text",
       [](SqliteStore& s) {
         s.SetString("K", "a");
         s.SetString("K", "b");
         s.SetString("K", "a");
       },
       [](SqliteStore& s) { EXPECT_EQ(s.GetString("K"), "a"); }},
      {"a number, then its digits as text",
       [](SqliteStore& s) {
         s.SetInt("K", 5);
         s.SetString("K", "5");
       },
       [](SqliteStore& s) {
         EXPECT_EQ(s.GetString("K"), "5");
         EXPECT_EQ(s.GetInt("K", -1), -1);
       }},
      {"an empty text, then the number zero",
       [](SqliteStore& s) {
         s.SetString("K", "");
         s.SetInt("K", 0);
       },
       [](SqliteStore& s) { EXPECT_EQ(s.GetInt("K", -1), 0); }},
      {"deleted, then set to what it held",
       [](SqliteStore& s) {
         s.SetInt("K", 7);
         s.DeleteKey("K");
         s.SetInt("K", 7);
       },
       [](SqliteStore& s) { EXPECT_EQ(s.GetInt("K", -1), 7); }},
      {"a record and a preference of one name and text",
       [](SqliteStore& s) {
         s.SetString("Shop1", "{}");
         s.SaveText("Shop1", "{}");
       },
       [](SqliteStore& s) {
         EXPECT_EQ(s.GetString("Shop1"), "{}");
         EXPECT_EQ(s.LoadText("Shop1"), "{}");
       }},
      {"the same value inside a transaction and after it",
       [](SqliteStore& s) {
         s.BeginTransaction();
         s.SetInt("K", 1);
         s.SaveText("R", "x");
         s.SetInt("K", 2);
         s.CommitTransaction();
         s.SetInt("K", 2);
         s.SaveText("R", "x");
         s.SetInt("K", 1);
       },
       [](SqliteStore& s) {
         EXPECT_EQ(s.GetInt("K"), 1);
         EXPECT_EQ(s.LoadText("R"), "x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::SaveDirectory dir;
    {
      SqliteStore store(dir.path);
      c.sets(store);
      c.check(store);
    }
    SqliteStore again(dir.path);  // and so it was written
    c.check(again);
  }

  // What the file shows another connection: a commit for each set that changed something.
  test::SaveDirectory dir;
  SqliteStore store(dir.path);
  store.SetString("MissionData", "day");
  store.SaveText("Shop1", "pads");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store.File().c_str(), &other), SQLITE_OK);
  const auto version = [other] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other, "PRAGMA data_version", -1, &s, nullptr);
    const std::int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
  };
  const std::int64_t before = version();
  for (int i = 0; i < 100; ++i) {
    store.SetString("MissionData", "day");
    store.SaveText("Shop1", "pads");
  }
  EXPECT_EQ(version(), before) << "a set of the stored value was committed";
  store.SetString("MissionData", "day2");
  EXPECT_NE(version(), before) << "a changed value was not committed";
  sqlite3_close(other);
}

TEST(SqliteStore, AKilledProcessLosesNoneOfTheSetsThatReturned) {
  test::SaveDirectory dir;
  Writer writer([&](int report) {
    platform::SqliteStore store(dir.path, nullptr);
    for (std::int32_t i = 0; i < 10'000'000; ++i) {
      store.SetInt("Coin" + std::to_string(i), i);
      store.SetString("Text" + std::to_string(i),
                      std::string(static_cast<std::size_t>(i % 300), 't'));
      if (write(report, &i, sizeof i) != sizeof i) _exit(1);
    }
  });
  ASSERT_TRUE(writer.Started());
  std::int32_t last = -1;
  // Enough writes for several background copies of the log to have run or be running.
  while (last < 10000 && writer.Read(last)) {
  }
  ASSERT_TRUE(writer.Kill()) << "the writer ended before it was killed";
  writer.Drain(last);
  ASSERT_GE(last, 10000);

  test::Reported reported;
  platform::SqliteStore store(dir.path, reported.Sink());
  EXPECT_TRUE(reported.problems.empty());
  int lost = 0;
  for (std::int32_t i = 0; i <= last; ++i) {
    if (store.GetInt("Coin" + std::to_string(i), -1) != i ||
        store.GetString("Text" + std::to_string(i), "lost").size() !=
            static_cast<std::size_t>(i % 300)) {
      ++lost;
    }
  }
  EXPECT_EQ(lost, 0) << "of " << last + 1 << " completed writes";
}

// Coins move from "Coin" to the record "Paid" in transactions while the parent kills the writer
// at a random moment of each run; every restart must find the sum whole. Without the
// transaction most kills land between the two sets, which are nearly all the writer does.
TEST(SqliteStore, AKilledProcessKeepsEachTransactionWholeOrNotAtAll) {
  constexpr std::int32_t Total = 1'000'000;
  test::SaveDirectory dir;
  std::mt19937 random(15);
  for (int run = 0; run < 8; ++run) {
    Writer writer([&](int report) {
      platform::SqliteStore store(dir.path, nullptr);
      std::int32_t paid = std::stoi(store.LoadText("Paid").value_or("0"));
      for (;;) {
        {
          platform::SaveTransaction together(&store);
          store.SetInt("Coin", Total - (paid + 1));
          store.SaveText("Paid", std::to_string(paid + 1));
        }
        ++paid;
        if (write(report, &paid, sizeof paid) != sizeof paid) _exit(1);
      }
    });
    ASSERT_TRUE(writer.Started());
    std::int32_t last = 0;
    for (int i = 0; i < 200 && writer.Read(last); ++i) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ASSERT_TRUE(writer.Kill()) << "run " << run << ": the writer ended before it was killed";

    platform::SqliteStore store(dir.path, nullptr);
    const std::int32_t coin = store.GetInt("Coin", Total);
    const std::int32_t paid = std::stoi(store.LoadText("Paid").value_or("0"));
    EXPECT_EQ(coin + paid, Total) << "run " << run << ": coins lost or made by the kill";
    EXPECT_GE(paid, last) << "run " << run << ": a committed transaction was lost";
  }
}

TEST(SqliteStore, AnOpenTransactionIsLostWholeWhenTheProcessIsKilled) {
  test::SaveDirectory dir;
  {
    platform::SqliteStore store(dir.path);
    store.SetInt("Coin", 100);
  }
  Writer writer([&](int report) {
    platform::SqliteStore store(dir.path, nullptr);
    platform::SaveTransaction outer(&store);
    store.SetInt("Coin", 40);
    {
      platform::SaveTransaction inner(&store);  // joins the outer one: no commit here
      store.SaveText("Shop1", R"({"A1":{"id":"A1","status":1,"cost":290}})");
    }
    const char done = 1;
    if (write(report, &done, 1) != 1) _exit(1);
    pause();
  });
  char done = 0;
  ASSERT_TRUE(writer.Started() && writer.Read(done));
  ASSERT_TRUE(writer.Kill());

  platform::SqliteStore store(dir.path);
  EXPECT_EQ(store.GetInt("Coin"), 100);
  EXPECT_FALSE(store.LoadText("Shop1")) << "the record went without the wallet";
  {
    platform::SaveTransaction together(&store);
    store.SetInt("Coin", 40);
  }
  store.SetInt("Magnet", 3);
  platform::SqliteStore reopened(dir.path);
  EXPECT_EQ(reopened.GetInt("Coin"), 40) << "a closed transaction is kept";
  EXPECT_EQ(reopened.GetInt("Magnet"), 3) << "sets after it commit on their own again";
}

TEST(SqliteStore, ADatabaseThatCannotBeReadIsKeptAsideAndAFreshOneUsed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
       }},
      {"a damaged page",
       [](const fs::path& file) {
         {
           platform::SqliteStore store(file.parent_path(), nullptr);
           for (int i = 0; i < 2000; ++i)
             store.SetString("Key" + std::to_string(i), std::string(50, 'v'));
         }
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 + 100);  // inside the second page, past the file header
         f << std::string(3000, '\xff');
       }},
      {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }},
  };
  for (const Case& c : cases) {
    test::SaveDirectory dir;
    const fs::path file = dir.path / "cortado.db";
    c.spoil(file);
    test::Reported reported;
    {
      platform::SqliteStore store(dir.path, reported.Sink());
      EXPECT_TRUE(store.IsPersistent()) << c.what;
      EXPECT_EQ(store.GetInt("Coin", 5), 5) << c.what;
      store.SetInt("Coin", 42);
    }
    ASSERT_EQ(reported.problems.size(), 1u) << c.what;
    EXPECT_NE(reported.problems[0].message.find("kept as cortado.db.broken-"), std::string::npos)
        << c.what << ": " << reported.problems[0].message;
    EXPECT_EQ(test::SetAside(dir.path).size(), 1u) << c.what << ": the old save is kept";
    platform::SqliteStore reopened(dir.path, reported.Sink());
    EXPECT_EQ(reopened.GetInt("Coin"), 42) << c.what;
    EXPECT_EQ(reported.problems.size(), 1u) << c.what << ": the fresh save opens cleanly";
  }
}

TEST(SqliteStore, WhereNothingCanBeWrittenTheRunKeepsValuesInMemory) {
  test::SaveDirectory dir;
  std::ofstream(dir.path / "file") << "a file where the save folder should be";
  test::Reported reported;
  platform::SqliteStore store(dir.path / "file", reported.Sink());
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("Coin", 9);
  store.SaveText("Shop1", "{}");
  EXPECT_EQ(store.GetInt("Coin"), 9);
  EXPECT_EQ(store.LoadText("Shop1"), "{}");
  ASSERT_EQ(reported.problems.size(), 1u);
  EXPECT_NE(reported.problems[0].message.find("will not be kept"), std::string::npos);
}

TEST(SqliteStore, TheLogIsCopiedIntoTheDatabaseWhileTheGameRuns) {
  test::SaveDirectory dir;
  platform::SqliteStore store(dir.path);
  for (int i = 0; i < 10000; ++i) store.SetString("Key" + std::to_string(i), std::string(200, 'v'));
  // The copy runs on its own thread; give it time, as a running game would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fs::file_size(store.File()) < 1'500'000 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(fs::file_size(store.File()), 1'500'000u) << "the background copy never ran";
}

TEST(SqliteStore, WhenTheSetsPauseTheLogIsCopiedAndEmptiedNotWrittenOver) {
  test::SaveDirectory dir;
  platform::SqliteStore store(dir.path);
  fs::path log = store.File();
  log += "-wal";
  auto waitForEmptyLog = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fs::file_size(log) > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return fs::file_size(log);
  };
  // A few sets, emptied while the game goes on; a burst, emptied once the sets pause; and again
  // from the emptied log.
  const int rounds[] = {100, 3000, 100};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < rounds[round]; ++i)
      store.SetInt("Coin" + std::to_string(i), round * 10000 + i);
    EXPECT_EQ(waitForEmptyLog(), 0u) << "round " << round << ": the copy never finished";
  }
  EXPECT_EQ(store.GetInt("Coin99"), 20099);
  EXPECT_EQ(store.GetInt("Coin2999"), 12999);
  EXPECT_GT(fs::file_size(store.File()), 3000u * 12) << "the sets are in the database itself";
}

// Sets that never pause, as fast as they come: the log is emptied each time it reaches its cap,
// so it stays small however long they go on, and every set is kept.
TEST(SqliteStore, UnderSetsThatNeverPauseTheLogStaysUnderItsCap) {
  test::SaveDirectory dir;
  std::uintmax_t longest = 0;
  int sets = 0;
  {
    platform::SqliteStore store(dir.path);
    fs::path log = store.File();
    log += "-wal";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      for (int i = 0; i < 500; ++i, ++sets) store.SetInt("Coin" + std::to_string(sets % 64), sets);
      std::error_code ec;
      longest = std::max(longest, fs::file_size(log, ec));
    }
  }
  // The log's own 32-byte header, then frames of a 1 KiB page and its header: room for the
  // frames written while the copy thread wakes (past twice the cap the sets wait), and for the
  // few of the commit that crossed it.
  constexpr std::uintmax_t Cap =
      32 + (2 * platform::SqliteLogCopier::MaxLogFrames + 4) * (1024 + 24);
  EXPECT_LE(longest, Cap) << "after " << sets << " sets";
  RecordProperty("longestLogBytes", static_cast<int>(longest));
  RecordProperty("sets", sets);
  platform::SqliteStore reopened(dir.path);
  for (int i = sets - 64; i < sets; ++i)
    EXPECT_EQ(reopened.GetInt("Coin" + std::to_string(i % 64)), i);
}

}  // namespace
