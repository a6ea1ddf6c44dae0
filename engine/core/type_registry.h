// The type registry: what scene data and SendMessage can reach by name.
//
// Each component type registers its name, a factory, its serialised fields and the
// methods callable by name. Registration is explicit (engine::RegisterCoreTypes,
// then each part's and layer's Register...Types, called from app/ and test mains),
// never by static self-registration.
//
//   registry.Add<CustomUIButton>("CustomUIButton")
//       .Field("once", &CustomUIButton::once)
//       .Field("onComplete", &CustomUIButton::onComplete)
//       .Method("OnComplete", &CustomUIButton::OnComplete);
//
// Field kinds: bool, int, float, double, string, enums (EnumTraits), Vector2/3/4,
// Color, Rect, Ref<GameObject> and Ref<Component type> (scene paths, resolved after
// the whole scene or template is built), shared_ptr<Asset type> (resource paths),
// Event<> (persistent calls), and std::vector of any of these. Instantiate copies
// registered fields only; other members are reset by constructing a fresh object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
class Asset;
using Json = nlohmann::json;

// Maps objects of a copied hierarchy to their copies; anything else maps to itself.
class CloneMap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Map(Object* o) const {
    auto it = map_.find(o);
    return it == map_.end() ? o : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// Context while building objects from JSON: resolves scene paths once every object
// exists, and resource paths through Resources.
class FieldLoader {
 public:
  virtual ~FieldLoader() = default;
  // Object at a path ("Canvas/Fade", relative to the scene or template root list).
  virtual GameObject* ResolvePath(const std::string& path) = 0;
  void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
  void RunDeferred() {
    auto fns = std::move(later_);
    later_.clear();
    for (auto& f : fns) f();
  }
  std::string where;  // for log lines: "scene 3.Home, object Canvas/Fade"

 private:
  std::vector<std::function<void()>> later_;
};

template <class E>
struct EnumTraits;  // specialise with: static const std::vector<std::pair<const char*, E>>& Names();

#define QV_ENUM_NAMES(E, ...)                                                 \
  template <>                                                                 \
  struct engine::EnumTraits<E> {                                              \
    static const std::vector<std::pair<const char*, E>>& Names() {            \
      static const std::vector<std::pair<const char*, E>> names{__VA_ARGS__}; \
      return names;                                                           \
    }                                                                         \
  }

// Resolves a component of a type by its registered name on an object.
Component* FindComponentByTypeName(GameObject* go, std::string_view typeName);
// Loads an asset of the given C++ type by resource path (see resources.h).
std::shared_ptr<Asset> LoadAssetForField(std::type_index type, const std::string& path);

template <class T, class = void>
struct FieldCodec;

struct TypeInfo {
  struct Field {
    std::string name;
    std::function<void(Component&, const Json&, FieldLoader&)> read;
    std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
  };
  using Method = std::function<void(Component&, const std::string& arg)>;

  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<Field> fields;
  std::map<std::string, Method, std::less<>> methods;
  const TypeInfo* base = nullptr;

