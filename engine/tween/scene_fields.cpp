/*
 * Turns scene JSON into keyframed curves and supplies the list of ease names. A curve is read from
 * the key list down to single numbers, and the first failure at any level stops it. The caller's
 * curve is assigned only after the whole list has parsed.
 */
#include "engine/tween/scene_fields.h"

#include <limits>

namespace engine::tween {
namespace {

// JSON has no number for infinity, so two strings are accepted for it; other strings, even "1",
// are refused.
bool ReadNumber(const Json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "Infinity" || s == "-Infinity") {
      out = (s[0] == '-' ? -1.0f : 1.0f) * std::numeric_limits<float>::infinity();
      return true;
    }
  }
  return false;
}

bool ReadKey(const Json& j, Keyframe& k) {
  if (j.is_array()) {
    if (j.size() < 2 || j.size() > 4) return false;
    // The position in the list picks the field: [1, 1, "Infinity"] sets time, value and inTangent,
    // and outTangent keeps its default.
    float* fields[4] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadNumber(j[i], *fields[i])) return false;
    return true;
  }
  if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
  if (!ReadNumber(j["time"], k.time) || !ReadNumber(j["value"], k.value)) return false;
  if (j.contains("inTangent") && !ReadNumber(j["inTangent"], k.inTangent)) return false;
  if (j.contains("outTangent") && !ReadNumber(j["outTangent"], k.outTangent)) return false;
  return true;
}

}  // namespace

bool ReadCurve(const Json& j, AnimationCurve& out, std::string& error) {
  const Json* keys = &j;
  if (j.is_object()) {
    if (!j.contains("keys")) {
      error = "no \"keys\"";
      return false;
    }
    keys = &j["keys"];
  }
  if (!keys->is_array()) {
    error = "the keys are not a list";
    return false;
  }
  std::vector<Keyframe> read;
  for (size_t i = 0; i < keys->size(); ++i) {
    Keyframe k;
    if (!ReadKey((*keys)[i], k)) {
      error = "key " + std::to_string(i) + " is malformed: " + (*keys)[i].dump();
      return false;
    }
    read.push_back(k);
  }
  out = AnimationCurve(std::move(read));
  return true;
}

}  // namespace engine::tween

std::span<const engine::data::EnumName<engine::tween::Ease>> engine::data::EnumNames<engine::tween::Ease>::Get() {
  // Built on the first call and kept, because the returned span only points into it. The cast
  // needs the eases to run from 0 to Count without gaps.
  static const auto names = [] {
    std::vector<EnumName<tween::Ease>> v;
    for (int i = 0; i < static_cast<int>(tween::Ease::Count); ++i) {
      const auto e = static_cast<tween::Ease>(i);
      v.push_back({tween::EaseName(e), e});
    }
    return v;
  }();
  return names;
}
