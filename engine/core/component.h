// Component: behaviour attached to a GameObject.
//
// Hooks, in the order the engine runs them (see docs/architecture.md):
//   Awake       at once inside AddComponent / Instantiate when the object is active
//               in the hierarchy; otherwise at its first activation. When a scene is
//               built, every Awake and OnEnable of the scene runs before any Start.
//   OnEnable    after Awake, and whenever the component becomes active and enabled.
//   Start       once, in the Start phase of the frame after it became active and
//               enabled (a component added during Update starts next frame).
//   Update, LateUpdate   every frame while active and enabled and started.
//   OnDisable   when it stops being active and enabled (deactivate, disable, destroy).
//   OnDestroy   when the object or the component is destroyed, if Awake ran.
//   OnApplicationPause(bool), OnApplicationFocus(bool)  from the player.
// A component owns nothing outside its object; routines it starts stop when it is
// disabled or destroyed. Exceptions thrown by a hook are caught and logged.
#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;  // the object's name, as in a 2D engine
  void SetName(std::string n) override;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Routines hosted by this component. The handle reads as done once it ends.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Invoke a registered method of this component after `seconds` (scaled time).
  void Invoke(const std::string& method, float seconds);

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Hooks; all empty in the base.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // Physics and particle messages, sent by those parts.
  virtual void OnTriggerEnter2D(class Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(class Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(class Collider2D* /*other*/) {}
  virtual void OnParticleCollision(GameObject* /*other*/) {}

  // The registered type name (from the type registry), or the C++ name.
  virtual std::string TypeName() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  size_t liveIndex_ = static_cast<size_t>(-1);
};

}  // namespace engine
