/*
 * Gives a component its view of the object it sits on and passes work that outlasts a call to the
 * current engine: enabling to the world, routines to the scheduler, delayed calls to the world's
 * timers. Name, tag and transform belong to the object, so a detached component answers with
 * fallbacks.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static, since the function returns a reference that must outlive the call.
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetName(std::string n) {
  if (gameObject_) gameObject_->SetName(std::move(n));
}

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

void Component::SetEnabled(bool on) {
  // The world makes the change when an engine is current; without one just the flag is set.
  if (Engine* e = Engine::Current()) e->world().SetEnabled(this, on);
  else enabled_ = on;
}

bool Component::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy() && gameObject_->IsAlive();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    LogWarning("CORE: StartCoroutine on inactive component of \"" + name() + "\" is ignored");
    return {};
  }
  return Engine::Current()->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle.state()) Engine::Current()->routines().Stop(handle.state());
}

void Component::StopAllCoroutines() { Engine::Current()->routines().StopAllOf(this); }

// The name is looked up when the timer fires, so a wrong one is logged then, not here. Called at
// time 10 with 2.5 seconds, it is due at 12.5.
void Component::Invoke(const std::string& method, float seconds) {
  Engine* e = Engine::Current();
  Ref<Component> self(this);
  e->world().AddTimer(e->time().time + seconds, [self, method] {
    if (Component* c = self.Get()) {
      if (!Engine::Current()->types().Invoke(*c, method, {}))
        LogWarning("CORE: Invoke found no method \"" + method + "\" on \"" + c->name() + "\"");
    }
  }, Ref<Object>(this));
}

std::string Component::TypeName() const {
  if (Engine* e = Engine::Current())
    if (const TypeInfo* info = e->types().Of(*this)) return info->name;
  return typeid(*this).name();
}

}  // namespace engine
