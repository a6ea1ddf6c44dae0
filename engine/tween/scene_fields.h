// Scene data for tween types: eases by name ("OutBack") and keyframed curves
// ({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]},
// the bare key list, or keys as [time, value, inTangent, outTangent]; a tangent
// may be the string "Infinity" or "-Infinity" for a step). Include this header
// where a component registers an Ease, LoopType or AnimationCurve field.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_codecs.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_def.h"

namespace engine::tween {
// Reads a curve; false (and `error` set, `out` untouched) on a malformed one.
bool ReadCurve(const Json& j, AnimationCurve& out, std::string& error);
}  // namespace engine::tween

template <>
struct engine::data::EnumNames<engine::tween::Ease> {
  static std::span<const engine::data::EnumName<engine::tween::Ease>> Get();
};

QV_ENUM_NAMES(engine::tween::LoopType, {"Restart", engine::tween::LoopType::Restart},
              {"Yoyo", engine::tween::LoopType::Yoyo}, {"Incremental", engine::tween::LoopType::Incremental});

template <>
struct engine::FieldCodec<engine::tween::AnimationCurve> {
  static void Read(engine::tween::AnimationCurve& out, const Json& j, FieldLoader& ctx) {
    std::string error;
    if (!engine::tween::ReadCurve(j, out, error)) LogWarning("TWEEN: curve of " + ctx.where + " not read: " + error);
  }
  static void Copy(engine::tween::AnimationCurve& d, const engine::tween::AnimationCurve& s, const CloneMap&) { d = s; }
};
