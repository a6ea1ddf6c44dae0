/*
 * Holds settings in one JSON object and converts values to the wanted type on reading. LoadFile,
 * Set and SetFromText write into the same object, so a later call replaces the value of an earlier
 * one and the order of loading sets the precedence. The stored value keeps its JSON kind, and each
 * getter decides what it accepts and when to fall back to the caller's default.
 */
#include "engine/core/settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace engine {

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
// Defined here because destroying the unique_ptr needs the complete JSON type, which the header
// only declares.
Settings::~Settings() = default;
// Copies the JSON itself, so the two objects share no values afterwards.
Settings::Settings(const Settings& other) : values_(std::make_unique<nlohmann::json>(*other.values_)) {}
Settings& Settings::operator=(const Settings& other) {
  *values_ = *other.values_;
  return *this;
}

void Settings::Set(std::string_view key, nlohmann::json value) { (*values_)[std::string(key)] = std::move(value); }
bool Settings::Has(std::string_view key) const { return values_->contains(std::string(key)); }

bool Settings::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    LogWarning("CORE: settings file not found: " + path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Describes text that parses but is not an object, such as [1].
  std::string why = "not a JSON object";
  std::optional<nlohmann::json> j = ParseJsonText(ss.str(), &why);
  if (!j || !j->is_object()) {
    LogError("CORE: settings file is not a JSON object: " + path + " (" + why + ")");
    return false;
  }
  // Merges top-level members only: a nested object in the file replaces the old one whole.
  for (auto& [k, v] : j->items()) (*values_)[k] = v;
  return true;
}

void Settings::SetFromText(std::string_view assignment) {
  // Splits at the first '=', so "a=b=c" sets key "a" from the text "b=c".
  size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    LogWarning("CORE: a setting override needs key=value: " + std::string(assignment));
    return;
  }
  std::string key(assignment.substr(0, eq));
  std::string text(assignment.substr(eq + 1));
  // "debug=true" stores a boolean, while "e=many" does not parse and is stored as the string
  // "many".
  std::optional<nlohmann::json> v = ParseJsonText(text);
  (*values_)[key] = v ? std::move(*v) : nlohmann::json(text);
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
  auto it = values_->find(std::string(key));
  if (it == values_->end()) return std::string(def);
  // Returned directly because dump() would put quotes around a string; a number 5 comes back as
  // "5".
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

int Settings::GetInt(std::string_view key, int def) const {
  // The limits of int are passed as the range, so the cast loses nothing.
  return static_cast<int>(GetInt64(key, def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Settings::GetInt(std::string_view key, int def, int lo, int hi) const {
  return static_cast<int>(GetInt64(key, def, lo, hi));
}

int64_t Settings::GetInt64(std::string_view key, int64_t def, int64_t lo, int64_t hi) const {
  auto it = values_->find(std::string(key));
  // The default is returned as given, even when it lies outside [lo, hi].
  if (it == values_->end()) return def;
  if (!it->is_number()) {
    if (!it->is_null())
      LogWarningOnce("settings.type." + std::string(key),
                     "CORE: setting \"" + std::string(key) + "\" must be a number, not " + DescribeJson(*it) +
                         "; " + std::to_string(def) + " is used");
    return def;
  }
  // Any number converts: a float drops its fraction (as a cast does), and a value
  // outside [lo, hi] is clamped to it.
  bool inRange;
  int64_t v;
  if (it->is_number_unsigned()) {
    uint64_t u = it->get<uint64_t>();
    inRange = hi >= 0 && u <= static_cast<uint64_t>(hi);
    v = inRange ? static_cast<int64_t>(u) : hi;
  } else if (it->is_number_integer()) {
    int64_t i = it->get<int64_t>();
    inRange = i >= lo && i <= hi;
    v = i < lo ? lo : i > hi ? hi : i;
  } else {
    double d = std::trunc(it->get<double>());
    if (std::isnan(d)) return def;
    inRange = d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
    // The bounds are compared as doubles before the cast, because converting a double that int64_t
    // cannot hold is undefined. 1e300 gives hi, and 2.6, already cut to 2, is cast.
    v = d <= static_cast<double>(lo) ? lo : d >= static_cast<double>(hi) ? hi : static_cast<int64_t>(d);
  }
  if (!inRange)
    LogWarningOnce("settings.range." + std::string(key),
                   "CORE: setting \"" + std::string(key) + "\" is " + DescribeJson(*it) + ", outside " +
                       std::to_string(lo) + ".." + std::to_string(hi) + "; " + std::to_string(v) + " is used");
  return v;
}

double Settings::GetDouble(std::string_view key, double def) const {
  auto it = values_->find(std::string(key));
  if (it == values_->end() || !it->is_number()) return def;
  double d = it->get<double>();
  // Infinity and NaN also give the default, so callers receive a finite number unless their
  // default is not.
  return std::isfinite(d) ? d : def;
}

bool Settings::GetBool(std::string_view key, bool def) const {
  auto it = values_->find(std::string(key));
  if (it == values_->end()) return def;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0.0;
  // Any other string is false and does not give the default, so "yes" reads as false.
  if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "1";
  return def;
}

}  // namespace engine
