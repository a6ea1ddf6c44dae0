// JsonFields: typed reads of one JSON object's members for a loader, where a member
// of the wrong kind is skipped rather than thrown about.
//
//   JsonFields f(doc, "RENDER: material " + file);
//   std::string shader = f.String("shader", "Sprites/Default");
//   float volume = f.Number("volume", 0.25, 0.0, 1.0);
//   if (const nlohmann::json* notes = f.Array("notes")) ...
//
// A missing (or null) member gives the caller's default silently; a member of the
// wrong kind or out of range gives the default with one warning, "<context>:
// "volume" must be a number from 0 to 1, not "loud"; skipped". Reading a value that
// is not an object reads every member as missing. Nothing here throws, and nothing
// walks into a value. Safe from any thread for distinct readers.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/json_text.h"

namespace engine::data {

class JsonFields {
 public:
  // Keeps a reference to `value`, which must outlive the reader.
  JsonFields(const nlohmann::json& value, std::string context) : value_(value), context_(std::move(context)) {}
  JsonFields(nlohmann::json&&, std::string) = delete;

  bool IsObject() const { return value_.is_object(); }
  // The member when present and not null.
  const nlohmann::json* Find(std::string_view key) const;

  std::optional<std::string> String(std::string_view key) const;
  std::string String(std::string_view key, std::string def) const { return String(key).value_or(std::move(def)); }
  std::optional<bool> Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool def) const { return Bool(key).value_or(def); }
  // A finite number within [lo, hi].
  std::optional<double> Number(std::string_view key, double lo = std::numeric_limits<double>::lowest(),
                               double hi = std::numeric_limits<double>::max()) const;
  double Number(std::string_view key, double def, double lo, double hi) const { return Number(key, lo, hi).value_or(def); }
  // A finite number within float range.
  std::optional<float> Float(std::string_view key) const;
  float Float(std::string_view key, float def) const { return Float(key).value_or(def); }
  // A whole number within [lo, hi] (a float with no fraction counts).
  std::optional<int64_t> Integer(std::string_view key, int64_t lo, int64_t hi) const;
  const nlohmann::json* Object(std::string_view key) const;
  const nlohmann::json* Array(std::string_view key) const;

  // Logs "<context>: "key" <what>; skipped" as a warning (for a caller's own checks).
  void Skip(std::string_view key, std::string_view what) const;
  const std::string& context() const { return context_; }

 private:
  const nlohmann::json& value_;
  std::string context_;
};

// Integer value checks shared by the readers: a whole number within [lo, hi].
std::optional<int64_t> JsonToInteger(const nlohmann::json& value, int64_t lo, int64_t hi);

}  // namespace engine::data
