// Access to the alpha of a colour property (internal to the graphics shortcuts):
// each write reads the colour afresh, so a tint changed meanwhile is kept.
#pragma once

#include "engine/tween/tweener.h"

namespace engine::tween::detail {

template <class T, Color (T::*Get)() const, void (T::*Set)(Color)>
Access<float> AlphaOf() {
  Access<float> a;
  a.getFn = [](Object* o) { return (static_cast<T*>(o)->*Get)().a; };
  a.setFn = [](Object* o, float alpha) {
    auto* t = static_cast<T*>(o);
    Color c = (t->*Get)();
    c.a = alpha;
    (t->*Set)(c);
  };
  return a;
}

}  // namespace engine::tween::detail
