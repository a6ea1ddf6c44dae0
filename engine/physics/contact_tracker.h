// ContactTracker: which collider pairs touched in the last Physics step, and the
// enter, stay and exit messages that the pairs of a new step give.
//
// Messages of one step go out in this order: every exit, then every enter, then
// every stay, each group by the pair's sequence numbers (lower first), and within
// a pair first to the lower collider's side. A pair's first step gives only
// enter, later steps stay, the first step without it exit. A pair whose kind
// changes (a collider became a trigger) exits as the old kind and enters as the
// new one. Each side's message goes to the components of the collider's object
// and, when its Rigidbody2D sits on another object, to that object's too.
// A collider destroyed or disabled while touching gives its partner an exit in
// the next step, as long as the destroyed one is still in memory (deferred
// destroys are; DestroyImmediate frees at once and its partner hears nothing).
// Handlers may move, enable, disable, create and destroy colliders: the set of
// this step was fixed before the first message, and a side that is destroyed by
// an earlier message of the step receives no later one.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider2D;

class ContactTracker {
 public:
  struct Pair {
    Collider2D* a;  // the lower sequence number
    Collider2D* b;
    bool trigger;
  };

  // Replaces the remembered set with `touching` and sends the messages.
  void Update(const std::vector<Pair>& touching);
  void Clear() { contacts_.clear(); }
  size_t size() const { return contacts_.size(); }

 private:
  struct Contact {
    Handle a, b;
    bool trigger;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  std::map<Key, Contact> contacts_;
};

}  // namespace engine
