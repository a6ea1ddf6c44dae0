// Event<Args...>: an ordered list of listeners, as scene data and code fill them.
//
// Listeners run in the order they were added. Invoke walks by index over the count
// the list had when it started: a listener added while firing runs from the next
// Invoke on; a listener removed while firing is skipped and compacted afterwards.
// A listener added with an owner Ref is dropped once that owner is destroyed
// (a scoped subscription). An empty std::function is skipped.
//
// Listeners bound in scene data ("persistent" ones: a target object, a method name
// and an optional string argument) are kept apart, because Instantiate copies them
// with their targets remapped, while listeners added by code are never copied. They
// run first, in their order, then the code listeners. A persistent call with an
// argument passes its text; one without passes the event's own arguments to a
// method registered with those parameter types (type_registry.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;          // component (or game object) that receives the call
  std::string method;          // registered method name
  std::string argument;        // passed to methods that take a string
  bool hasArgument = false;
};

// Names a parameter list by type: ParamList<bool> for Event<bool>.
template <class... A>
struct ParamList {};

// The arguments of a firing event, for the methods that take them.
struct CallArgs {
  std::type_index params;  // typeid(ParamList<decayed argument types...>)
  const void* values;      // a std::tuple<const A&...> of the same types
};

// Runs a persistent call through the type registry of the current engine; `args`
// are the event's own (null for an event without arguments).
void InvokePersistentCall(const PersistentCall& call, const CallArgs* args = nullptr);

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = uint64_t;

  Id AddListener(Fn fn) { return Add(std::move(fn), Handle{}, false); }
  Id AddListener(Fn fn, const Object* owner) { return Add(std::move(fn), owner ? owner->handle() : Handle{}, owner != nullptr); }
  Event& operator+=(Fn fn) { AddListener(std::move(fn)); return *this; }

  void RemoveListener(Id id) {
    for (auto& e : entries_) if (e.id == id) e.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.removed = true;
    Compact();
    persistent.clear();
  }
  // Only the listeners added by code; scene-data listeners stay.
  void RemoveRuntimeListeners() {
    for (auto& e : entries_) e.removed = true;
    Compact();
  }
  size_t Count() const {
    size_t n = persistent.size();
    for (auto& e : entries_) if (!e.removed) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    InvokePersistent(args...);
    InvokeRuntime(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

  // The two halves of Invoke, for events that pass something between them.
  void InvokePersistent(const std::decay_t<Args>&... args) {
    // By index over the count at entry: a listener may change the list.
    for (size_t i = 0, n = persistent.size(); i < n && i < persistent.size(); ++i) {
      const PersistentCall call = persistent[i];
      InvokePersistentWith(call, args...);
    }
  }
  // One persistent call with this event's arguments.
  static void InvokePersistentWith(const PersistentCall& call, const std::decay_t<Args>&... args) {
    if constexpr (sizeof...(Args) == 0) {
      InvokePersistentCall(call, nullptr);
    } else {
      const std::tuple<const std::decay_t<Args>&...> values(args...);
      const CallArgs callArgs{typeid(ParamList<std::decay_t<Args>...>), &values};
      InvokePersistentCall(call, &callArgs);
    }
  }
  void InvokeRuntime(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].removed) continue;
      if (entries_[i].scoped && !OwnerAlive(entries_[i].owner)) { entries_[i].removed = true; continue; }
      if (!entries_[i].fn) continue;
      Fn fn = entries_[i].fn;  // a copy: the listener may clear the list
      fn(args...);
    }
    --depth_;
    Compact();
  }

  std::vector<PersistentCall> persistent;

 private:
  struct Entry { Id id; Fn fn; Handle owner; bool scoped; bool removed; };
  Id Add(Fn fn, Handle owner, bool scoped) {
    Id id = ++nextId_;
    entries_.push_back({id, std::move(fn), owner, scoped, false});
    return id;
  }
  static bool OwnerAlive(Handle h) {
    ObjectTable* t = CurrentObjectTable();
    return t && t->Resolve(h) != nullptr;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> entries_;
  Id nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
