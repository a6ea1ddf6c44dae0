/*
 * Keeps preferences in a map in memory and stores them as one JSON file. Load resets the state and
 * then either fills the map through Parse or calls SetAside, which moves an unusable file away and
 * leaves the map empty. Setters and deletes change the map and mark it dirty; Save turns the whole
 * map into text and hands it to writer_. If SetAside cannot move the file, saveBlocked_ makes Save
 * write nothing until Load runs again.
 */
#include "engine/storage/prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace engine {

namespace {

// The file: {"version":1,"values":{"<key>":{"int":5},"<key>":{"float":0.5},"<key>":{"string":"x"}}}
constexpr int kVersion = 1;

// Needs an integer in `v`. Unsigned values are tested on their own because a huge one would wrap
// when read as int64_t and seem to fit: 18446744073709551615 would turn into -1.
bool FitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

bool FitsFloat(const nlohmann::json& v) {
  // Compared as a double, before any cast to float: 1e39 is refused, since the largest float is
  // about 3.4e38.
  double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Removes what saves interrupted by a kill left beside the store ("<file>.tmp-*").
void ClearLeftovers(const std::string& file) {
  std::filesystem::path store(file);
  std::filesystem::path folder = store.has_parent_path() ? store.parent_path() : std::filesystem::path(".");
  // Matches the names WriteAtomic gives its temporary files: beside prefs.json,
  // "prefs.json.tmp-12-0" is removed and "prefs.json.corrupt" stays.
  std::string prefix = store.filename().string() + ".tmp-";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError))
      Log("STORAGE: removed " + it->path().string() + ", left by an interrupted save");
  }
}

}  // namespace

// Members are set up in the order the class declares them, so file_ has to come before writer_:
// the copy must be taken before `file` is moved from.
Prefs::Prefs(std::string file) : file_(file), writer_(std::move(file)) {}

// Call it with no save under way, because ClearLeftovers would also match the temporary file of a
// running write.
void Prefs::Load() {
  values_.clear();
  dirty_ = false;
  saveBlocked_ = false;
  ClearLeftovers(file_);
  // A missing file is the normal first run: the map stays empty and saving stays on.
  if (!files::Exists(file_)) return;
  std::optional<std::string> text = files::Read(file_);
  if (!text) return SetAside("it cannot be read");
  if (!Parse(*text)) return SetAside("it is not a preference store");
  Log("STORAGE: loaded " + std::to_string(values_.size()) + " preferences from " + file_);
}

// Not in the format: false, and the whole store is set aside. A number the value
// cannot hold is refused for its key alone, with a log line; the other keys stay.
bool Prefs::Parse(const std::string& text) {
  std::optional<nlohmann::json> doc = ParseJsonText(text);
  if (!doc || !doc->is_object()) return false;
  auto version = doc->find("version");
  // The type is tested before get, which throws on a value that is not a number.
  if (version == doc->end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) return false;
  auto values = doc->find("values");
  if (values == doc->end() || !values->is_object()) return false;
  for (auto it = values->begin(); it != values->end(); ++it) {
    const nlohmann::json& entry = it.value();
    if (!entry.is_object() || entry.size() != 1) return false;
    const std::string& kind = entry.begin().key();
    const nlohmann::json& v = entry.begin().value();
    bool fits;
    // An int must be written as an integer, while a float may be any number: {"float":5} is
    // accepted, but {"int":5.0} makes the whole store invalid.
    if (kind == "int" && v.is_number_integer())
      fits = FitsInt(v);
    else if (kind == "float" && v.is_number())
      fits = FitsFloat(v);
    else if (kind == "string" && v.is_string())
      fits = true;
    else
      return false;
    if (!fits) {
      LogWarning("STORAGE: preference \"" + it.key() + "\" in " + file_ + " is out of range for " +
                 (kind == "int" ? "an int" : "a float") + " (" + DescribeJson(v) + "); the key is dropped");
      continue;
    }
    // The casts cannot overflow, since values that do not fit were skipped above.
    if (kind == "int") values_[it.key()] = static_cast<int>(v.get<int64_t>());
    else if (kind == "float") values_[it.key()] = static_cast<float>(v.get<double>());
    else values_[it.key()] = v.get<std::string>();
  }
  return true;
}

void Prefs::SetAside(const std::string& why) {
  // Parse may have stored some keys before it met a bad entry; they go too, so the run starts from
  // defaults alone.
  values_.clear();
  std::string aside = file_ + ".corrupt";
  // Looks for a free name so that files set aside earlier are kept: ".corrupt" first, then
  // ".corrupt.2" up to ".corrupt.999".
  for (int n = 2; files::Exists(aside) && n < 1000; ++n) aside = file_ + ".corrupt." + std::to_string(n);
  std::error_code ec;
  // With every name taken, `aside` still exists and the rename is skipped, as it would replace
  // that older file.
  if (!files::Exists(aside)) std::filesystem::rename(file_, aside, ec);
  // Success means the file is at its new name and gone from the old one. When no name was free,
  // file_ is still there and saving gets blocked below.
  if (files::Exists(aside) && !files::Exists(file_)) {
    LogError("STORAGE: the preference store " + file_ + " is unusable (" + why + "); kept as " + aside +
             "; starting from defaults");
    return;
  }
  saveBlocked_ = true;
  LogError("STORAGE: the preference store " + file_ + " is unusable (" + why + ") and could not be moved aside" +
           (ec ? " (" + ec.message() + ")" : std::string()) +
           "; starting from defaults, and saving is off for this run so it is not overwritten");
}

// A key stored with another type reads as if it were absent: after SetInt("a", 1), GetFloat("a",
// 0.5f) gives 0.5.
template <class T> T Prefs::Get(std::string_view key, T def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : def;
}

int Prefs::GetInt(std::string_view key, int def) const { return Get<int>(key, def); }
float Prefs::GetFloat(std::string_view key, float def) const { return Get<float>(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  return Get<std::string>(key, std::string(def));
}

// Replaces the old value whatever its type, so a key holds one type at a time. The store becomes
// dirty even when the new value equals the old one.
void Prefs::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
  dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void Prefs::SetFloat(std::string_view key, float value) {
  // JSON cannot express NaN or infinity: dump would write null, and Parse would then reject the
  // whole store at the next load.
  if (!std::isfinite(value)) {
    LogWarning("STORAGE: SetFloat(\"" + std::string(key) + "\") refused a value that is not a finite number");
    return;
  }
  Set(key, value);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Nothing changed, so the store does not become dirty.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

std::string Prefs::Serialize() const {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // The doubled braces build an object with one member, such as {"int":5}, which is the shape
    // Parse expects. Floats are widened to double, so the cast back on load gives the same value.
    if (const int* i = std::get_if<int>(&value)) values[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value)) values[key] = {{"float", static_cast<double>(*f)}};
    else values[key] = {{"string", std::get<std::string>(value)}};
  }
  nlohmann::json doc = {{"version", kVersion}, {"values", std::move(values)}};
  // Writes one line without indentation. With `replace`, bytes that are not valid UTF-8 become the
  // replacement character; the default handler would throw and the save would be lost.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Prefs::Save() {
  if (saveBlocked_) {
    LogWarningOnce("storage-save-blocked:" + file_,
                   "STORAGE: not saving " + file_ + ": the unusable store there could not be moved aside");
    return;
  }
  // The text is made on the calling thread, so the writer's thread never reads values_.
  writer_.Write(Serialize());
  // From here dirty_ stands for changes not yet handed to the writer; it does not tell whether the
  // write has finished.
  dirty_ = false;
}

}  // namespace engine
