/*
 * Fills the particle settings from JSON scene data. Module readers pass their members to the codec
 * of the member's type, which leads on to the curve, gradient and burst readers. Object forms are
 * written over what the target already holds, so an absent key keeps the default or earlier value.
 * Ranges are not checked here; the simulation copes with cases such as a negative maxParticles or
 * a zero duration.
 */
#include "engine/particles/particle_fields.h"

namespace engine {
namespace {

// The type of out selects the codec, so a field's C++ type decides which JSON forms it accepts.
template <class T>
void Member(const Json& j, const char* key, T& out, FieldLoader& ctx) {
  if (auto it = j.find(key); it != j.end()) FieldCodec<T>::Read(out, *it, ctx);
}

// An object without "keys" gives an empty curve silently; a key list that is not an array gives an
// empty curve and a warning.
tween::AnimationCurve ReadCurve(const Json& j, FieldLoader& ctx) {
  const Json* keys = &j;
  if (j.is_object()) {
    auto it = j.find("keys");
    if (it == j.end()) return {};
    keys = &*it;
  }
  std::vector<tween::Keyframe> out;
  if (!keys->is_array()) {
    LogWarning("PARTICLES: a curve needs a key list in " + ctx.where);
    return {};
  }
  for (const Json& k : *keys) {
    tween::Keyframe key;
    if (k.is_array()) {
      key = {JsonFloat(k, 0, 0), JsonFloat(k, 1, 0), JsonFloat(k, 2, 0), JsonFloat(k, 3, 0)};
    } else if (k.is_object()) {
      // Through the field codecs, so a member of the wrong kind is logged and skipped.
      Member(k, "time", key.time, ctx);
      Member(k, "value", key.value, ctx);
      Member(k, "inTangent", key.inTangent, ctx);
      Member(k, "outTangent", key.outTangent, ctx);
    }
    // An entry that is neither list nor object still adds a key with default values.
    out.push_back(key);
  }
  return tween::AnimationCurve(std::move(out));
}

}  // namespace

void FieldCodec<MinMaxCurve>::Read(MinMaxCurve& out, const Json& j, FieldLoader& ctx) {
  if (j.is_number()) {
    // A bare number or pair replaces the whole value, dropping earlier curves and resetting the
    // multiplier to 1; the object form below changes just the members it names.
    out = MinMaxCurve(j.get<float>());
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
  } else if (j.is_object()) {
    // The mode is not inferred from the other members: on a fresh value, an object with "curve"
    // but no "mode" stays Constant, and Evaluate returns constantMax.
    Member(j, "mode", out.mode, ctx);
    // "constant" and "constantMax" fill the same field and the later read wins: with 2 and 5
    // present the result is 5. "curve" and "curveMax" share a field in the same way.
    Member(j, "constant", out.constantMax, ctx);
    Member(j, "constantMin", out.constantMin, ctx);
    Member(j, "constantMax", out.constantMax, ctx);
    Member(j, "curveMultiplier", out.curveMultiplier, ctx);
    if (auto it = j.find("curve"); it != j.end()) out.curveMax = ReadCurve(*it, ctx);
    if (auto it = j.find("curveMin"); it != j.end()) out.curveMin = ReadCurve(*it, ctx);
    if (auto it = j.find("curveMax"); it != j.end()) out.curveMax = ReadCurve(*it, ctx);
  } else {
    LogWarning("PARTICLES: unreadable value " + j.dump() + " in " + ctx.where);
  }
}

void FieldCodec<Gradient>::Read(Gradient& out, const Json& j, FieldLoader& ctx) {
  if (!j.is_object()) return;
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  if (auto it = j.find("colorKeys"); it != j.end() && it->is_array())
    for (const Json& k : *it) {
      GradientColorKey key;
      Member(k, "color", key.color, ctx);
      Member(k, "time", key.time, ctx);
      colors.push_back(key);
    }
  if (auto it = j.find("alphaKeys"); it != j.end() && it->is_array())
    for (const Json& k : *it) {
      GradientAlphaKey key;
      Member(k, "alpha", key.alpha, ctx);
      Member(k, "time", key.time, ctx);
      alphas.push_back(key);
    }
  // Both lists are replaced together, so an object naming just colorKeys hands over an empty alpha
  // list instead of keeping the earlier alphas.
  out.SetKeys(std::move(colors), std::move(alphas));
  Member(j, "mode", out.mode, ctx);
}

void FieldCodec<MinMaxGradient>::Read(MinMaxGradient& out, const Json& j, FieldLoader& ctx) {
  if (!j.is_object()) {
    // A non-object is read as a single colour, starting from the current colorMax; the rebuild
    // then puts mode back to Color and drops the gradients.
    Color c = out.colorMax;
    FieldCodec<Color>::Read(c, j, ctx);
    out = MinMaxGradient(c);
    return;
  }
  Member(j, "mode", out.mode, ctx);
  Member(j, "color", out.colorMax, ctx);
  Member(j, "colorMin", out.colorMin, ctx);
  Member(j, "colorMax", out.colorMax, ctx);
  Member(j, "gradient", out.gradientMax, ctx);
  Member(j, "gradientMin", out.gradientMin, ctx);
  Member(j, "gradientMax", out.gradientMax, ctx);
}

void FieldCodec<Burst>::Read(Burst& out, const Json& j, FieldLoader& ctx) {
  Member(j, "time", out.time, ctx);
  // Read by the curve codec, so 30 is a fixed count while [10, 20] gives a random one for each
  // burst cycle.
  Member(j, "count", out.count, ctx);
  Member(j, "cycleCount", out.cycleCount, ctx);
  Member(j, "repeatInterval", out.repeatInterval, ctx);
  Member(j, "probability", out.probability, ctx);
}

void FieldCodec<MainModule>::Read(MainModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "duration", m.duration, ctx);
  Member(j, "loop", m.loop, ctx);
  Member(j, "prewarm", m.prewarm, ctx);
  Member(j, "startDelay", m.startDelay, ctx);
  // A curve here runs over the loop, not over a particle's life: EmitOne reads it at time_ /
  // duration.
  Member(j, "startLifetime", m.startLifetime, ctx);
  Member(j, "startSpeed", m.startSpeed, ctx);
  Member(j, "startSize", m.startSize, ctx);
  Member(j, "startRotation", m.startRotation, ctx);
  Member(j, "startColor", m.startColor, ctx);
  Member(j, "gravityModifier", m.gravityModifier, ctx);
  Member(j, "simulationSpace", m.simulationSpace, ctx);
  Member(j, "simulationSpeed", m.simulationSpeed, ctx);
  Member(j, "scalingMode", m.scalingMode, ctx);
  Member(j, "playOnAwake", m.playOnAwake, ctx);
  Member(j, "maxParticles", m.maxParticles, ctx);
  Member(j, "stopAction", m.stopAction, ctx);
}

