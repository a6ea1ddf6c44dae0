#include "engine/core/object.h"

#include "engine/core/engine.h"

namespace engine {

Object::Object() = default;

Object::~Object() {
  if (handle_) {
    if (ObjectTable* t = CurrentObjectTable()) t->Release(this);
  }
}

Handle ObjectTable::Register(Object* obj) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].ptr = obj;
  ++live_;
  obj->handle_ = {index, slots_[index].generation};
  return obj->handle_;
}

void ObjectTable::Release(Object* obj) {
  Handle h = obj->handle_;
  if (!h || h.index >= slots_.size() || slots_[h.index].ptr != obj) return;
  slots_[h.index].ptr = nullptr;
  ++slots_[h.index].generation;
  free_.push_back(h.index);
  --live_;
  obj->handle_ = {};
}

Object* ObjectTable::Resolve(Handle h) const {
  Object* o = ResolveEvenIfMarked(h);
  return o && !o->destroyMarked_ ? o : nullptr;
}

Object* ObjectTable::ResolveEvenIfMarked(Handle h) const {
  if (!h || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.generation == h.generation ? s.ptr : nullptr;
}

ObjectTable* CurrentObjectTable() {
  Engine* e = Engine::Current();
  return e ? &e->objects() : nullptr;
}

}  // namespace engine
