/*
 * Checks that preferences keep their types, reach the disk when saved and hold up when several
 * connections or processes share one database. A store keeps changes pending until Save or its
 * destructor writes them, so the tests open a second store on the same directory to see what
 * really got there. Child processes are forked where a crash or true concurrency is needed. The
 * last test goes through the static facade, which must be opened before use and closed again.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "engine/base/file_system.h"
#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace {

using engine::PreferenceStore;
using testing_support::TempDir;

// Runs `body` in a child process that exits 0, or 3 when body throws.
pid_t StartChild(const std::function<void()>& body) {
  // The child leaves through _exit on both paths, so it never returns into the test runner it was
  // copied from and runs none of its exit handlers.
  pid_t pid = ::fork();
  if (pid == 0) {
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
      ::_exit(3);
    }
    ::_exit(0);
  }
  return pid;
}

// Returns the raw wait status; callers take it apart with WIFEXITED, WEXITSTATUS or WIFSIGNALED.
int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(PreferenceStore, ReadsAreTypeStrict) {
  TempDir dir;
  PreferenceStore store(dir.Path());
  store.SetString("s", "text");
  store.SetInt("i", -7);
  store.SetFloat("f", 0.25f);

  struct Case {
    const char* key;
    std::string asString;
    int asInt;
    float asFloat;
  };
  // The fallbacks "d", 99 and 9.5 differ from the stored values, so a result shows whether the
  // value or the fallback was returned. Even the integer -7 read as a float gives the fallback:
  // nothing is converted.
  for (const Case& c : {Case{"s", "text", 99, 9.5f}, Case{"i", "d", -7, 9.5f}, Case{"f", "d", 99, 0.25f},
                        Case{"absent", "d", 99, 9.5f}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetString(c.key, "d"), c.asString);
    EXPECT_EQ(store.GetInt(c.key, 99), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, 9.5f), c.asFloat);
  }
  // A new value of another type replaces the old one.
  store.SetInt("s", 5);
  EXPECT_EQ(store.GetString("s", "d"), "d");
  EXPECT_EQ(store.GetInt("s", 0), 5);
}

TEST(PreferenceStore, SavedValuesSurviveReopeningUnsavedOnesDoNot) {
  TempDir dir;
  {
    PreferenceStore store(dir.Path());
    // The length is given because the text holds a zero byte, which must not cut it short.
    store.SetString("name", std::string("a\0b", 3));
    store.SetInt("max", 2147483647);
    // A third has no exact float form, so the exact comparison after reopening shows that no bits
    // were lost on the way.
    store.SetFloat("third", 1.0f / 3.0f);
    store.Save();
    store.SetString("late", "x");
    // The second connection sees what was saved, not what is pending.
    PreferenceStore other(dir.Path());
    EXPECT_EQ(other.GetString("name"), std::string("a\0b", 3));
    EXPECT_EQ(other.GetInt("max"), 2147483647);
    EXPECT_EQ(other.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_FALSE(other.HasKey("late"));
  }
  // Destruction saved the pending value.
  PreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetString("late"), "x");
}

TEST(PreferenceStore, SaveWritesOnlyWhatChanged) {
  TempDir dir;
  PreferenceStore a(dir.Path());
  // Both stores open while the database is still empty, so neither starts out knowing the other's
  // keys.
  PreferenceStore b(dir.Path());
  a.SetString("fromA", "1");
  a.SetString("shared", "A");
  a.Save();
  // b was opened before a saved: its save must not clobber a's keys.
  b.SetString("fromB", "2");
  b.Save();
  EXPECT_EQ(b.GetString("fromA"), "1");  // b reread the database after saving
  // b can delete a key that it never set itself.
  b.DeleteKey("shared");
  b.Save();
  PreferenceStore check(dir.Path());
  EXPECT_EQ(check.GetString("fromA"), "1");
  EXPECT_EQ(check.GetString("fromB"), "2");
  EXPECT_FALSE(check.HasKey("shared"));

  // DeleteAll removes every key, also those of others, and what is set after
  // it within the same save survives.
  a.DeleteAll();
  a.SetInt("after", 1);
  EXPECT_FALSE(a.HasKey("fromA"));
  a.Save();
  PreferenceStore check2(dir.Path());
  // a last saved before b wrote this key, so DeleteAll has to clear the database and not just the
  // keys a had set.
  EXPECT_FALSE(check2.HasKey("fromB"));
  EXPECT_EQ(check2.GetInt("after"), 1);
}

TEST(PreferenceStore, SavedValuesSurviveAKilledProcess) {
  TempDir dir;
  // SIGKILL cannot be caught, so the child's store is never destroyed and its pending value is not
  // written.
  int status = WaitFor(StartChild([&] {
    PreferenceStore store(dir.Path());
    store.SetString("saved", "yes");
    store.Save();
    store.SetString("unsaved", "lost");
    ::raise(SIGKILL);
  }));
  // Makes sure the child died of the signal; an exception would have ended it with exit code 3
  // instead.
  ASSERT_TRUE(WIFSIGNALED(status));
  PreferenceStore store(dir.Path());
  EXPECT_EQ(store.GetString("saved"), "yes");
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST(PreferenceStore, ConcurrentProcessesDoNotCorruptTheDatabase) {
  TempDir dir;
  constexpr int kProcesses = 4;
  constexpr int kSaves = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    children.push_back(StartChild([&, p] {
      PreferenceStore store(dir.Path());
      for (int k = 0; k < kSaves; ++k) {
        // Every process writes its own keys, such as "p2-17" = 17, and also overwrites one
        // counter, so both inserts and updates compete for the file.
        store.SetInt("p" + std::to_string(p) + "-" + std::to_string(k), k);
        store.SetInt("counter" + std::to_string(p), k);
        store.Save();
      }
    }));
  }
  for (pid_t pid : children) {
    int status = WaitFor(pid);
    // A save that threw, for instance because the database was locked, would show here as exit
    // code 3.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  PreferenceStore store(dir.Path());
  for (int p = 0; p < kProcesses; ++p) {
    // The last save writes k = 39, so that is what each counter must hold.
    EXPECT_EQ(store.GetInt("counter" + std::to_string(p), -1), kSaves - 1);
    for (int k = 0; k < kSaves; ++k) EXPECT_EQ(store.GetInt("p" + std::to_string(p) + "-" + std::to_string(k), -1), k);
  }
  // The file is opened with SQLite directly, as the check concerns the database itself and not
  // what the store makes of it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
  std::string result;
  // The callback runs once for each result row and appends its first column. A sound database
  // gives the single row "ok", while problems would add other text.
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0];
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(result, "ok");
}

TEST(PreferenceStore, AFileThatIsNotADatabaseIsAnErrorNamingIt) {
  TempDir dir;
  // The file is 4096 bytes long but lacks the header that SQLite expects at its start.
  engine::FileSystem::WriteFile(dir / "prefs.db", std::string(4096, 'x'));
  try {
    PreferenceStore store(dir.Path());
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "prefs.db").string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
  }
}

TEST(Preferences, FacadeOpensClosesAndSavesOnClose) {
  TempDir dir;
  engine::Preferences::Open(dir.Path());
  engine::Preferences::SetInt("n", 3);
  engine::Preferences::Close();
  EXPECT_FALSE(engine::Preferences::IsOpen());
  engine::Preferences::Open(dir.Path());
  EXPECT_EQ(engine::Preferences::GetInt("n"), 3);
  // Closes the store before the temporary directory is removed at the end of the test.
  engine::Preferences::Close();
}

}  // namespace