  const Field* FindField(std::string_view n) const;
  const Method* FindMethod(std::string_view n) const;
};

class TypeRegistry {
 public:
  template <class T>
  class Builder {
   public:
    Builder(TypeRegistry& r, TypeInfo& info) : reg_(r), info_(info) {}
    template <class M>
    Builder& Field(const char* name, M T::*member) {
      info_.fields.push_back({name,
                              [member](Component& c, const Json& j, FieldLoader& ctx) {
                                FieldCodec<M>::Read(static_cast<T&>(c).*member, j, ctx);
                              },
                              [member](Component& dst, const Component& src, const CloneMap& map) {
                                FieldCodec<M>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
                              }});
      return *this;
    }
    // A field read and written through accessors (properties).
    template <class V>
    Builder& Property(const char* name, V (T::*getter)() const, void (T::*setter)(V)) {
      using D = std::decay_t<V>;
      info_.fields.push_back({name,
                              [getter, setter](Component& c, const Json& j, FieldLoader& ctx) {
                                D v = (static_cast<T&>(c).*getter)();
                                FieldCodec<D>::Read(v, j, ctx);
                                (static_cast<T&>(c).*setter)(v);
                              },
                              [getter, setter](Component& dst, const Component& src, const CloneMap&) {
                                (static_cast<T&>(dst).*setter)((static_cast<const T&>(src).*getter)());
                              }});
      return *this;
    }
    Builder& Method(const char* name, void (T::*fn)()) {
      info_.methods[name] = [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); };
      return *this;
    }
    Builder& Method(const char* name, void (T::*fn)(const std::string&)) {
      info_.methods[name] = [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); };
      return *this;
    }
    Builder& Method(const char* name, void (T::*fn)(std::string)) {
      info_.methods[name] = [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); };
      return *this;
    }
    Builder& Method(const char* name, void (T::*fn)(int)) {
      info_.methods[name] = [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a.empty() ? 0 : std::atoi(a.c_str())); };
      return *this;
    }
    Builder& Method(const char* name, void (T::*fn)(float)) {
      info_.methods[name] = [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a.empty() ? 0.f : std::strtof(a.c_str(), nullptr)); };
      return *this;
    }
    Builder& Method(const char* name, void (T::*fn)(bool)) {
      info_.methods[name] = [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a == "true" || a == "1"); };
      return *this;
    }
    Builder& Method(const char* name, std::function<void(T&, const std::string&)> fn) {
      info_.methods[name] = [fn](Component& c, const std::string& a) { fn(static_cast<T&>(c), a); };
      return *this;
    }
    // Inherit the fields and methods of an already registered base type.
    template <class B>
    Builder& Base() {
      static_assert(std::is_base_of_v<B, T>);
      info_.base = reg_.Find(typeid(B));
      if (!info_.base) LogError("CORE: base type of " + info_.name + " is not registered yet");
      return *this;
    }

   private:
    TypeRegistry& reg_;
    TypeInfo& info_;
  };

  template <class T>
  Builder<T> Add(std::string name) {
    TypeInfo& info = Insert(name, typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    return Builder<T>(*this, info);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a live component (its most derived registered type).
  const TypeInfo* Of(const Component& c) const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  // Sets the fields present in `fields` (a JSON object); unknown names are logged once.
  void ReadFields(Component& c, const TypeInfo& info, const Json& fields, FieldLoader& ctx) const;
  void CopyFields(Component& dst, const Component& src, const CloneMap& map) const;
  // Calls a registered method; false when the component's type has none by that name.
  bool Invoke(Component& c, std::string_view method, const std::string& arg) const;
  std::vector<std::string> Names() const;

 private:
  TypeInfo& Insert(const std::string& name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// --- Field codecs -------------------------------------------------------------

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
  static void Read(T& out, const Json& j, FieldLoader& ctx) {
    try {
      if constexpr (std::is_same_v<T, bool>) {
        out = j.is_boolean() ? j.get<bool>() : (j.is_number() ? j.get<double>() != 0 : out);
      } else {
        out = j.get<T>();
      }
    } catch (const std::exception&) {
      LogWarning("CORE: field of " + ctx.where + " has the wrong kind: " + j.dump());
    }
  }
  static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& out, const Json& j, FieldLoader& ctx) {
    if (j.is_number_integer()) { out = static_cast<E>(j.get<int>()); return; }
    if (j.is_string()) {
      for (auto& [n, v] : EnumTraits<E>::Names())
        if (j.get<std::string>() == n) { out = v; return; }
    }
    LogWarning("CORE: unknown enum member " + j.dump() + " in " + ctx.where);
  }
  static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
};

float JsonFloat(const Json& j, size_t i, float def);

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& v, const Json& j, FieldLoader&) {
    if (j.is_array()) v = {JsonFloat(j, 0, v.x), JsonFloat(j, 1, v.y)};
    else if (j.is_object()) v = {j.value("x", v.x), j.value("y", v.y)};
  }
  static void Copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& v, const Json& j, FieldLoader&) {
    if (j.is_array()) v = {JsonFloat(j, 0, v.x), JsonFloat(j, 1, v.y), JsonFloat(j, 2, v.z)};
    else if (j.is_object()) v = {j.value("x", v.x), j.value("y", v.y), j.value("z", v.z)};
  }
  static void Copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& v, const Json& j, FieldLoader&) {
    if (j.is_array()) v = {JsonFloat(j, 0, v.x), JsonFloat(j, 1, v.y), JsonFloat(j, 2, v.z), JsonFloat(j, 3, v.w)};
  }
  static void Copy(Vector4& d, const Vector4& s, const CloneMap&) { d = s; }
};
// Colours: [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ParseHtmlColor(std::string_view text, Color& out);
template <>
struct FieldCodec<Color> {
  static void Read(Color& c, const Json& j, FieldLoader& ctx) {
    if (j.is_array()) c = {JsonFloat(j, 0, c.r), JsonFloat(j, 1, c.g), JsonFloat(j, 2, c.b), JsonFloat(j, 3, 1.0f)};
    else if (j.is_string() && !ParseHtmlColor(j.get<std::string>(), c)) LogWarning("CORE: bad colour in " + ctx.where);
  }
  static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Rect> {
  static void Read(Rect& r, const Json& j, FieldLoader&) {
    if (j.is_array()) r = {JsonFloat(j, 0, r.x), JsonFloat(j, 1, r.y), JsonFloat(j, 2, r.width), JsonFloat(j, 3, r.height)};
  }
  static void Copy(Rect& d, const Rect& s, const CloneMap&) { d = s; }
};

// Ref<T>: "path" or {"path": "...", "type": "Image"}; null clears.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const Json& j, FieldLoader& ctx) {
    if (j.is_null()) { out.Reset(); return; }
    std::string path = j.is_string() ? j.get<std::string>() : j.value("path", std::string());
    std::string type = j.is_object() ? j.value("type", std::string()) : std::string();
    Ref<T>* slot = &out;
    // The owner is alive until the deferred step runs (same build), so the slot stays valid.
    ctx.Later([slot, path, type, &ctx] {
      GameObject* go = ctx.ResolvePath(path);
      if (!go) { LogWarning("CORE: reference to missing object \"" + path + "\" in " + ctx.where); return; }
      *slot = ResolveAs(go, type);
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

// Event<>: a list of {"target": path, "type": "Comp", "method": "Name", "arg": "text"}.
template <class... Args>
struct FieldCodec<Event<Args...>> {
  static void Read(Event<Args...>& ev, const Json& j, FieldLoader& ctx) {
    if (!j.is_array()) return;
    ev.persistent.clear();
    ev.persistent.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      const Json& e = j[i];
      PersistentCall& call = ev.persistent[i];
      call.method = e.value("method", std::string());
      if (e.contains("arg")) { call.hasArgument = true; call.argument = e["arg"].is_string() ? e["arg"].get<std::string>() : e["arg"].dump(); }
      std::string path = e.value("target", std::string());
      std::string type = e.value("type", std::string());
      auto* list = &ev.persistent;
      ctx.Later([list, i, path, type, &ctx] { (*list)[i].target = ResolveTarget(ctx, path, type); });
    }
  }
  static void Copy(Event<Args...>& d, const Event<Args...>& s, const CloneMap& map) {
    d.persistent = s.persistent;
    for (auto& c : d.persistent) c.target = Ref<Object>(map.Map(c.target.Get()));
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const Json& j, FieldLoader& ctx) {
    if (!j.is_array()) return;
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(out[i], j[i], ctx);
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], map);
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
