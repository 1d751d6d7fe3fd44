/*
 * Answers reads from an in-memory map and writes changes to an SQLite table only on Save. Each set
 * or delete changes the map and marks the key; Save replays the marked keys, after a pending
 * delete-all, in one transaction and then reloads the map. The constructor prepares the database
 * under a file lock and loads it, and the destructor saves what is pending. The static functions
 * at the end work on one process-wide store, opened on first use if need be.
 */
#include "engine/platform/preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "engine/base/file_system.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

// How a value is tagged in the database's `kind` column.
enum Kind : int { KindString = 0, KindInt = 1, KindFloat = 2 };

// How long a statement waits for another connection's lock before it fails as busy, here ten
// seconds.
constexpr int kBusyTimeoutMs = 10000;

// sqlite3_errmsg describes the latest call on the connection, so call this right after the failing
// one. A null db leaves that part out.
[[noreturn]] void Fail(const std::filesystem::path& file, sqlite3* db, std::string_view what) {
  std::string message = "preferences: " + file.string() + ": " + std::string(what);
  if (db) message += std::string(": ") + sqlite3_errmsg(db);
  throw std::runtime_error(message);
}

// One prepared statement, finalized when the scope ends.
class Statement {
 public:
  Statement(sqlite3* db, const std::filesystem::path& file, const char* sql) : m_db(db), m_file(file) {
    // A constructor that throws gets no destructor call, but nothing leaks: SQLite sets the
    // statement to null when preparing fails.
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
      Fail(m_file, db, std::string("cannot prepare \"") + sql + "\"");
  }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
    // statement runs.
    Check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  void BindInt(int index, std::int64_t value) { Check(sqlite3_bind_int64(m_stmt, index, value)); }
  void BindDouble(int index, double value) { Check(sqlite3_bind_double(m_stmt, index, value)); }

  // True while there is a row to read; false when done.
  bool Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_file, m_db, std::string("cannot run \"") + sqlite3_sql(m_stmt) + "\"");
  }
  void Run() {
    while (Step()) {
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
  }

  std::string Text(int column) const {
    // The text must be fetched before its byte count, since fetching may convert the value and
    // change its length. A NULL column reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
  double Double(int column) const { return sqlite3_column_double(m_stmt, column); }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail(m_file, m_db, "cannot bind a value");
  }
  sqlite3* m_db;
  // Borrowed, so the path must outlive the statement.
  const std::filesystem::path& m_file;
  sqlite3_stmt* m_stmt = nullptr;
};

// Only the first statement in `sql` is prepared and run, so pass one per call.
void Exec(sqlite3* db, const std::filesystem::path& file, const char* sql) { Statement(db, file, sql).Run(); }

