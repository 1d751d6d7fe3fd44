// Stored preferences: strings, 32-bit integers and 32-bit floats by key,
// kept in an SQLite database ("prefs.db") in a data directory.
//
// Writes are held in memory and reach the database on Save (and on Close or
// destruction) in one transaction, which then holds through a crash or a
// kill of the process. Save writes only what changed since the last save:
// the keys set or deleted, or the delete-all, so other keys that another
// process saved meanwhile are left as they are. The database runs in WAL mode
// with a busy timeout, so several processes may use one data directory at
// once (openers take turns through the lock file "prefs.db.lock" beside it);
// after its Save a store reads the database again and so also sees what the
// others saved.
//
// Reads are type-strict: a key holding a string reads as the default through
// GetInt and GetFloat, and so on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// One open preferences database. Not thread-safe: use it from one thread.
class PreferenceStore {
 public:
  static constexpr const char* g_fileName = "prefs.db";

  // Opens, or creates, `directory`/prefs.db (the directory too). Raises
  // std::runtime_error naming the file when it cannot be opened or is not a
  // preferences database.
  explicit PreferenceStore(const std::filesystem::path& directory);
  // Saves pending changes; a failure is logged as an error.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  const std::filesystem::path& File() const { return m_file; }

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool HasKey(std::string_view key) const;

  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the pending changes in one transaction. Raises std::runtime_error
  // naming the file on failure; the changes then stay pending.
  void Save();

 private:
  using Value = std::variant<std::string, std::int32_t, float>;

  void Set(std::string_view key, Value value);
  void Load();

  std::filesystem::path m_file;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db;
  std::map<std::string, Value, std::less<>> m_values;
  std::set<std::string, std::less<>> m_changed;  // set or deleted since the last save
  bool m_deleteAll = false;                      // DeleteAll since the last save
};

// The process-wide preferences the host and the scripts use. Until Open is
// called, the first use opens the store in Application::PersistentDataPath().
// The host calls Close when it shuts down, so that pending values are saved
// while the engine log still stands.
class Preferences {
 public:
  // Opens the store in `directory`, first closing (and saving) one that is
  // open.
  static void Open(const std::filesystem::path& directory);
  // Saves and closes the open store, if any.
  static void Close();
  static bool IsOpen();

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool HasKey(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

 private:
  static PreferenceStore& Store();
};

}  // namespace engine
