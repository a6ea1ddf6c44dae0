/*
 * Turns one member of a JSON object into a typed optional, warning when a present member is
 * refused. Each typed read first asks Find, which folds a missing member, a null one and a value
 * that is not an object into one silent nullptr. A member that is there is then checked for kind
 * and range, and a refusal goes through Skip, so the warnings share one form. JsonToInteger holds
 * the whole-number checks and logs nothing itself; Integer adds the warning.
 */
#include "engine/data/json_fields.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine::data {

namespace {

// Gives no text when both bounds are Number's own defaults, so an unbounded read warns "must be a
// number, not ...". With just one bound set, both are printed.
std::string Range(double lo, double hi) {
  if (lo == std::numeric_limits<double>::lowest() && hi == std::numeric_limits<double>::max()) return "";
  return " from " + FormatDouble(lo) + " to " + FormatDouble(hi);
}

}  // namespace

std::optional<int64_t> JsonToInteger(const nlohmann::json& value, int64_t lo, int64_t hi) {
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    // A negative hi has to be ruled out first: cast to uint64_t it would become a huge bound and
    // let large values through.
    if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) {
    int64_t i = value.get<int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return i;
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // The double nearest INT64_MAX is 2^63, one too many for int64_t, so with that hi the range
    // test alone would let 2^63 reach the cast, which is undefined. The 9.2e18 limit stops it, at
    // the price of refusing the whole floats just below. 3.0 gives 3, while 1.5 fails the trunc
    // test.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi) ||
        std::fabs(d) >= 9.2e18)
      return std::nullopt;
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

const nlohmann::json* JsonFields::Find(std::string_view key) const {
  if (!value_.is_object()) return nullptr;
  auto it = value_.find(key);
  if (it == value_.end() || it->is_null()) return nullptr;
  // Points into the referenced document, so it is good only while that document lives and the
  // member stays in place.
  return &*it;
}

void JsonFields::Skip(std::string_view key, std::string_view what) const {
  LogWarning(context_ + ": \"" + std::string(key) + "\" " + std::string(what) + "; skipped");
}

std::optional<std::string> JsonFields::String(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  Skip(key, "must be a string, not " + DescribeJson(*v));
  return std::nullopt;
}

std::optional<bool> JsonFields::Bool(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  Skip(key, "must be true or false, not " + DescribeJson(*v));
  return std::nullopt;
}

std::optional<double> JsonFields::Number(std::string_view key, double lo, double hi) const {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (v->is_number()) {
    double d = v->get<double>();
    if (std::isfinite(d) && d >= lo && d <= hi) return d;
  }
  Skip(key, "must be a number" + Range(lo, hi) + ", not " + DescribeJson(*v));
  return std::nullopt;
}

std::optional<float> JsonFields::Float(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (std::optional<float> f = JsonToFloat(*v)) return f;
  Skip(key, "must be a number within float range, not " + DescribeJson(*v));
  return std::nullopt;
}

std::optional<int64_t> JsonFields::Integer(std::string_view key, int64_t lo, int64_t hi) const {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (std::optional<int64_t> i = JsonToInteger(*v, lo, hi)) return i;
  Skip(key, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
                DescribeJson(*v));
  return std::nullopt;
}

const nlohmann::json* JsonFields::Object(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) return nullptr;
  if (v->is_object()) return v;
  Skip(key, "must be an object, not " + DescribeJson(*v));
  return nullptr;
}

const nlohmann::json* JsonFields::Array(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) return nullptr;
  if (v->is_array()) return v;
  Skip(key, "must be an array, not " + DescribeJson(*v));
  return nullptr;
}

}  // namespace engine::data
