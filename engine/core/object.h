// Object identity and generational handles.
//
// Every GameObject and Component is an Object with a slot in the engine's object
// table. Ref<T> is a slot index plus a generation: it reads empty once its target
// is destroyed (from the moment Destroy marks it, not only after the end-of-frame
// flush), after its slot is reused, and after the engine that made it is gone.
// Anything kept across frames (tween targets, listeners, routine hosts, popup
// owners, manager instances) holds a Ref, never a raw pointer (engine/core/ref.h).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;

struct Handle {
  uint32_t index = 0;       // 0 is the empty handle
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
  explicit constexpr operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void SetName(std::string n) { name_ = std::move(n); }
  Handle handle() const { return handle_; }
  int GetInstanceID() const { return static_cast<int>(handle_.index); }
  // False from the moment Destroy was called on this object (or an ancestor).
  bool IsAlive() const { return !destroyMarked_; }

 protected:
  std::string name_;

 private:
  friend class ObjectTable;
  friend class World;
  Handle handle_;
  bool destroyMarked_ = false;
};

// Resolves handles to live objects. Owned by the Engine; one table per engine.
class ObjectTable {
 public:
  Handle Register(Object* obj);
  void Release(Object* obj);             // frees the slot; every Ref to it reads empty
  // Null when stale or destroy-marked. Inline: every Ref read comes through here.
  Object* Resolve(Handle h) const {
    Object* o = ResolveEvenIfMarked(h);
    return o && !o->destroyMarked_ ? o : nullptr;
  }
  Object* ResolveEvenIfMarked(Handle h) const {
    if (!h || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.ptr : nullptr;
  }
  size_t LiveCount() const { return live_; }
  // Counts releases and destroy-marks: while it stands still, every handle that
  // resolved still resolves to the same object (caches of resolved targets).
  uint64_t deaths() const { return deaths_; }
  void NoteDeath() { ++deaths_; }

 private:
  struct Slot { Object* ptr = nullptr; uint32_t generation = 1; };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  uint64_t deaths_ = 0;
};

// The table of the current engine; Refs resolve through it.
ObjectTable* CurrentObjectTable();

}  // namespace engine

#include "engine/core/ref.h"
