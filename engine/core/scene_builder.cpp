/*
 * Turns scene and template JSON into live objects and deep-copies existing hierarchies. Builder
 * walks a document entry by entry: it creates an object or clones a template, applies the entry's
 * members and recurses into the children, while one BuildLoader carries the place named in log
 * messages and the roots used for path lookup. Work that needs the finished tree waits for
 * RunDeferred. Cloning takes two passes, first the objects and components, then the fields, so
 * that references can be mapped to copies. BuildTemplate and Clone open and close the world's
 * build themselves; BuildScene leaves that to its caller.
 */
#include "engine/core/scene_builder.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"

namespace engine {
namespace {

class BuildLoader : public FieldLoader {
 public:
  // Filled only as top-level entries finish, so a lookup made during the walk cannot see the root
  // being built or those after it.
  std::vector<GameObject*> roots;
  // For "Canvas/Panel/Icon" a root named "Canvas" is searched for "Panel/Icon"; if that fails,
  // later roots of the same name are tried, then the whole path is searched below each root. An
  // empty path or "." means the first root, and null means nothing matched.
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

// A lone number sets z and keeps x and y from def, so a rotation of 90 over (0, 0, 0) becomes (0,
// 0, 90). A value of another type returns def, which makes the caller's setter write back what was
// there.
Vector3 ReadVec3(const Json& j, Vector3 def, const FieldLoader& ctx, const char* key) {
  if (j.is_number()) return {def.x, def.y, j.get<float>()};
  if (j.is_array()) return {JsonFloat(j, 0, def.x), JsonFloat(j, 1, def.y), JsonFloat(j, 2, def.z)};
  LogWarning(std::string("CORE: \"") + key + "\" of " + ctx.where + " needs [x, y, z] or a number, not " + DescribeJson(j));
  return def;
}

// Typed members of an entry: a member of the wrong type is logged and skipped.
const Json* Member(const Json& spec, const char* key) {
  auto it = spec.find(key);
  return it == spec.end() ? nullptr : &*it;
}
void WarnMember(const char* key, const char* expected, const Json& got, const FieldLoader& ctx) {
  LogWarning(std::string("CORE: \"") + key + "\" of " + ctx.where + " needs " + expected + ", not " + DescribeJson(got) + "; skipped");
}
const std::string* TextMember(const Json& spec, const char* key, const FieldLoader& ctx) {
  const Json* j = Member(spec, key);
  if (!j) return nullptr;
  // The comma logs first and then yields null. Callers cannot tell a wrong type from an absent
  // member; only the log differs.
  if (!j->is_string()) return WarnMember(key, "a string", *j, ctx), nullptr;
  return &j->get_ref<const std::string&>();
}
std::optional<bool> FlagMember(const Json& spec, const char* key, const FieldLoader& ctx) {
  const Json* j = Member(spec, key);
  if (!j) return std::nullopt;
  if (!j->is_boolean()) return WarnMember(key, "true or false", *j, ctx), std::nullopt;
  return j->get<bool>();
}
std::optional<int> IntegerMember(const Json& spec, const char* key, const FieldLoader& ctx) {
  const Json* j = Member(spec, key);
  if (!j) return std::nullopt;
  // The range is tested on the 64-bit value because get<int> narrows without an error: 3000000000
  // is rejected here. A number written as 5.0 is a float to the parser and is rejected too.
  if (!j->is_number_integer() || j->get<int64_t>() < INT32_MIN || j->get<int64_t>() > INT32_MAX)
    return WarnMember(key, "a whole number", *j, ctx), std::nullopt;
  return j->get<int>();
}
const Json* ListMember(const Json& spec, const char* key, const FieldLoader& ctx) {
  const Json* j = Member(spec, key);
  if (!j) return nullptr;
  if (!j->is_array()) return WarnMember(key, "a list", *j, ctx), nullptr;
  return j;
}

// Build makes one object and Apply fills it in, calling Build again for each child, so recursion
// is as deep as the JSON hierarchy.
class Builder {
 public:
  Builder(Engine& e, BuildLoader& ctx) : e_(e), ctx_(ctx) {}

