/*
 * Connects names in scene data and messages to fields and methods of live components. Registration
 * fills TypeInfo entries; ReadFields, CopyFields and Invoke then find a component's entry by its
 * C++ type and climb the base links. Listeners take two passes: ReadPersistentCalls stores each
 * call at once, then resolves and checks its target in a deferred step, when the scene's objects
 * exist. When an event fires, InvokePersistentCall picks between component methods, SetActive and
 * SendMessage. Bad data is generally logged with its place and skipped, so one wrong entry does
 * not stop a build.
 */
#include "engine/core/type_registry.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"

namespace engine {

// Starts at the type itself and climbs, so a derived type's field hides a base field of the same
// name.
const TypeInfo::Field* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const Field& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto it = t->methods.find(n); it != t->methods.end()) return &it->second;
  return nullptr;
}

TypeInfo& TypeRegistry::Insert(const std::string& name, std::type_index type) {
  // The entry is reused, not replaced, because byType_ and the base pointers of derived types hold
  // its address.
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Registering twice (an idempotent install) starts the description afresh.
    TypeInfo& info = *it->second;
    info.fields.clear();
    info.methods.clear();
    return info;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  // types_ owns the entry and the maps only point to it. Growth of the vector moves the owning
  // pointers, not the entries, so these addresses stay valid.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Looks up the exact runtime class without climbing, so a component whose own class was not
// registered gives null.
const TypeInfo* TypeRegistry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

// Gives null for an unknown name, and also for a type without a factory, such as an abstract one.
std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (!info || !info->create) return nullptr;
  return info->create();
}

void TypeRegistry::ReadFields(Component& c, const TypeInfo& info, const Json& fields, FieldLoader& ctx) const {
  if (!fields.is_object()) {
    LogWarning("CORE: the fields of " + info.name + " need an object, not " + DescribeJson(fields) + " (" + ctx.where + ")");
    return;
  }
  // Walks the data, not the type's fields, so a field that the data leaves out keeps its present
  // value.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const TypeInfo::Field* f = info.FindField(it.key());
    if (!f) {
      LogWarning("CORE: " + info.name + " has no field \"" + it.key() + "\" (" + ctx.where + ")");
      continue;
    }
    // Declared outside the try block so that the handler below still finds this field's name in
    // ctx.where.
    FieldLoader::Nest nest(ctx, it.key());
    try {
      f->read(c, it.value(), ctx);
    } catch (const std::exception& e) {
      // A codec that reads members unchecked: the field is skipped, the build goes on.
      LogWarning("CORE: " + ctx.where + " could not be read (" + e.what() + "); skipped");
    }
  }
}

// The source decides which fields are copied. The destination must be of the same type, because
// each copy function casts both without a check.
void TypeRegistry::CopyFields(Component& dst, const Component& src, const CloneMap& map) const {
  for (const TypeInfo* t = Of(src); t; t = t->base)
    for (const TypeInfo::Field& f : t->fields) f.copy(dst, src, map);
}

namespace {

// Runs one form of a method, logging what it throws.
template <class Fn>
void Guarded(const TypeInfo& info, std::string_view method, Fn&& fn) {
  // A std::exception thrown by a method ends here, so the caller carries on with its remaining
  // work.
  try {
    fn();
  } catch (const std::exception& e) {
    LogError("CORE: exception in " + info.name + "." + std::string(method) + ": " + e.what());
  }
}

}  // namespace

// The result tells whether the name was found, not whether the call succeeded: it is true even
// when the method threw or could not take a text. A method without parameters is called and the
// text dropped.
bool TypeRegistry::Invoke(Component& c, std::string_view method, const std::string& arg) const {
  const TypeInfo* info = Of(c);
  if (!info) return false;
  const TypeInfo::Method* m = info->FindMethod(method);
  if (!m) return false;
  if (m->fromText) Guarded(*info, method, [&] { m->fromText(c, arg); });
  else if (m->plain) Guarded(*info, method, [&] { m->plain(c); });
  else LogWarning("CORE: " + info->name + "." + std::string(method) + " takes an event's arguments; it cannot be sent a message");
  return true;
}

