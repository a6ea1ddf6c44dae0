// JSON records: plain structs read from and written to JSON by a declared field
// list, the member names being the field names.
//
//   struct App { std::string tbl_key; int32_t view_order = 0; };
//   QV_RECORD(App, tbl_key, view_order)           // at namespace scope, after the struct
//   struct Reply : Base { std::vector<App> apps; };
//   QV_RECORD_DERIVED(Reply, Base, apps)          // Base's fields first
//   enum class ESoundType { Bgm, Narration };
//   QV_ENUM(ESoundType, Bgm, Narration)           // written and read by member name
// (the macros and the traits they declare are in record_traits.h, which scene
// fields share)
//
//   Result<Reply> r = data::FromJson<Reply>(body);  // r.error() when malformed
//   std::string text = data::ToJson(r.value());
//
// Field types: bool, every integer type (int32_t, int64_t, ...), float, double,
// std::string, enums with member names (QV_ENUM or QV_ENUM_NAMES), records, std::vector of any of these,
// and std::optional of any of these (absent and zero told apart).
//
// Reading starts from the record's defaults: a missing or null member keeps its
// default, an unknown member is ignored, and a member of the wrong type or out of
// range for its field keeps its default with a warning that names it
// ("DATA: Reply.apps[2].view_order: ..."). Malformed text is never a crash: the
// result is a failure and one error line is logged.
//
// Writing follows the declaration order, with no spaces; floats as json_text.h
// says ("60.0", "0.5"); an empty optional is left out.
//
// The macros go in the record's own namespace (or in engine::data), so lookup finds
// them from the record's type. A type name with a comma in it needs an alias first.
// Everything here is pure and safe from any thread.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/json_text.h"
#include "engine/data/record_traits.h"
#include "engine/data/result.h"

namespace engine::data {

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> inline constexpr bool kUnsupported = false;

// Logging lives in the .cpp so this header does not pull in the log.
void WarnMismatch(const std::string& path, const char* expected, const nlohmann::json& got);
void WarnOutOfRange(const std::string& path, const nlohmann::json& got);
void WarnUnknownEnumName(const std::string& path, const std::string& name);
void WarnUnnamedEnumValue(long long value);
void WarnNonFinite();
void LogReadFailure(const char* record, const std::string& error);
void AppendInteger(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);

template <class V> void Write(std::string& out, const V& v);

template <class V> void WriteMember(std::string& out, bool& first, const char* name, const V& v) {
  if constexpr (IsOptional<V>::value) {
    if (!v) return;
  }
  if (!first) out += ',';
  first = false;
  AppendJsonString(out, name);
  out += ':';
  if constexpr (IsOptional<V>::value) Write(out, *v);
  else Write(out, v);
}

template <class F> void WriteFloat(std::string& out, F v) {
  if (!std::isfinite(v)) WarnNonFinite();
  out += std::is_same_v<F, float> ? FormatFloat(static_cast<float>(v)) : FormatDouble(static_cast<double>(v));
}

template <class V> void Write(std::string& out, const V& v) {
  if constexpr (std::is_same_v<V, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    AppendInteger(out, v);
  } else if constexpr (std::is_integral_v<V>) {
    AppendUnsigned(out, v);
  } else if constexpr (std::is_floating_point_v<V>) {
    WriteFloat(out, v);
  } else if constexpr (std::is_same_v<V, std::string>) {
    AppendJsonString(out, v);
  } else if constexpr (NamedEnum<V>) {
    std::string_view name = EnumToName(v);
    if (name.empty()) {
      WarnUnnamedEnumValue(static_cast<long long>(v));
      AppendInteger(out, static_cast<long long>(v));
    } else {
      AppendJsonString(out, name);
    }
  } else if constexpr (Record<V>) {
    out += '{';
    bool first = true;
    std::apply([&](const auto&... f) { (WriteMember(out, first, f.name, v.*(f.member)), ...); },
               QvRecordFields(RecordTag<V>{}));
    out += '}';
  } else if constexpr (IsVector<V>::value) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ',';
      Write(out, v[i]);
    }
    out += ']';
  } else if constexpr (IsOptional<V>::value) {
    if (v) Write(out, *v);
    else out += "null";
  } else {
    static_assert(kUnsupported<V>, "this field type has no JSON form");
  }
}