  // Null (logged) when the entry is not an object.
  GameObject* Build(const Json& spec, int sceneId, Transform* parent) {
    if (!spec.is_object()) {
      LogWarning("CORE: an object entry of " + ctx_.where + " is " + DescribeJson(spec) + ", not an object; skipped");
      return nullptr;
    }
    GameObject* go = nullptr;
    if (const std::string* path = TextMember(spec, "template", ctx_)) {
      GameObject* tpl = Resources::LoadTemplate(*path);
      if (!tpl) {
        LogError("CORE: template \"" + *path + "\" not found for " + ctx_.where);
      } else {
        // Clone has its own BeginBuild/EndBuild pair, so the pairs nest when a template is used
        // inside an open build.
        SceneBuilder sb(e_);
        go = sb.Clone(tpl, parent, sceneId);
        // Clone names its result "Popup(Clone)"; an instance in a document goes back to plain
        // "Popup" unless the entry has its own name.
        if (go) go->SetName(tpl->name());
      }
    }
    // Also reached when the template was not found or not cloned, so the entry still gives an
    // object carrying its other members and children.
    if (!go) {
      const std::string* name = TextMember(spec, "name", ctx_);
      go = e_.world().CreateObject(name ? *name : std::string("GameObject"), sceneId, parent);
    }
    Apply(spec, go, sceneId, parent != nullptr);
    return go;
  }

 private:
  void Apply(const Json& spec, GameObject* go, int sceneId, bool child) {
    // The name comes first because the place text below is built from it.
    if (const std::string* name = TextMember(spec, "name", ctx_)) go->SetName(*name);
    // The place grows by this object's name and is cut back on return, so a deep
    // hierarchy is described without copying its path at each level.
    const size_t mark = ctx_.where.size();
    const GameObject* outer = ctx_.object;
    // A root opens the object path and a child extends it, as in "scene Menu, object
    // Canvas/Panel".
    ctx_.where += child ? "/" : ", object ";
    ctx_.where += go->name();
    ctx_.object = go;
    if (const std::string* tag = TextMember(spec, "tag", ctx_)) go->SetTag(*tag);
    if (auto layer = IntegerMember(spec, "layer", ctx_)) go->SetLayer(*layer);
    // Components first: a RectTransform entry replaces the Transform before placement.
    if (const Json* list = ListMember(spec, "components", ctx_)) {
      for (const Json& cs : *list) AddOrSet(cs, go);
    }
    // Fetched only now: ReplaceTransform may have run in the loop above, and a pointer taken
    // earlier would refer to the replaced Transform.
    Transform* t = go->transform();
    if (const Json* j = Member(spec, "position")) t->SetLocalPosition(ReadVec3(*j, t->localPosition(), ctx_, "position"));
    if (const Json* j = Member(spec, "rotation")) t->SetLocalEulerAngles(ReadVec3(*j, t->localEulerAngles(), ctx_, "rotation"));
    if (const Json* s = Member(spec, "scale")) {
      // A single number scales all three axes, so 2 gives (2, 2, 2); ReadVec3 would have changed z
      // alone.
      t->SetLocalScale(s->is_number() ? Vector3{s->get<float>(), s->get<float>(), s->get<float>()} : ReadVec3(*s, t->localScale(), ctx_, "scale"));
    }
    if (const Json* list = ListMember(spec, "children", ctx_)) {
      // Children are always new objects. On a template instance they join the cloned ones, even
      // where a name matches.
      for (const Json& cs : *list) Build(cs, sceneId, t);
    }
    if (auto active = FlagMember(spec, "active", ctx_); active && !*active) go->SetActive(false);
    ctx_.where.resize(mark);
    ctx_.object = outer;
  }

