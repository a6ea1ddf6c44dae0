// Scene-data reading of the particle settings (include where the types are
// registered). Forms:
//   MinMaxCurve   2.5 | [min, max] | {"mode": "Curve", "curveMultiplier": 2,
//                 "curve": <curve>} | {"mode": "TwoCurves", "curveMin": ..., "curveMax": ...}
//                 with <curve> {"keys": [{"time", "value", "inTangent", "outTangent"}]}
//                 or the bare key list, a key also [time, value, inTangent, outTangent]
//   MinMaxGradient "#rrggbbaa" | [r, g, b, a] | {"mode": "TwoColors", "colorMin", "colorMax"}
//                 | {"mode": "Gradient", "gradient": {"colorKeys": [{"color", "time"}],
//                 "alphaKeys": [{"alpha", "time"}], "mode": "Blend"}}
//   Burst         {"time", "count": <MinMaxCurve>, "cycleCount", "repeatInterval", "probability"}
//   a module      an object of its field names, e.g. "main": {"duration": 1, "loop": false}
// Enums by member name ("World", "Hierarchy", "Destroy", "Cone") or number.
#pragma once

#include "engine/core/field_codecs.h"
#include "engine/particles/particle_modules.h"

QV_ENUM_NAMES(engine::ParticleSystemSimulationSpace, {"Local", engine::ParticleSystemSimulationSpace::Local},
              {"World", engine::ParticleSystemSimulationSpace::World});
QV_ENUM_NAMES(engine::ParticleSystemScalingMode, {"Hierarchy", engine::ParticleSystemScalingMode::Hierarchy},
              {"Local", engine::ParticleSystemScalingMode::Local}, {"Shape", engine::ParticleSystemScalingMode::Shape});
QV_ENUM_NAMES(engine::ParticleSystemStopAction, {"None", engine::ParticleSystemStopAction::None},
              {"Destroy", engine::ParticleSystemStopAction::Destroy});
QV_ENUM_NAMES(engine::ParticleSystemShapeType, {"Point", engine::ParticleSystemShapeType::Point},
              {"Circle", engine::ParticleSystemShapeType::Circle}, {"Cone", engine::ParticleSystemShapeType::Cone},
              {"Box", engine::ParticleSystemShapeType::Box}, {"Edge", engine::ParticleSystemShapeType::Edge});
QV_ENUM_NAMES(engine::ParticleSystemCurveMode, {"Constant", engine::ParticleSystemCurveMode::Constant},
              {"Curve", engine::ParticleSystemCurveMode::Curve}, {"TwoCurves", engine::ParticleSystemCurveMode::TwoCurves},
              {"TwoConstants", engine::ParticleSystemCurveMode::TwoConstants});
QV_ENUM_NAMES(engine::ParticleSystemGradientMode, {"Color", engine::ParticleSystemGradientMode::Color},
              {"Gradient", engine::ParticleSystemGradientMode::Gradient},
              {"TwoColors", engine::ParticleSystemGradientMode::TwoColors},
              {"TwoGradients", engine::ParticleSystemGradientMode::TwoGradients});
QV_ENUM_NAMES(engine::GradientMode, {"Blend", engine::GradientMode::Blend}, {"Fixed", engine::GradientMode::Fixed});

namespace engine {

#define QV_PARTICLE_CODEC(T)                                          \
  template <>                                                         \
  struct FieldCodec<T> {                                              \
    static void Read(T& out, const Json& j, FieldLoader& ctx);        \
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; } \
  }

QV_PARTICLE_CODEC(MinMaxCurve);
QV_PARTICLE_CODEC(Gradient);
QV_PARTICLE_CODEC(MinMaxGradient);
QV_PARTICLE_CODEC(Burst);
QV_PARTICLE_CODEC(MainModule);
QV_PARTICLE_CODEC(EmissionModule);
QV_PARTICLE_CODEC(ShapeModule);
QV_PARTICLE_CODEC(VelocityOverLifetimeModule);
QV_PARTICLE_CODEC(ColorOverLifetimeModule);
QV_PARTICLE_CODEC(SizeOverLifetimeModule);
QV_PARTICLE_CODEC(CollisionModule);

#undef QV_PARTICLE_CODEC

}  // namespace engine
