// PlayerPrefs: the static facade game code calls for stored preferences. Each call
// goes to the Prefs service of the current engine (InstallStorage adds it). With no
// store installed it warns once, reads give the default and writes are dropped.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Prefs;

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

 private:
  static Prefs* Store();
};

}  // namespace engine
