// Ref<T>: a handle to an engine object (slot index + generation) that reads empty
// once its target is destroyed (from the moment Destroy marks it), after its slot
// is reused, and after the engine that made it is gone. Code keeps a Ref across
// frames, never a raw pointer; callbacks kept past the frame are bound to their
// owner with BindTo (engine/core/bind_to.h).
//
// Get() and the bool test are the checked reads. In debug and sanitizer builds,
// `->` and `*` on an empty or stale Ref log the type and abort, so a missed check
// stops at the line that dereferences instead of reading through null later;
// release builds return null as Get() does.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define QV_CHECKED_REFS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_CHECKED_REFS 1
#endif
#endif

namespace engine {

// Logs "CORE: ... Ref<type> dereferenced" and aborts.
[[noreturn]] void AbortOnDeadRef(const std::type_info& type, Handle handle);

template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(const T* obj) : handle_(obj ? obj->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* Get() const {
    ObjectTable* t = CurrentObjectTable();
    if (!handle_ || !t) return nullptr;
    return static_cast<T*>(t->Resolve(handle_));
  }
  T* operator->() const { return Live(); }
  T& operator*() const { return *Live(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  Handle handle() const { return handle_; }
  void Reset() { handle_ = {}; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* o) const { return Get() == o; }

 private:
  T* Live() const {
    T* p = Get();
#ifdef QV_CHECKED_REFS
    if (!p) AbortOnDeadRef(typeid(T), handle_);
#endif
    return p;
  }
  Handle handle_;
};

// Checked downcast of a Ref (empty when the target is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace engine
