/*
 * Compares the pairs touching in this step with the remembered ones and turns the difference into
 * calls on components. Update sorts the pairs into exits, enters and stays, stores the new set and
 * hands each pair to Send, which serves both sides through SendToSide. Contacts are remembered as
 * handles and not as pointers, because a collider may be destroyed between two steps or by a
 * handler in the middle of one.
 */
#include "engine/physics/contact_tracker.h"

#include <exception>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

enum class Phase { Enter, Stay, Exit };

const char* HookName(bool trigger, Phase p) {
  // The columns follow the order of Phase, whose value is the index, so a change to one must be
  // made in the other.
  static const char* names[2][3] = {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
                                    {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
  return names[trigger ? 1 : 0][static_cast<int>(p)];
}

// With `evenIfMarked` a collider waiting for its deferred destroy still resolves, which exits need
// in order to name the partner that went away. The cast is unchecked: pass only handles taken from
// colliders.
Collider2D* Resolve(Handle h, bool evenIfMarked) {
  ObjectTable* table = CurrentObjectTable();
  if (!table) return nullptr;
  return static_cast<Collider2D*>(evenIfMarked ? table->ResolveEvenIfMarked(h) : table->Resolve(h));
}

// The objects whose components hear about a contact of `own` (one or two).
struct Receivers {
  Ref<GameObject> objects[2];
  int count = 0;
  explicit Receivers(Collider2D& own) {
    objects[count++] = Ref<GameObject>(own.gameObject());
    // The body's object is added only when it differs from the collider's own; otherwise its
    // components would hear the same contact twice.
    if (Rigidbody2D* body = own.attachedRigidbody(); body && body->gameObject() != own.gameObject())
      objects[count++] = Ref<GameObject>(body->gameObject());
  }
};

// A side without a body counts as at rest. If a body moving at (0, -3) meets a floor that has
// none, the body's side gets relativeVelocity (0, 3) and the floor's side (0, -3).
Collision2D Describe(Collider2D& own, Collider2D& other) {
  Collision2D info;
  info.collider = &other;
  info.otherCollider = &own;
  info.rigidbody = other.attachedRigidbody();
  info.otherRigidbody = own.attachedRigidbody();
  info.gameObject = other.gameObject();
  Vector2 vo = info.rigidbody ? info.rigidbody->velocity : Vector2{};
  Vector2 vs = info.otherRigidbody ? info.otherRigidbody->velocity : Vector2{};
  info.relativeVelocity = vo - vs;
  return info;
}

// An exception ends here in the log, so one failing handler does not keep the remaining components
// and pairs from their messages.
void Call(Component& c, const char* hook, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string("PHYSICS: exception in ") + hook + " of \"" + c.name() + "\": " + e.what());
  } catch (...) {
    LogError(std::string("PHYSICS: exception in ") + hook + " of \"" + c.name() + "\"");
  }
}

// Sends one side's message. Everything is resolved again before each call, since
// a handler may destroy either object (even at once with DestroyImmediate).
void SendToSide(Handle hOwn, Handle hOther, bool trigger, Phase phase) {
  const bool exit = phase == Phase::Exit;
  Collider2D* own = Resolve(hOwn, exit);
  if (!own) return;
  const Receivers receivers(*own);
  const char* hook = HookName(trigger, phase);
  for (int r = 0; r < receivers.count; ++r) {
    const Ref<GameObject>& ref = receivers.objects[r];
    GameObject* go = ref.Get();
    if (!go || !go->activeInHierarchy()) continue;
    // Index walk: a handler may add components to its own object.
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      own = Resolve(hOwn, exit);
      Collider2D* other = Resolve(hOther, exit);
      if (!own || !other || !ref.Get()) return;
      if (!c->IsAlive()) continue;
      if (trigger) {
        Call(*c, hook, [&] {
          if (phase == Phase::Enter) c->OnTriggerEnter2D(other);
          else if (phase == Phase::Stay) c->OnTriggerStay2D(other);
          else c->OnTriggerExit2D(other);
        });
      } else if (auto* h = dynamic_cast<CollisionHandler2D*>(c)) {
        // Filled in again for each handler, so a velocity changed by the previous one already
        // shows in relativeVelocity.
        Collision2D info = Describe(*own, *other);
        Call(*c, hook, [&] {
          if (phase == Phase::Enter) h->OnCollisionEnter2D(info);
          else if (phase == Phase::Stay) h->OnCollisionStay2D(info);
          else h->OnCollisionExit2D(info);
        });
      }
    }
  }
}

void Send(Handle ha, Handle hb, bool trigger, Phase phase) {
  SendToSide(ha, hb, trigger, phase);
  SendToSide(hb, ha, trigger, phase);
}

}  // namespace

void ContactTracker::Update(const std::vector<Pair>& touching) {
  std::map<Key, Contact> now;
  // The map sorts by the lower sequence number and then the higher, and this gives the message
  // order within each group. It relies on `a` being the lower one.
  for (const Pair& p : touching) now[{p.a->sequence(), p.b->sequence()}] = {p.a->handle(), p.b->handle(), p.trigger};

  std::vector<Contact> exits, enters, stays;
  for (auto& [key, old] : contacts_) {
    auto it = now.find(key);
    if (it == now.end() || it->second.trigger != old.trigger) exits.push_back(old);
  }
  for (auto& [key, cur] : now) {
    auto it = contacts_.find(key);
    bool same = it != contacts_.end() && it->second.trigger == cur.trigger;
    (same ? stays : enters).push_back(cur);
  }
  // The three lists hold copies, so the loops below do not depend on contacts_ once it is
  // replaced.
  contacts_ = std::move(now);

  for (const Contact& c : exits) Send(c.a, c.b, c.trigger, Phase::Exit);
  for (const Contact& c : enters) Send(c.a, c.b, c.trigger, Phase::Enter);
  for (const Contact& c : stays) Send(c.a, c.b, c.trigger, Phase::Stay);
}

}  // namespace engine
