#include "engine/core/scene_builder.h"

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"

namespace engine {
namespace {

class BuildLoader : public FieldLoader {
 public:
  std::vector<GameObject*> roots;
  GameObject* ResolvePath(const std::string& path) override {
    if (path.empty() || path == ".") return roots.empty() ? nullptr : roots.front();
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    // Template documents: paths are relative to the single root.
    for (GameObject* r : roots)
      if (Transform* t = r->transform()->Find(path)) return t->gameObject();
    return nullptr;
  }
};

Vector3 ReadVec3(const Json& j, Vector3 def) {
  if (j.is_number()) return {def.x, def.y, j.get<float>()};
  if (j.is_array()) return {JsonFloat(j, 0, def.x), JsonFloat(j, 1, def.y), JsonFloat(j, 2, def.z)};
  return def;
}

class Builder {
 public:
  Builder(Engine& e, BuildLoader& ctx) : e_(e), ctx_(ctx) {}

  GameObject* Build(const Json& spec, int sceneId, Transform* parent) {
    GameObject* go = nullptr;
    if (spec.contains("template")) {
      std::string path = spec["template"].get<std::string>();
      GameObject* tpl = Resources::LoadTemplate(path);
      if (!tpl) {
        LogError("CORE: template \"" + path + "\" not found for " + ctx_.where);
      } else {
        SceneBuilder sb(e_);
        go = sb.Clone(tpl, parent, sceneId);
        if (go) go->SetName(tpl->name());
      }
    }
    if (!go) go = e_.world().CreateObject(spec.value("name", std::string("GameObject")), sceneId, parent);
    Apply(spec, go, sceneId);
    return go;
  }

 private:
  void Apply(const Json& spec, GameObject* go, int sceneId) {
    if (spec.contains("name")) go->SetName(spec["name"].get<std::string>());
    if (spec.contains("tag")) go->SetTag(spec["tag"].get<std::string>());
    if (spec.contains("layer")) go->SetLayer(spec["layer"].get<int>());
    std::string where = ctx_.where;
    ctx_.where = where + ", object " + go->transform()->Path();
    // Components first: a RectTransform entry replaces the Transform before placement.
    if (spec.contains("components")) {
      for (const Json& cs : spec["components"]) AddOrSet(cs, go);
    }
    Transform* t = go->transform();
    if (spec.contains("position")) t->SetLocalPosition(ReadVec3(spec["position"], t->localPosition()));
    if (spec.contains("rotation")) t->SetLocalEulerAngles(ReadVec3(spec["rotation"], t->localEulerAngles()));
    if (spec.contains("scale")) {
      const Json& s = spec["scale"];
      t->SetLocalScale(s.is_number() ? Vector3{s.get<float>(), s.get<float>(), s.get<float>()} : ReadVec3(s, t->localScale()));
    }
    if (spec.contains("children")) {
      for (const Json& cs : spec["children"]) Build(cs, sceneId, t);
    }
    if (spec.contains("active") && !spec["active"].get<bool>()) go->SetActive(false);
    ctx_.where = where;
  }

  void AddOrSet(const Json& cs, GameObject* go) {
    std::string type = cs.value("type", std::string());
    const TypeInfo* info = e_.types().Find(type);
    if (!info) {
      LogError("CORE: unknown component type \"" + type + "\" in " + ctx_.where);
      return;
    }
    Component* c = FindComponentByTypeName(go, type);
    if (!c) {
      auto made = e_.types().Create(type);
      if (!made) { LogError("CORE: component type \"" + type + "\" cannot be created"); return; }
      if (auto* tr = dynamic_cast<Transform*>(made.get())) {
        made.release();
        go->ReplaceTransform(std::unique_ptr<Transform>(tr));
        c = tr;
      } else {
        c = go->AddComponent(std::move(made));
      }
    }
    if (cs.contains("enabled")) c->SetEnabled(cs["enabled"].get<bool>());
    if (cs.contains("fields")) e_.types().ReadFields(*c, *info, cs["fields"], ctx_);
  }

  Engine& e_;
  BuildLoader& ctx_;
};

void CopyTree(Engine& e, const GameObject* src, GameObject* dst, CloneMap& map,
              std::vector<std::pair<const Component*, Component*>>& pairs) {
  map.Add(src, dst);
  dst->SetTag(src->tag());
  dst->SetLayer(src->layer());
  TypeRegistry& types = e.types();
  const Transform* st = src->transform();
  for (auto& c : src->components()) {
    if (!c->IsAlive()) continue;
    Component* made = nullptr;
    if (c.get() == st) {
      if (typeid(*st) != typeid(Transform)) {
        const TypeInfo* info = types.Of(*st);
        auto fresh = info ? info->create() : nullptr;
        if (auto* tr = dynamic_cast<Transform*>(fresh.get())) {
          fresh.release();
          dst->ReplaceTransform(std::unique_ptr<Transform>(tr));
        }
      }
      made = dst->transform();
      made->transform()->SetLocalPosition(st->localPosition());
      made->transform()->SetLocalRotation(st->localRotation());
      made->transform()->SetLocalScale(st->localScale());
    } else {
      const TypeInfo* info = types.Of(*c);
      if (!info || !info->create) {
        LogError("CORE: cannot copy unregistered component on \"" + src->name() + "\"");
        continue;
      }
      made = dst->AddComponent(info->create());
      if (!c->enabled()) made->SetEnabled(false);
    }
    map.Add(c.get(), made);
    pairs.emplace_back(c.get(), made);
  }
  for (Transform* child : st->children()) {
    if (!child->gameObject()->IsAlive()) continue;
    GameObject* cg = e.world().CreateObject(child->gameObject()->name(), dst->scene(), dst->transform());
    CopyTree(e, child->gameObject(), cg, map, pairs);
    if (!child->gameObject()->activeSelf()) cg->SetActive(false);
  }
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::vector<GameObject*> SceneBuilder::BuildScene(const Json& doc, int sceneId, const std::string& where) {
  BuildLoader ctx;
  ctx.where = where;
  Builder b(engine_, ctx);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    LogError("CORE: " + where + " has no \"objects\" list");
    return {};
  }
  for (const Json& spec : doc["objects"]) ctx.roots.push_back(b.Build(spec, sceneId, nullptr));
  ctx.RunDeferred();
  return ctx.roots;
}

GameObject* SceneBuilder::BuildTemplate(const Json& doc, const std::string& where) {
  BuildLoader ctx;
  ctx.where = where;
  Builder b(engine_, ctx);
  const Json& spec = doc.contains("object") ? doc["object"] : doc;
  engine_.world().BeginBuild();
  GameObject* root = b.Build(spec, kTemplateSceneId, nullptr);
  ctx.roots.push_back(root);
  ctx.RunDeferred();
  engine_.world().EndBuild({});
  return root;
}

GameObject* SceneBuilder::Clone(const GameObject* original, Transform* parent, int sceneId) {
  if (!original) return nullptr;
  World& w = engine_.world();
  w.BeginBuild();
  GameObject* root = w.CreateObject(original->name() + "(Clone)", parent ? parent->gameObject()->scene() : sceneId, parent);
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  CopyTree(engine_, original, root, map, pairs);
  for (auto& [src, dst] : pairs) engine_.types().CopyFields(*dst, *src, map);
  if (!original->activeSelf()) root->SetActive(false);
  w.EndBuild({root});
  return root;
}

}  // namespace engine
