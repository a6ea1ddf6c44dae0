// Building blocks of the shortcut files (internal): a shortcut reads and writes
// its target through plain functions of the resolved target, so the target is
// looked up through its Ref at every write and never touched once destroyed.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweener.h"
#include "engine/tween/value_plugins.h"

namespace engine::tween::detail {

template <class V, class Plugin>
TweenHandle MakeShortcut(Object* target, Access<V> access, Plugin plugin, TweenDef def, const char* what) {
  if (!target) {
    LogWarning(std::string("TWEEN: ") + what + " of a missing object; no tween made");
    return {};
  }
  def.target = target;
  return Tweens().Adopt(std::make_unique<Tweener<V, Plugin>>(std::move(access), std::move(plugin)), def);
}

template <class V>
TweenHandle MakeLerp(Object* target, Access<V> access, V endValue, TweenDef def, const char* what) {
  LerpPlugin<V> plugin;
  plugin.endValue = endValue;
  return MakeShortcut(target, std::move(access), plugin, std::move(def), what);
}

// Access through a getter and a setter member function of T.
template <class T, class V, V (T::*Get)() const, void (T::*Set)(V)>
Access<V> Members() {
  Access<V> a;
  a.getFn = [](Object* o) -> V { return (static_cast<T*>(o)->*Get)(); };
  a.setFn = [](Object* o, V v) { (static_cast<T*>(o)->*Set)(v); };
  return a;
}

}  // namespace engine::tween::detail
