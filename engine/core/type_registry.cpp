#include "engine/core/type_registry.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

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

const TypeInfo* TypeRegistry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (!info || !info->create) return nullptr;
  return info->create();
}

void TypeRegistry::ReadFields(Component& c, const TypeInfo& info, const Json& fields, FieldLoader& ctx) const {
  if (!fields.is_object()) return;
  for (auto& [key, value] : fields.items()) {
    const TypeInfo::Field* f = info.FindField(key);
    if (!f) {
      LogWarningOnce("field:" + info.name + "." + key, "CORE: " + info.name + " has no field \"" + key + "\" (" + ctx.where + ")");
      continue;
    }
    f->read(c, value, ctx);
  }
}

void TypeRegistry::CopyFields(Component& dst, const Component& src, const CloneMap& map) const {
  for (const TypeInfo* t = Of(src); t; t = t->base)
    for (const TypeInfo::Field& f : t->fields) f.copy(dst, src, map);
}

bool TypeRegistry::Invoke(Component& c, std::string_view method, const std::string& arg) const {
  const TypeInfo* info = Of(c);
  if (!info) return false;
  const TypeInfo::Method* m = info->FindMethod(method);
  if (!m) return false;
  try {
    (*m)(c, arg);
  } catch (const std::exception& e) {
    LogError("CORE: exception in " + info->name + "." + std::string(method) + ": " + e.what());
  }
  return true;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : byName_) out.push_back(n);
  return out;
}

Component* FindComponentByTypeName(GameObject* go, std::string_view typeName) {
  if (!go) return nullptr;
  TypeRegistry& types = Engine::Current()->types();
  const TypeInfo* want = types.Find(typeName);
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    for (const TypeInfo* t = types.Of(*c); t; t = t->base)
      if (t == want) return c.get();
  }
  return nullptr;
}

std::shared_ptr<Asset> LoadAssetForField(std::type_index type, const std::string& path) {
  return Engine::Current()->resources().Load(type, path);
}

Ref<Object> ResolveTarget(FieldLoader& ctx, const std::string& path, const std::string& type) {
  GameObject* go = ctx.ResolvePath(path);
  if (!go) {
    LogWarning("CORE: listener target \"" + path + "\" not found in " + ctx.where);
    return {};
  }
  if (type.empty() || type == "GameObject") return Ref<Object>(go);
  Component* c = FindComponentByTypeName(go, type);
  if (!c) LogWarning("CORE: listener target \"" + path + "\" has no " + type + " (" + ctx.where + ")");
  return Ref<Object>(c);
}

void InvokePersistentCall(const PersistentCall& call) {
  Object* target = call.target.Get();
  if (!target) return;
  Engine* e = Engine::Current();
  if (auto* c = dynamic_cast<Component*>(target)) {
    if (!e->types().Invoke(*c, call.method, call.argument))
      LogWarning("CORE: \"" + c->name() + "\" has no method \"" + call.method + "\"");
  } else if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (call.method == "SetActive") go->SetActive(call.argument == "true" || call.argument == "1");
    else if (!go->SendMessage(call.method, call.argument, call.hasArgument))
      LogWarning("CORE: \"" + go->name() + "\" has no method \"" + call.method + "\"");
  }
}

float JsonFloat(const Json& j, size_t i, float def) {
  if (!j.is_array() || i >= j.size() || !j[i].is_number()) return def;
  return j[i].get<float>();
}

bool ParseHtmlColor(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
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
  int r, g, b, a = 255;
  if (!hex(0, r) || !hex(2, g) || !hex(4, b) || (text.size() == 8 && !hex(6, a))) return false;
  out = Color::FromBytes(r, g, b, a);
  return true;
}

}  // namespace engine
