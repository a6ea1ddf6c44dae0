// GameObject: a named node of a scene with a Transform and components.
//
// Objects are owned by the engine's World; code holds Ref<GameObject> or the raw
// pointer only for the length of a call. Create with GameObject::Create (it lands
// in the active scene), or by loading a scene or instantiating a template.
// Destroy marks at once (finds, events and Refs skip the object) and frees at the
// end of the frame, children from the last sibling back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

class GameObject : public Object {
 public:
  // A new active object at the world origin, in the active scene.
  static GameObject* Create(std::string name = "New Game Object");
  // Find by name among active objects of the loaded scenes (or a path "A/B/C").
  static GameObject* Find(std::string_view nameOrPath);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindWithTag(std::string_view tag);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Scene id the object belongs to (roots only matter); see SceneManager.
  int scene() const { return scene_; }
  bool IsTemplate() const { return isTemplate_; }

  template <class T, class... A> T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) { Component* raw = c.get(); Attach(std::move(c)); return raw; }
  Component* AddComponentByName(std::string_view typeName);

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  // Self first, then depth-first in sibling order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponentByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls `method` on every component of this object that registered it.
  // Returns false (and logs nothing) when no component had it.
  bool SendMessage(const std::string& method, const std::string& argument = {}, bool hasArgument = false);

  // Replaces the Transform with a subclass (RectTransform), keeping local placement.
  void ReplaceTransform(std::unique_ptr<Transform> t);

  // Internal: called by the world.
  void SetActiveInHierarchyInternal(bool on) { activeInHierarchy_ = on; }

 private:
  friend class World;
  friend class Transform;
  GameObject();
  void Attach(std::unique_ptr<Component> c);
  template <class T> static void CollectChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  int scene_ = 0;
  size_t worldIndex_ = 0;
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <class T>
void GameObject::CollectChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) return;
  for (auto& c : go->components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : go->transform_->children()) {
    CollectChildren<T>(child->gameObject(), includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectChildren<T>(this, includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectChildren<T>(this, includeInactive, out, false);
  return out;
}
template <class T> T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