  void AddOrSet(const Json& cs, GameObject* go) {
    if (!cs.is_object()) {
      LogWarning("CORE: a component entry of " + ctx_.where + " is " + DescribeJson(cs) + ", not an object; skipped");
      return;
    }
    const std::string* typeName = TextMember(cs, "type", ctx_);
    const std::string type = typeName ? *typeName : std::string();
    const TypeInfo* info = e_.types().Find(type);
    if (!info) {
      LogError("CORE: unknown component type \"" + type + "\" in " + ctx_.where);
      return;
    }
    // Looked up before creating, so an entry for a type the object already has changes that
    // component.
    Component* c = FindComponentByTypeName(go, type);
    if (!c) {
      auto made = e_.types().Create(type);
      if (!made) { LogError("CORE: component type \"" + type + "\" cannot be created"); return; }
      if (auto* tr = dynamic_cast<Transform*>(made.get())) {
        // Ownership moves from made to the new unique_ptr; without the release both would delete
        // the same Transform.
        made.release();
        go->ReplaceTransform(std::unique_ptr<Transform>(tr));
        c = tr;
      } else {
        c = go->AddComponent(std::move(made));
      }
    }
    if (auto enabled = FlagMember(cs, "enabled", ctx_)) c->SetEnabled(*enabled);
    if (const Json* fields = Member(cs, "fields")) e_.types().ReadFields(*c, *info, *fields, ctx_);
  }

  Engine& e_;
  BuildLoader& ctx_;
};

// First pass of Clone: rebuilds src's components and children on dst, depth first, and records
// each source with its copy. Registered fields wait for the second pass, since one may refer to an
// object that has no copy yet.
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
    // dst already has a Transform from CreateObject, so this one is matched to it rather than
    // added. Only a subclass needs a replacement; if none can be made, the plain Transform stays
    // and still receives the local placement.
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
    // Set after the child's subtree is copied. The top object's own state is left to Clone, which
    // sets it once the fields are in.
    if (!child->gameObject()->activeSelf()) cg->SetActive(false);
  }
}

}  // namespace

// Binary mode keeps line endings as stored. False means the file could not be opened, and out is
// then unchanged; an empty file gives an empty string and true.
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
  // where grows and shrinks during the walk, while document keeps the starting text.
  ctx.where = ctx.document = where;
  Builder b(engine_, ctx);
  const Json* objects = doc.is_object() ? Member(doc, "objects") : nullptr;
  if (!objects || !objects->is_array()) {
    LogError("CORE: " + where + " has no \"objects\" list");
    return {};
  }
  for (const Json& spec : *objects)
    if (GameObject* root = b.Build(spec, sceneId, nullptr)) ctx.roots.push_back(root);
  // By now every root is listed, so a path in the first entry can reach an object built from the
  // last.
  ctx.RunDeferred();
  return ctx.roots;
}

GameObject* SceneBuilder::BuildTemplate(const Json& doc, const std::string& where) {
  BuildLoader ctx;
  ctx.where = ctx.document = where;
  Builder b(engine_, ctx);
  const Json* object = doc.is_object() ? Member(doc, "object") : nullptr;
  // The root may sit under "object" or be the document itself. If it is not a JSON object, Build
  // logs that and returns null, and the build opened below is still closed.
  const Json& spec = object ? *object : doc;
  engine_.world().BeginBuild();
  GameObject* root = b.Build(spec, kTemplateSceneId, nullptr);
  if (root) ctx.roots.push_back(root);
  ctx.RunDeferred();
  // No root is handed over, unlike in Clone, because a template is not meant to wake.
  engine_.world().EndBuild({});
  return root;
}

GameObject* SceneBuilder::Clone(const GameObject* original, Transform* parent, int sceneId) {
  if (!original) return nullptr;
  World& w = engine_.world();
  w.BeginBuild();
  // A parent decides the scene; sceneId counts only for a clone without one.
  GameObject* root = w.CreateObject(original->name() + "(Clone)", parent ? parent->gameObject()->scene() : sceneId, parent);
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  CopyTree(engine_, original, root, map, pairs);
  // Second pass: the map is complete, so a field can be pointed at a copy made anywhere in the
  // tree.
  for (auto& [src, dst] : pairs) engine_.types().CopyFields(*dst, *src, map);
  if (!original->activeSelf()) root->SetActive(false);
  w.EndBuild({root});
  return root;
}

}  // namespace engine
