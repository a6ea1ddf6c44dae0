// Field codecs: how each field kind is read from scene data and copied by
// Instantiate (the kinds are listed in type_registry.h). Include this header where
// types register their fields or a FieldCodec is specialised, and where scene data
// is built; other code needs only type_registry.h.
//
// Specialise FieldCodec<T> with
//   static void Read(T& out, const Json& j, FieldLoader& ctx);  // log and keep `out` on bad input
//   static void Copy(T& dst, const T& src, const CloneMap& map);
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/type_registry.h"
#include "engine/data/record_traits.h"

namespace engine {

// Logs "CORE: <field> of <place> needs <expected>, not <value>".
void WarnFieldKind(const FieldLoader& ctx, const char* expected, const Json& got);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
  static void Read(T& out, const Json& j, FieldLoader& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) out = j.get<bool>();
      else if (j.is_number()) out = j.get<double>() != 0;
      else WarnFieldKind(ctx, "true or false", j);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string()) out = j.get_ref<const std::string&>();
      else WarnFieldKind(ctx, "a string", j);
    } else {
      if (!j.is_number()) { WarnFieldKind(ctx, "a number", j); return; }
      const double d = j.get<double>();
      if constexpr (std::is_integral_v<T>) {
        if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) && d <= static_cast<double>(std::numeric_limits<T>::max()))) {
          WarnFieldKind(ctx, "a number in range", j);
          return;
        }
        out = j.is_number_float() ? static_cast<T>(d) : j.get<T>();
      } else {
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) { WarnFieldKind(ctx, "a number in range", j); return; }
        out = static_cast<T>(d);
      }
    }
  }
  static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

// Enums by member name (or by number).
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(data::NamedEnum<E>, "name the enum's members with QV_ENUM or QV_ENUM_NAMES");
  static void Read(E& out, const Json& j, FieldLoader& ctx) {
    if (j.is_number_integer()) { out = static_cast<E>(j.get<int>()); return; }
    if (j.is_string()) {
      if (auto v = data::EnumFromName<E>(j.get_ref<const std::string&>())) { out = *v; return; }
    }
    LogWarning("CORE: unknown enum member " + DescribeJson(j) + " in " + ctx.where);
  }
  static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
};

// A number member of an object; `def` when absent, `def` and a log line when not a number.
float JsonFloatMember(const Json& j, const char* key, float def, const FieldLoader& ctx);

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& v, const Json& j, FieldLoader& ctx) {
    if (j.is_array()) v = {JsonFloat(j, 0, v.x), JsonFloat(j, 1, v.y)};
    else if (j.is_object()) v = {JsonFloatMember(j, "x", v.x, ctx), JsonFloatMember(j, "y", v.y, ctx)};
    else WarnFieldKind(ctx, "[x, y]", j);
  }
  static void Copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& v, const Json& j, FieldLoader& ctx) {
    if (j.is_array()) v = {JsonFloat(j, 0, v.x), JsonFloat(j, 1, v.y), JsonFloat(j, 2, v.z)};
    else if (j.is_object()) v = {JsonFloatMember(j, "x", v.x, ctx), JsonFloatMember(j, "y", v.y, ctx), JsonFloatMember(j, "z", v.z, ctx)};
    else WarnFieldKind(ctx, "[x, y, z]", j);
  }
  static void Copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& v, const Json& j, FieldLoader& ctx) {
    if (j.is_array()) v = {JsonFloat(j, 0, v.x), JsonFloat(j, 1, v.y), JsonFloat(j, 2, v.z), JsonFloat(j, 3, v.w)};
    else WarnFieldKind(ctx, "[x, y, z, w]", j);
  }
  static void Copy(Vector4& d, const Vector4& s, const CloneMap&) { d = s; }
};
// Colours: [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(Color& c, const Json& j, FieldLoader& ctx) {
    if (j.is_array()) c = {JsonFloat(j, 0, c.r), JsonFloat(j, 1, c.g), JsonFloat(j, 2, c.b), JsonFloat(j, 3, 1.0f)};
    else if (!j.is_string() || !ParseHtmlColor(j.get_ref<const std::string&>(), c)) LogWarning("CORE: bad colour " + DescribeJson(j) + " in " + ctx.where);
  }
  static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Rect> {
  static void Read(Rect& r, const Json& j, FieldLoader& ctx) {
    if (j.is_array()) r = {JsonFloat(j, 0, r.x), JsonFloat(j, 1, r.y), JsonFloat(j, 2, r.width), JsonFloat(j, 3, r.height)};
    else WarnFieldKind(ctx, "[x, y, width, height]", j);
  }
  static void Copy(Rect& d, const Rect& s, const CloneMap&) { d = s; }
};
// Matrices: 16 numbers, row by row ([m00, m01, m02, m03, m10, ...]).
template <>
struct FieldCodec<Matrix4x4> {
  static void Read(Matrix4x4& m, const Json& j, FieldLoader& ctx) {
    if (!j.is_array() || j.size() != 16) { WarnFieldKind(ctx, "16 numbers, row by row", j); return; }
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m.at(r, c) = JsonFloat(j, static_cast<size_t>(r * 4 + c), m.at(r, c));
  }
  static void Copy(Matrix4x4& d, const Matrix4x4& s, const CloneMap&) { d = s; }
};

