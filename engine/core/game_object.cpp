/*
 * Carries out the object operations that need the running engine: creation, lookup, activation and
 * messages all go through Engine::Current(), so an Engine must be alive before any of them is
 * called. Each added component takes one route, Attach, which sets its owner, registers it, stores
 * it and then reports it to the world. ReplaceTransform performs those steps itself, since the new
 * Transform must take over the old one's slot and links.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  Engine* e = Engine::Current();
  return e->world().CreateObject(std::move(name), e->scenes().activeSceneId());
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  return Engine::Current()->world().FindActive(nameOrPath);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine::Current()->world().ForEachActive([&](GameObject* go) {
    if (go->CompareTag(tag)) out.push_back(go);
    return true;
  });
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

void GameObject::SetActive(bool on) { Engine::Current()->world().SetActive(this, on); }

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  Engine::Current()->objects().Register(raw);
  components_.push_back(std::move(c));
  // The first Transform attached becomes the object's own; a later one does not displace it.
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  // Reported last, so the world receives a component that already has its owner, its registration
  // and its place in components_.
  Engine::Current()->world().OnAttached(raw);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
  auto c = Engine::Current()->types().Create(typeName);
  if (!c) {
    LogError("CORE: unknown component type \"" + std::string(typeName) + "\"");
    return nullptr;
  }
  return AddComponent(std::move(c));
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  return FindComponentByTypeName(const_cast<GameObject*>(this), typeName);
}

bool GameObject::SendMessage(const std::string& method, const std::string& argument, bool) {
  bool any = false;
  TypeRegistry& types = Engine::Current()->types();
  // Index walk: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Fetched by index on each pass because adding a component can reallocate the vector; size()
    // is read again too, so the new component also gets the message.
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (types.Invoke(*c, method, argument)) any = true;
  }
  return any;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->localPosition_ = old->localPosition_;
  t->localRotation_ = old->localRotation_;
  t->localScale_ = old->localScale_;
  t->parent_ = old->parent_;
  t->children_ = old->children_;
  t->gameObject_ = this;
  Engine::Current()->objects().Register(t.get());
  if (old->parent_)
    for (auto& c : old->parent_->children_)
      if (c == old) c = t.get();
  for (Transform* c : t->children_) c->parent_ = t.get();
  Transform* raw = t.get();
  // The world must let go of the old Transform before the slot assignment below destroys it.
  Engine::Current()->world().ForgetComponent(old);
  for (auto& c : components_)
    if (c.get() == old) { c = std::move(t); break; }
  transform_ = raw;
  Engine::Current()->world().OnAttached(raw);
}

}  // namespace engine