bool TypeRegistry::Invoke(Component& c, const PersistentCall& call, const CallArgs* args) const {
  const TypeInfo* info = Of(c);
  if (!info) return false;
  const TypeInfo::Method* m = info->FindMethod(call.method);
  if (!m) return false;
  // The order matters: an explicit "arg" beats the event's values, and these beat a call without
  // parameters. The typed form runs only when both ParamList types match, since the values arrive
  // as an untyped pointer. A text method reached without "arg" runs with the stored argument as
  // the last resort.
  if (call.hasArgument && m->fromText) Guarded(*info, call.method, [&] { m->fromText(c, call.argument); });
  else if (!call.hasArgument && args && m->typed && m->params == args->params) Guarded(*info, call.method, [&] { m->typed(c, args->values); });
  else if (m->plain) Guarded(*info, call.method, [&] { m->plain(c); });
  else if (m->fromText) Guarded(*info, call.method, [&] { m->fromText(c, call.argument); });
  else LogWarning("CORE: " + info->name + "." + call.method + " takes arguments this event does not pass");
  return true;
}

// The names come out sorted, as byName_ is an ordered map.
std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : byName_) out.push_back(n);
  return out;
}

Component* FindComponentByTypeName(GameObject* go, std::string_view typeName) {
  if (!go) return nullptr;
  TypeRegistry& types = Engine::Current()->types();
  // Null for an unknown name; the loop below compares it only with non-null entries, so the result
  // is then null.
  const TypeInfo* want = types.Find(typeName);
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    // Climbing the bases lets a base type's name find a component of a derived type. The first
    // living match in component order wins.
    for (const TypeInfo* t = types.Of(*c); t; t = t->base)
      if (t == want) return c.get();
  }
  return nullptr;
}

std::shared_ptr<Asset> LoadAssetForField(std::type_index type, const std::string& path) {
  return Engine::Current()->resources().Load(type, path);
}

// Rebuilds the location from its parts, because by the time a deferred step logs, `where` has
// moved on to other fields.
std::string FieldLoader::Describe(const Place& place) const {
  if (!place.object) return place.text;
  std::string out = document + ", object " + place.object->transform()->Path();
  if (!place.field.empty()) out += ", field " + place.field;
  return out;
}

FieldLoader::Nest::Nest(FieldLoader& ctx, std::string_view fieldPart)
    : ctx_(ctx), where_(ctx.where.size()), field_(ctx.field.size()) {
  // Tests ctx.field before appending to it: the first level adds ", field pad" to `where`, a
  // nested one adds ".left", and `field` becomes "pad.left".
  ctx.where += ctx.field.empty() ? ", field " : ".";
  ctx.where += fieldPart;
  if (!ctx.field.empty()) ctx.field += '.';
  ctx.field += fieldPart;
}

// Cuts both strings back to their saved lengths, so nests must end in the reverse order of their
// creation, as scoped locals do.
FieldLoader::Nest::~Nest() {
  ctx_.where.resize(where_);
  ctx_.field.resize(field_);
}

void WarnFieldKind(const FieldLoader& ctx, const char* expected, const Json& got) {
  LogWarning("CORE: " + ctx.where + " needs " + expected + ", not " + DescribeJson(got));
}

// An absent member gives the default silently; one of the wrong kind gives it with a warning.
float JsonFloatMember(const Json& j, const char* key, float def, const FieldLoader& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number()) {
    LogWarning(std::string("CORE: member \"") + key + "\" of " + ctx.where + " needs a number, not " + DescribeJson(*it));
    return def;
  }
  return it->get<float>();
}

namespace {

// A string member of an object; false when absent, false and logged when not a string.
bool TextMember(const Json& j, const char* key, std::string& out, const FieldLoader& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (!it->is_string()) {
    LogWarning(std::string("CORE: \"") + key + "\" of " + ctx.where + " needs a string, not " + DescribeJson(*it));
    return false;
  }
  out = it->get_ref<const std::string&>();
  return true;
}

}  // namespace