// Holds an exclusive lock on a file beside the database while a connection is
// set up: SQLite's switch to WAL mode on a new database does not wait for
// other processes doing the same, so openers take turns.
class SetupLock {
 public:
  explicit SetupLock(const std::filesystem::path& file)
      : m_fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (m_fd < 0) throw std::runtime_error("preferences: cannot open lock file " + file.string());
    // Waits without a time limit; a signal that interrupts the wait only starts it again.
    while (::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) throw std::runtime_error("preferences: cannot lock " + file.string());
    }
  }
  // Closing the descriptor releases the lock. The file stays on disk, so that later openers lock
  // the same one.
  ~SetupLock() { ::close(m_fd); }
  SetupLock(const SetupLock&) = delete;
  SetupLock& operator=(const SetupLock&) = delete;

 private:
  int m_fd;
};

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& directory)
    : m_file(directory / g_fileName), m_db(nullptr, &sqlite3_close) {
  try {
    FileSystem::CreateDirectories(directory);
  } catch (const std::exception& e) {
    throw std::runtime_error("preferences: " + m_file.string() + ": " + e.what());
  }
  // Needs the directory made above, and is held until the constructor returns, so the first Load
  // is covered too.
  SetupLock lock(directory / (std::string(g_fileName) + ".lock"));
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it is owned before the check:
  // Fail can read its message and it still gets closed.
  m_db.reset(db);
  if (rc != SQLITE_OK) Fail(m_file, db, "cannot open the database");
  // Set before the first statement so that the WAL switch and the table creation wait as well.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  Exec(db, m_file, "PRAGMA journal_mode=WAL");
  // A committed save reaches the disk before Save returns.
  Exec(db, m_file, "PRAGMA synchronous=FULL");
  // `value` has no declared type, so text, integers and floats are stored as they were bound;
  // `kind` tells Load which to expect.
  Exec(db, m_file,
       "CREATE TABLE IF NOT EXISTS preferences("
       "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  Load();
}

PreferenceStore::~PreferenceStore() {
  // An exception leaving a destructor would end the process.
  try {
    Save();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

// Replaces the whole map, so it may run only when no change is pending. The new map is built
// aside, and a read error leaves the old values in place.
void PreferenceStore::Load() {
  Statement select(m_db.get(), m_file, "SELECT key, kind, value FROM preferences");
  std::map<std::string, Value, std::less<>> values;
  while (select.Step()) {
    std::string key = select.Text(0);
    switch (select.Int(1)) {
      case KindString:
        values.emplace(std::move(key), select.Text(2));
        break;
      case KindInt:
        values.emplace(std::move(key), static_cast<std::int32_t>(select.Int(2)));
        break;
      case KindFloat:
        values.emplace(std::move(key), static_cast<float>(select.Double(2)));
        break;
      default:
        // The row stays in the table, while HasKey reports false for it.
        Log::Warning("preferences: " + m_file.string() + ": key \"" + key + "\" has an unknown kind and is ignored");
    }
  }
  m_values = std::move(values);
}

void PreferenceStore::Save() {
  sqlite3* db = m_db.get();
  // With nothing to write, Save still picks up what other processes saved.
  if (!m_deleteAll && m_changed.empty()) {
    Load();
    return;
  }
  // Takes the write lock at once, so waiting for another writer happens here and not midway. It
  // stands outside the try because a failure here leaves no transaction to roll back.
  Exec(db, m_file, "BEGIN IMMEDIATE");
  try {
    // Must come before the keys. DeleteAll empties m_changed, so the marks left are later ones:
    // set "a", DeleteAll, set "b" empties the table and then writes only "b".
    if (m_deleteAll) Exec(db, m_file, "DELETE FROM preferences");
    Statement upsert(db, m_file, "INSERT OR REPLACE INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement remove(db, m_file, "DELETE FROM preferences WHERE key = ?1");
    for (const std::string& key : m_changed) {
      // The value is looked up now, so a key set to 5 and then 7 is written once, as 7. A marked
      // key missing from the map was deleted.
      auto it = m_values.find(key);
      if (it == m_values.end()) {
        remove.BindText(1, key);
        remove.Run();
        continue;
      }
      upsert.BindText(1, key);
      if (const auto* s = std::get_if<std::string>(&it->second)) {
        upsert.BindInt(2, KindString);
        upsert.BindText(3, *s);
      } else if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
        upsert.BindInt(2, KindInt);
        upsert.BindInt(3, *i);
      } else {
        upsert.BindInt(2, KindFloat);
        // A float widens to double exactly, so the cast in Load gives back the same number.
        upsert.BindDouble(3, std::get<float>(it->second));
      }
      upsert.Run();
    }
    Exec(db, m_file, "COMMIT");
  } catch (...) {
    // The result is ignored: SQLite may have rolled back by itself, and the first error is the one
    // to report. The marks are untouched, so the next Save tries again.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Cleared only once COMMIT has succeeded.
  m_changed.clear();
  m_deleteAll = false;
  Load();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = m_values.find(key);
  if (it != m_values.end())
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = m_values.find(key);
  if (it != m_values.end())
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = m_values.find(key);
  if (it != m_values.end())
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

// Marks the key even when the value is unchanged, so Save writes it over whatever another process
// stored. The new value may have another type.
void PreferenceStore::Set(std::string_view key, Value value) {
  m_values.insert_or_assign(std::string(key), std::move(value));
  m_changed.emplace(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

// A key not in the map is not marked, so Save sends no DELETE for it.
void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_values.erase(it);
  m_changed.emplace(key);
}

// Earlier marks are dropped because the delete-all covers them.
void PreferenceStore::DeleteAll() {
  m_values.clear();
  m_changed.clear();
  m_deleteAll = true;
}

// --- the process-wide store ---------------------------------------------

// One file on disk for the process, read and written with or without an
// engine.
namespace {
std::unique_ptr<PreferenceStore> g_store;
}

void Preferences::Open(const std::filesystem::path& directory) {
  // The old store saves first, so reopening the same directory loads those values. If opening then
  // throws, no store is open.
  Close();
  g_store = std::make_unique<PreferenceStore>(directory);
}

// Saving happens in the destructor, so a failure is logged and not thrown. A later access opens
// the default directory.
void Preferences::Close() { g_store.reset(); }

bool Preferences::IsOpen() { return g_store != nullptr; }

PreferenceStore& Preferences::Store() {
  // Opening can throw, so even a getter may raise on first use.
  if (!g_store) g_store = std::make_unique<PreferenceStore>(Application::PersistentDataPath());
  return *g_store;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void Preferences::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
void Preferences::Save() { Store().Save(); }

}  // namespace engine
