// Prefs: the key-value preference store (ints, floats and strings by key), kept in
// one file under the persistent data folder. It is an engine service, added and
// loaded by InstallStorage; game code uses the PlayerPrefs facade.
//
// Reads and writes work on memory. Save() takes a snapshot and hands it to a
// writer thread that replaces the file atomically, so the frame never waits on the
// disk and a crash never leaves a half-written store. Values set without a Save()
// are saved when the app quits normally (InstallStorage hooks Engine::OnQuit).
//
// A store that cannot be read or is not in this format is never overwritten unread:
// it is logged, renamed aside ("prefs.json.corrupt", then ".corrupt.2", ...) and the
// game starts from defaults. If it cannot even be moved, saving stays off for the
// run. A number its kind cannot hold (an int beyond int, a float beyond float) is
// dropped for that key alone with a log line. Loading also removes the temporary
// files that saves interrupted by a kill left beside the store. A key holds one kind of value at a time; reading it as another kind gives
// the default. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/async_file_writer.h"

namespace engine {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  explicit Prefs(std::string file);

  // Reads the store file (missing: an empty store). Replaces what is in memory.
  void Load();

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetInt(std::string_view key, int value);
  // A NaN or infinite value is refused with a warning (the file could not hold it).
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Hands the current values to the writer; returns at once.
  void Save();
  // Waits until every Save so far is on disk (quit, tests).
  void Flush() { writer_.Flush(); }
  bool HasUnsavedChanges() const { return dirty_; }
  const std::string& file() const { return file_; }
  // The store as its file holds it, keys sorted (the player's state hash reads it).
  std::string Serialize() const;

 private:
  using Value = std::variant<int, float, std::string>;
  template <class T> T Get(std::string_view key, T def) const;
  void Set(std::string_view key, Value value);
  bool Parse(const std::string& text);
  void SetAside(const std::string& why);

  std::string file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool saveBlocked_ = false;
  AsyncFileWriter writer_;
};

}  // namespace engine
