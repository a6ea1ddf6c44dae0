// BindTo: a callback bound to the object that asked for it.
//
// Persistent managers (sound, server, language packs, pack delivery) keep
// callbacks past the frame, often past the scene that handed them over. Wrap such
// a callback in its owner, usually the component that makes the call:
//
//   SoundManager::Instance()->PlayNarrationByKey(key, 0, engine::BindTo(this, [this] { Next(); }));
//
// The returned callable takes any arguments the wrapped one does. While the owner
// lives it forwards to `fn`; once the owner is destroyed (from the moment Destroy
// marks it) or its engine is gone, a call does nothing but log one line
// ("CORE: callback of \"<owner>\" dropped: its owner is gone") and returns a
// value-initialised result. Copies share nothing but the owner's handle.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

void LogDroppedCallback(const std::string& ownerName);
// A component's object name, an object's own name, "(none)" for null.
std::string BoundOwnerName(const Object* owner);

template <class F>
auto BindTo(Ref<Object> owner, F fn) {
  return [owner, name = BoundOwnerName(owner.Get()), fn = std::move(fn)](auto&&... args) mutable {
    using R = decltype(fn(std::forward<decltype(args)>(args)...));
    if (!owner) {
      LogDroppedCallback(name);
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
