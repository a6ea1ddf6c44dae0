/*
 * Holds the parts of record reading and writing that need no template: the log lines and the
 * integer formatting. The templates in the header call these with the member path they have built
 * up, such as Reply.apps[2].view_order. Refused members are logged as warnings because reading
 * goes on, while LogReadFailure logs an error because no record results.
 */
#include "engine/data/json_record.h"

#include <charconv>

#include "engine/core/log.h"

namespace engine::data::detail {

namespace {

// A short picture of a value for a warning: its type and, for scalars, its text.
std::string Describe(const nlohmann::json& v) {
  // Objects and arrays show only their type, so a large subtree is never dumped for one warning.
  if (v.is_object() || v.is_array()) return v.type_name();
  std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return std::string(v.type_name()) + " " + text;
}

}  // namespace

void WarnMismatch(const std::string& path, const char* expected, const nlohmann::json& got) {
  LogWarning("DATA: " + path + ": expected " + expected + ", got " + Describe(got) + "; the default is kept");
}

void WarnOutOfRange(const std::string& path, const nlohmann::json& got) {
  LogWarning("DATA: " + path + ": " + Describe(got) + " is out of range for the field; the default is kept");
}

void WarnUnknownEnumName(const std::string& path, const std::string& name) {
  std::string shown;
  // The name comes from the input, so it is quoted and escaped before it goes into the log line.
  AppendJsonString(shown, name.size() > 40 ? name.substr(0, 40) : name);
  LogWarning("DATA: " + path + ": " + shown + " names no member; the default is kept");
}

void WarnUnnamedEnumValue(long long value) {
  LogWarning("DATA: enum value " + std::to_string(value) + " has no member name; written as a number");
}

void WarnNonFinite() { LogWarning("DATA: a non-finite number has no JSON form; written as null"); }

void LogReadFailure(const char* record, const std::string& error) {
  LogError(std::string("DATA: cannot read ") + record + ": " + error);
}

void AppendInteger(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
  // so the end it returns sets the length.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void AppendUnsigned(std::string& out, unsigned long long value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

}  // namespace engine::data::detail
