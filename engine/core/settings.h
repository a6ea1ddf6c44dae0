// Settings: one JSON object of defaults (assets/settings.json), overlaid by an
// optional local file and by "key=value" overrides from the command line or a
// test. Keys are flat strings ("server.base_url", "debug"). Reads never throw:
// a missing or mistyped key returns the caller's default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings& other);
  Settings& operator=(const Settings& other);

  // Merges a JSON file's members over the current ones; false (and a log) on error.
  bool LoadFile(const std::string& path);
  // Callers build the value, so they include the JSON library themselves.
  void Set(std::string_view key, nlohmann::json value);
  // "key=value": value parsed as JSON when it parses, else taken as a string.
  void SetFromText(std::string_view assignment);

  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  // Whole numbers: a float loses its fraction, a value beyond the range (int's, or [lo, hi])
  // is clamped to it with one warning, anything else gives `def` with one warning.
  int GetInt(std::string_view key, int def = 0) const;
  int GetInt(std::string_view key, int def, int lo, int hi) const;
  int64_t GetInt64(std::string_view key, int64_t def, int64_t lo, int64_t hi) const;
  double GetDouble(std::string_view key, double def = 0.0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const { return static_cast<float>(GetDouble(key, def)); }
  bool GetBool(std::string_view key, bool def = false) const;
  const nlohmann::json& Raw() const { return *values_; }

 private:
  std::unique_ptr<nlohmann::json> values_;  // an object; held apart so this header needs no JSON
};

}  // namespace engine
