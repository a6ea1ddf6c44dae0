#include "engine/core/object.h"

#include <atomic>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Generations come from one process-wide counter, so a handle kept from an engine
// that is gone (a test's static field) never resolves to an object of a later one.
uint32_t NextGeneration() {
  static std::atomic<uint32_t> next{1};
  uint32_t g = next.fetch_add(1, std::memory_order_relaxed);
  return g == 0 ? next.fetch_add(1, std::memory_order_relaxed) : g;
}

}  // namespace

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
  slots_[index].generation = NextGeneration();
  ++live_;
  obj->handle_ = {index, slots_[index].generation};
  return obj->handle_;
}

void ObjectTable::Release(Object* obj) {
  Handle h = obj->handle_;
  if (!h || h.index >= slots_.size() || slots_[h.index].ptr != obj) return;
  slots_[h.index].ptr = nullptr;
  slots_[h.index].generation = 0;
  free_.push_back(h.index);
  --live_;
  ++deaths_;
  obj->handle_ = {};
}

ObjectTable* CurrentObjectTable() {
  Engine* e = Engine::Current();
  return e ? &e->objects() : nullptr;
}

}  // namespace engine
