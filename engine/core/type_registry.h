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
// Field kinds: bool, int, float, double, string, enums with member names (QV_ENUM or
// QV_ENUM_NAMES, engine/data/record_traits.h), Vector2/3/4, Color, Rect, Matrix4x4,
// Ref<GameObject> and Ref<Component type> (scene paths, resolved after the whole
// scene or template is built), shared_ptr<Asset type> (resource paths), Event<...>
// (persistent calls), records declared with QV_RECORD (a JSON object of their
// members, each of any field kind), and std::vector of any of these. Instantiate
// copies registered fields only; other members are reset by constructing a fresh
// object. A value of the wrong kind is logged with its place and skipped.
//
// Methods callable by name take no parameter, one parameter read from a listener's
// "arg" text (std::string, int, float, bool), or the parameters of the event that
// fires them (a Toggle's bool, a touch event's sender): a listener without "arg"
// passes the event's arguments to a method whose parameter types are the event's.
// When a scene builds, each listener is checked against its target's methods.
//
// This header holds the registry alone and only declares the JSON library; the
// code that registers fields (Field, Property) includes field_codecs.h, which
// defines how each kind is read from scene data.
#pragma once

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/record_traits.h"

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
  // The place being read, for log lines: "scene 3.Home, object Canvas/Fade, field
  // onClick". The scene builder keeps it as one buffer it appends to and cuts back,
  // so deep hierarchies cost no copies; steps run later keep a Place instead.
  std::string where;
  std::string document;               // "scene 3.Home": where without object and field
  const GameObject* object = nullptr;  // the object being built, if any
  std::string field;                   // the field being read ("onClick", "pad.left")

  struct Place {
    const GameObject* object = nullptr;
    std::string field;
    std::string text;  // `where` itself when no object is being built
  };
  Place Here() const { return object ? Place{object, field, {}} : Place{nullptr, {}, where}; }
  // The place as `where` read then (objects are alive until the build ends).
  std::string Describe(const Place& place) const;

  // Appends to `where` and `field` for the length of a nested read.
  class Nest {
   public:
    Nest(FieldLoader& ctx, std::string_view fieldPart);
    ~Nest();
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    FieldLoader& ctx_;
    size_t where_, field_;
  };

 private:
  std::vector<std::function<void()>> later_;
};

// Element i of a JSON array as a float; `def` when absent or not a number.
float JsonFloat(const Json& j, size_t i, float def);
// "#rrggbb" or "#rrggbbaa"; false (and `out` untouched) otherwise.
bool ParseHtmlColor(std::string_view text, Color& out);

// Resolves a component of a type by its registered name on an object.
Component* FindComponentByTypeName(GameObject* go, std::string_view typeName);
// Loads an asset of the given C++ type by resource path (see resources.h).
std::shared_ptr<Asset> LoadAssetForField(std::type_index type, const std::string& path);

template <class T, class = void>
struct FieldCodec;

// The parameter types a listener's "arg" text converts to.
template <class A>
inline constexpr bool kTextArgument = std::is_same_v<A, std::string> || std::is_same_v<A, int> ||
                                      std::is_same_v<A, float> || std::is_same_v<A, bool>;
template <class A>
A FromArgumentText(const std::string& a) {
  if constexpr (std::is_same_v<A, std::string>) return a;
  else if constexpr (std::is_same_v<A, int>) return a.empty() ? 0 : std::atoi(a.c_str());
  else if constexpr (std::is_same_v<A, float>) return a.empty() ? 0.f : std::strtof(a.c_str(), nullptr);
  else return a == "true" || a == "1";
}

struct TypeInfo {
  struct Field {
    std::string name;
    std::function<void(Component&, const Json&, FieldLoader&)> read;
    std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
  };
  // The forms a method can be called in; a method has one or more of them.
  struct Method {
    std::function<void(Component&)> plain;                            // no parameter
    std::function<void(Component&, const std::string&)> fromText;     // one, read from "arg"
    std::type_index params = typeid(void);                            // ParamList<...> of `typed`
    std::function<void(Component&, const void* values)> typed;        // an event's arguments
  };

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
    // A member function of T or of a base of T, taking no parameter, or parameters
    // by value or const reference (a single string, int, float or bool one can also
    // come from a listener's "arg").
    template <class C, class... P>
      requires std::is_base_of_v<C, T>
    Builder& Method(const char* name, void (C::*fn)(P...)) {
      info_.methods[name] = MakeMethod(fn);
      return *this;
    }
    // The common forms by exact type, so an overloaded member is picked by them.
    Builder& Method(const char* name, void (T::*fn)()) { info_.methods[name] = MakeMethod(fn); return *this; }
    Builder& Method(const char* name, void (T::*fn)(const std::string&)) { info_.methods[name] = MakeMethod(fn); return *this; }
    Builder& Method(const char* name, void (T::*fn)(std::string)) { info_.methods[name] = MakeMethod(fn); return *this; }
    Builder& Method(const char* name, void (T::*fn)(int)) { info_.methods[name] = MakeMethod(fn); return *this; }
    Builder& Method(const char* name, void (T::*fn)(float)) { info_.methods[name] = MakeMethod(fn); return *this; }
    Builder& Method(const char* name, void (T::*fn)(bool)) { info_.methods[name] = MakeMethod(fn); return *this; }
    Builder& Method(const char* name, std::function<void(T&, const std::string&)> fn) {
      TypeInfo::Method m;
      m.fromText = [fn](Component& c, const std::string& a) { fn(static_cast<T&>(c), a); };
      info_.methods[name] = std::move(m);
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
    template <class C, class... P>
    static TypeInfo::Method MakeMethod(void (C::*fn)(P...)) {
      static_assert(((!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>) && ...),
                    "methods called by name take their parameters by value or const reference");
      TypeInfo::Method m;
      if constexpr (sizeof...(P) == 0) {
        m.plain = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
      } else {
        if constexpr (sizeof...(P) == 1) {
          using A = std::decay_t<std::tuple_element_t<0, std::tuple<P...>>>;
          if constexpr (kTextArgument<A>)
            m.fromText = [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(FromArgumentText<A>(a)); };
        }
        m.params = typeid(ParamList<std::decay_t<P>...>);
        m.typed = [fn](Component& c, const void* values) {
          std::apply([&](const auto&... a) { (static_cast<T&>(c).*fn)(a...); },
                     *static_cast<const std::tuple<const std::decay_t<P>&...>*>(values));
        };
      }
      return m;
    }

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
  // Calls a registered method with a text argument (SendMessage, "arg"); false when
  // the component's type has none by that name.
  bool Invoke(Component& c, std::string_view method, const std::string& arg) const;
  // Calls a registered method the way a listener does: with its "arg" text when it
  // has one, else with the event's arguments (`args`, may be null) when the method
  // takes them, else without. False when the type has no method by that name.
  bool Invoke(Component& c, const PersistentCall& call, const CallArgs* args) const;
  std::vector<std::string> Names() const;

 private:
  TypeInfo& Insert(const std::string& name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine

// Code that reaches the registry through the engine also uses objects.
#include "engine/core/game_object.h"