template <class I> bool ReadInteger(const nlohmann::json& j, I& out, const std::string& path) {
  if (!j.is_number_integer()) return WarnMismatch(path, "an integer", j), false;
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return WarnOutOfRange(path, j), false;
    out = static_cast<I>(u);
    return true;
  }
  auto s = j.get<int64_t>();
  if constexpr (std::is_signed_v<I>) {
    if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max()) return WarnOutOfRange(path, j), false;
  } else {
    if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
      return WarnOutOfRange(path, j), false;
  }
  out = static_cast<I>(s);
  return true;
}

template <class F> bool ReadFloat(const nlohmann::json& j, F& out, const std::string& path) {
  if (!j.is_number()) return WarnMismatch(path, "a number", j), false;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
    return WarnOutOfRange(path, j), false;
  out = static_cast<F>(d);
  return true;
}

template <class V> bool Read(const nlohmann::json& j, V& out, std::string& path);

template <class V> void ReadMember(const nlohmann::json& obj, const char* name, V& v, std::string& path) {
  auto it = obj.find(name);
  if (it == obj.end()) return;
  size_t mark = path.size();
  path += '.';
  path += name;
  Read(*it, v, path);
  path.resize(mark);
}

template <class V> bool ReadVector(const nlohmann::json& j, V& out, std::string& path) {
  if (!j.is_array()) return WarnMismatch(path, "an array", j), false;
  out.clear();
  out.reserve(j.size());
  size_t mark = path.size();
  for (size_t i = 0; i < j.size(); ++i) {
    path += '[' + std::to_string(i) + ']';
    typename V::value_type item{};
    Read(j[i], item, path);  // a bad element stays a default one, so indices hold
    out.push_back(std::move(item));
    path.resize(mark);
  }
  return true;
}

// True when `out` took the value (or the value was null, which reads as absent).
template <class V> bool Read(const nlohmann::json& j, V& out, std::string& path) {
  if (j.is_null()) return true;
  if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) return WarnMismatch(path, "true or false", j), false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<V>) {
    return ReadInteger(j, out, path);
  } else if constexpr (std::is_floating_point_v<V>) {
    return ReadFloat(j, out, path);
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!j.is_string()) return WarnMismatch(path, "a string", j), false;
    out = j.get_ref<const std::string&>();
    return true;
  } else if constexpr (NamedEnum<V>) {
    if (!j.is_string()) return WarnMismatch(path, "a member name", j), false;
    auto value = EnumFromName<V>(j.get_ref<const std::string&>());
    if (!value) return WarnUnknownEnumName(path, j.get_ref<const std::string&>()), false;
    out = *value;
    return true;
  } else if constexpr (Record<V>) {
    if (!j.is_object()) return WarnMismatch(path, "an object", j), false;
    std::apply([&](const auto&... f) { (ReadMember(j, f.name, out.*(f.member), path), ...); },
               QvRecordFields(RecordTag<V>{}));
    return true;
  } else if constexpr (IsVector<V>::value) {
    return ReadVector(j, out, path);
  } else if constexpr (IsOptional<V>::value) {
    typename V::value_type value{};
    if (!Read(j, value, path)) return false;
    out = std::move(value);
    return true;
  } else {
    static_assert(kUnsupported<V>, "this field type has no JSON form");
  }
}

}  // namespace detail

// Reads a record from a parsed value; a value that is not an object is a failure.
template <Record T> Result<T> FromJsonValue(const nlohmann::json& value) {
  if (!value.is_object()) {
    std::string error = std::string("not a JSON object but ") + value.type_name();
    detail::LogReadFailure(RecordName<T>(), error);
    return Result<T>::Failure(std::move(error));
  }
  T out{};
  std::string path = RecordName<T>();
  detail::Read(value, out, path);
  return out;
}

// Reads a record from JSON text, starting from the record's defaults.
template <Record T> Result<T> FromJson(std::string_view text) {
  Result<nlohmann::json> doc = ParseJson(text);
  if (!doc) {
    detail::LogReadFailure(RecordName<T>(), doc.error());
    return Result<T>::Failure(doc.error());
  }
  return FromJsonValue<T>(*doc);
}

// The record as compact JSON, members in declaration order.
template <Record T> std::string ToJson(const T& record) {
  std::string out;
  detail::Write(out, record);
  return out;
}

}  // namespace engine::data