void FieldCodec<EmissionModule>::Read(EmissionModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "enabled", m.enabled, ctx);
  Member(j, "rateOverTime", m.rateOverTime, ctx);
  Member(j, "bursts", m.bursts, ctx);
}

void FieldCodec<ShapeModule>::Read(ShapeModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "enabled", m.enabled, ctx);
  Member(j, "shapeType", m.shapeType, ctx);
  Member(j, "radius", m.radius, ctx);
  Member(j, "radiusThickness", m.radiusThickness, ctx);
  Member(j, "angle", m.angle, ctx);
  Member(j, "arc", m.arc, ctx);
  Member(j, "position", m.position, ctx);
  Member(j, "rotation", m.rotation, ctx);
  Member(j, "scale", m.scale, ctx);
}

void FieldCodec<VelocityOverLifetimeModule>::Read(VelocityOverLifetimeModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "enabled", m.enabled, ctx);
  Member(j, "x", m.x, ctx);
  Member(j, "y", m.y, ctx);
  Member(j, "space", m.space, ctx);
  Member(j, "speedModifier", m.speedModifier, ctx);
}

void FieldCodec<ColorOverLifetimeModule>::Read(ColorOverLifetimeModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "enabled", m.enabled, ctx);
  Member(j, "color", m.color, ctx);
}

void FieldCodec<SizeOverLifetimeModule>::Read(SizeOverLifetimeModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "enabled", m.enabled, ctx);
  Member(j, "size", m.size, ctx);
}

void FieldCodec<CollisionModule>::Read(CollisionModule& m, const Json& j, FieldLoader& ctx) {
  Member(j, "enabled", m.enabled, ctx);
  // A bit mask tested with 1 << layer: 5 is binary 101 and lets layers 0 and 2 collide.
  Member(j, "collidesWith", m.collidesWith, ctx);
  Member(j, "bounce", m.bounce, ctx);
  Member(j, "dampen", m.dampen, ctx);
  Member(j, "lifetimeLoss", m.lifetimeLoss, ctx);
  Member(j, "radiusScale", m.radiusScale, ctx);
  Member(j, "sendCollisionMessages", m.sendCollisionMessages, ctx);
}

}  // namespace engine