// A scene path as a reference field holds it: "path" or {"path": "...", "type": "Image"}.
// False (logged) when the value is neither.
bool ReadScenePath(const Json& j, FieldLoader& ctx, std::string& path, std::string& type);
// The object at a path once the build is complete; null (logged, naming `place`) when missing.
GameObject* ResolveReference(FieldLoader& ctx, const FieldLoader::Place& place, const std::string& path);

// Ref<T>: "path" or {"path": "...", "type": "Image"}; null clears.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const Json& j, FieldLoader& ctx) {
    if (j.is_null()) { out.Reset(); return; }
    std::string path, type;
    if (!ReadScenePath(j, ctx, path, type)) return;
    Ref<T>* slot = &out;
    // The owner is alive until the deferred step runs (same build), so the slot stays valid.
    ctx.Later([slot, path = std::move(path), type = std::move(type), place = ctx.Here(), &ctx] {
      if (GameObject* go = ResolveReference(ctx, place, path)) *slot = ResolveAs(go, type);
    });
  }
  static Ref<T> ResolveAs(GameObject* go, const std::string& type);
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
    T* t = src.Get();
    dst = t ? Ref<T>(static_cast<T*>(map.Map(t))) : Ref<T>();
  }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static void Read(std::shared_ptr<A>& out, const Json& j, FieldLoader& ctx) {
    if (j.is_null()) { out.reset(); return; }
    if (!j.is_string()) { LogWarning("CORE: asset field needs a resource path in " + ctx.where); return; }
    out = std::static_pointer_cast<A>(LoadAssetForField(typeid(A), j.get<std::string>()));
  }
  static void Copy(std::shared_ptr<A>& d, const std::shared_ptr<A>& s, const CloneMap&) { d = s; }
};

Ref<Object> ResolveTarget(FieldLoader& ctx, const std::string& path, const std::string& type);
// Reads a listener list into `calls`; once the build is complete each target is
// resolved and checked for the method in a form an event passing `params` can call.
void ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, FieldLoader& ctx, std::type_index params);
// Why `call` cannot run on its resolved target from an event passing `params`;
// empty when it can.
std::string CheckPersistentCall(const PersistentCall& call, std::type_index params);

// Event<...>: a list of {"target": path, "type": "Comp", "method": "Name", "arg": "text"}.
template <class... Args>
struct FieldCodec<Event<Args...>> {
  static void Read(Event<Args...>& ev, const Json& j, FieldLoader& ctx) {
    ReadPersistentCalls(ev.persistent, j, ctx, typeid(ParamList<std::decay_t<Args>...>));
  }
  static void Copy(Event<Args...>& d, const Event<Args...>& s, const CloneMap& map) {
    d.persistent = s.persistent;
    for (auto& c : d.persistent) c.target = Ref<Object>(map.Map(c.target.Get()));
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const Json& j, FieldLoader& ctx) {
    if (!j.is_array()) { WarnFieldKind(ctx, "a list", j); return; }
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(out[i], j[i], ctx);
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], map);
  }
};

// Records (QV_RECORD): an object of their members; absent members keep their value.
template <class R>
struct FieldCodec<R, std::enable_if_t<data::Record<R>>> {
  static void Read(R& out, const Json& j, FieldLoader& ctx) {
    if (!j.is_object()) { WarnFieldKind(ctx, "an object", j); return; }
    const auto fields = data::RecordFields<R>();
    std::apply([&](const auto&... f) { (ReadMember(out.*(f.member), f.name, j, ctx), ...); }, fields);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const bool known = std::apply([&](const auto&... f) { return ((it.key() == f.name) || ...); }, fields);
      if (!known) LogWarning(std::string("CORE: ") + data::RecordName<R>() + " has no member \"" + it.key() + "\" (" + ctx.where + ")");
    }
  }
  static void Copy(R& dst, const R& src, const CloneMap& map) {
    std::apply([&](const auto&... f) { (FieldCodec<std::remove_cvref_t<decltype(dst.*(f.member))>>::Copy(dst.*(f.member), src.*(f.member), map), ...); },
               data::RecordFields<R>());
  }

 private:
  template <class M>
  static void ReadMember(M& member, const char* name, const Json& j, FieldLoader& ctx) {
    auto it = j.find(name);
    if (it == j.end()) return;
    FieldLoader::Nest nest(ctx, name);
    FieldCodec<M>::Read(member, *it, ctx);
  }
};

}  // namespace engine

#include "engine/core/game_object.h"

template <class T>
engine::Ref<T> engine::FieldCodec<engine::Ref<T>>::ResolveAs(GameObject* go, const std::string& type) {
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
    (void)type;
    return Ref<T>(go);
  } else {
    if (!type.empty()) return Ref<T>(dynamic_cast<T*>(FindComponentByTypeName(go, type)));
    return Ref<T>(go->GetComponent<T>());
  }
}