// Accepts a plain path string or an object with "path" and "type". An object counts as read even
// if it lacks either member; the matching output then keeps the caller's value.
bool ReadScenePath(const Json& j, FieldLoader& ctx, std::string& path, std::string& type) {
  if (j.is_string()) {
    path = j.get_ref<const std::string&>();
    return true;
  }
  if (j.is_object()) {
    TextMember(j, "path", path, ctx);
    TextMember(j, "type", type, ctx);
    return true;
  }
  WarnFieldKind(ctx, "a scene path", j);
  return false;
}

GameObject* ResolveReference(FieldLoader& ctx, const FieldLoader::Place& place, const std::string& path) {
  GameObject* go = ctx.ResolvePath(path);
  if (!go) LogWarning("CORE: reference to missing object \"" + path + "\" in " + ctx.Describe(place));
  return go;
}

namespace {

Ref<Object> ResolveTargetAt(FieldLoader& ctx, const FieldLoader::Place& place, const std::string& path, const std::string& type) {
  GameObject* go = ctx.ResolvePath(path);
  if (!go) {
    LogWarning("CORE: listener target \"" + path + "\" not found in " + ctx.Describe(place));
    return {};
  }
  // Without a type, the listener targets the object itself, which is how SetActive and messages
  // are reached.
  if (type.empty() || type == "GameObject") return Ref<Object>(go);
  Component* c = FindComponentByTypeName(go, type);
  if (!c) LogWarning("CORE: listener target \"" + path + "\" has no " + type + " (" + ctx.Describe(place) + ")");
  return Ref<Object>(c);
}

// Why a method's forms cannot serve a listener; empty when one can.
std::string MethodFormProblem(const TypeInfo::Method& m, bool hasArgument, std::type_index params) {
  // Each text continues a sentence that CheckPersistentCall starts with the type and method name,
  // so keep them as predicates.
  if (hasArgument) {
    if (m.fromText) return {};
    if (m.plain) return "takes no argument, but the listener gives an \"arg\"";
    return "takes the event's arguments, not an \"arg\" text";
  }
  if (m.plain) return {};
  if (m.typed && m.params == params) return {};
  if (m.typed && m.fromText) return "takes parameters that this event does not pass; give it an \"arg\"";
  if (m.typed) return "takes parameters that this event does not pass";
  return "needs an \"arg\"";
}

}  // namespace

Ref<Object> ResolveTarget(FieldLoader& ctx, const std::string& path, const std::string& type) {
  return ResolveTargetAt(ctx, ctx.Here(), path, type);
}

// An empty result means no problem was found. It runs after the target is resolved, since the
// target's type decides which methods exist.
std::string CheckPersistentCall(const PersistentCall& call, std::type_index params) {
  Object* target = call.target.Get();
  if (!target) return "its target is missing";
  TypeRegistry& types = Engine::Current()->types();
  if (auto* c = dynamic_cast<Component*>(target)) {
    const TypeInfo* info = types.Of(*c);
    const TypeInfo::Method* m = info ? info->FindMethod(call.method) : nullptr;
    if (!m) return (info ? info->name : std::string("its target")) + " has no method \"" + call.method + "\"";
    std::string problem = MethodFormProblem(*m, call.hasArgument, params);
    return problem.empty() ? problem : info->name + "." + call.method + " " + problem;
  }
  auto* go = dynamic_cast<GameObject*>(target);
  if (!go) return {};
  if (call.method == "SetActive") {
    // Either source can supply the flag: an "arg" text, or an event whose only parameter is a
    // bool.
    if (call.hasArgument || params == std::type_index(typeid(ParamList<bool>))) return {};
    return "SetActive needs an \"arg\" (true or false)";
  }
  // SendMessage: some component of the object takes the message as text.
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    const TypeInfo* info = types.Of(*c);
    if (const TypeInfo::Method* m = info ? info->FindMethod(call.method) : nullptr)
      if (m->fromText || m->plain) return {};
  }
  return "no component of \"" + go->name() + "\" has a method \"" + call.method + "\"";
}

void ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, FieldLoader& ctx, std::type_index params) {
  if (!j.is_array()) {
    WarnFieldKind(ctx, "a list of listeners", j);
    return;
  }
  // Cleared only after the kind check, so a value that is not an array leaves the existing
  // listeners in place.
  calls.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    if (!e.is_object()) {
      LogWarning("CORE: listener " + std::to_string(i) + " of " + ctx.where + " is not an object but " + DescribeJson(e) + "; skipped");
      continue;
    }
    PersistentCall call;
    TextMember(e, "method", call.method, ctx);
    if (call.method.empty()) {
      LogWarning("CORE: listener " + std::to_string(i) + " of " + ctx.where + " names no method; skipped");
      continue;
    }
    if (auto arg = e.find("arg"); arg != e.end()) {
      call.hasArgument = true;
      call.argument = arg->is_string() ? arg->get<std::string>() : DescribeJson(*arg);
    }
    std::string path, type;
    TextMember(e, "target", path, ctx);
    TextMember(e, "type", type, ctx);
    // Stored before its target is known, which keeps the listeners in the order of the data.
    calls.push_back(std::move(call));
    auto* list = &calls;
    // An index is kept because a later push_back may move the elements. It can differ from i: if
    // entry 0 is skipped, entry 1 gets index 0. The vector itself and ctx must stay where they are
    // until the deferred steps have run.
    const size_t index = calls.size() - 1;
    // Here() is taken now, while ctx still describes this field; the lambda runs after reading has
    // moved on.
    ctx.Later([list, index, path = std::move(path), type = std::move(type), params, place = ctx.Here(), &ctx] {
      PersistentCall& c = (*list)[index];
      c.target = ResolveTargetAt(ctx, place, path, type);
      if (!c.target.Get()) return;  // logged above
      std::string problem = CheckPersistentCall(c, params);
      if (!problem.empty()) LogError("CORE: listener \"" + c.method + "\" on \"" + path + "\": " + problem + " (" + ctx.Describe(place) + ")");
    });
  }
}

void InvokePersistentCall(const PersistentCall& call, const CallArgs* args) {
  Object* target = call.target.Get();
  // A target that no longer exists makes the call do nothing, without a log line.
  if (!target) return;
  Engine* e = Engine::Current();
  if (auto* c = dynamic_cast<Component*>(target)) {
    if (!e->types().Invoke(*c, call, args))
      LogWarning("CORE: \"" + c->name() + "\" has no method \"" + call.method + "\"");
  } else if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (call.method == "SetActive") {
      // The ParamList check must come before the cast, as `values` carries no type of its own.
      // Otherwise the text decides: "true" or "1" activates, anything else deactivates.
      if (!call.hasArgument && args && args->params == std::type_index(typeid(ParamList<bool>)))
        go->SetActive(std::get<0>(*static_cast<const std::tuple<const bool&>*>(args->values)));
      else
        go->SetActive(call.argument == "true" || call.argument == "1");
    } else if (!go->SendMessage(call.method, call.argument, call.hasArgument)) {
      LogWarning("CORE: \"" + go->name() + "\" has no method \"" + call.method + "\"");
    }
  }
}

// Falls back to `def` without logging, also when j is not an array.
float JsonFloat(const Json& j, size_t i, float def) {
  if (!j.is_array() || i >= j.size() || !j[i].is_number()) return def;
  return j[i].get<float>();
}

bool ParseHtmlColor(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Reads two hex digits at i in either case: "7f" gives 7 * 16 + 15 = 127.
  auto hex = [&](size_t i, int& v) {
    v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = text[k];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    return true;
  };
  // Alpha starts opaque and is replaced only when eight digits are given, so "#ff8000" gives 255,
  // 128, 0, 255.
  int r, g, b, a = 255;
  if (!hex(0, r) || !hex(2, g) || !hex(4, b) || (text.size() == 8 && !hex(6, a))) return false;
  out = Color::FromBytes(r, g, b, a);
  return true;
}

}  // namespace engine
