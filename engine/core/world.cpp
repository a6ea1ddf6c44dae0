/*
 * Owns every GameObject and drives component hooks from creation to freeing. A component's state
 * lives in a few flags (awoken_, enableCalled_, started_, destroyMarked_) that decide which hook
 * may run next, so attaching, activating and enabling all funnel into AwakeAndEnable, which queues
 * Start for RunStarts. Update and LateUpdate then walk live_ by index. Destroy marks at once but
 * leaves hooks and freeing to FlushDestroys, while DestroyImmediate does both on the spot. While
 * building_ is above zero only flags change, and the outermost EndBuild runs the postponed hooks.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/routine_scheduler.h"

namespace engine {
namespace {

// Runs one hook; an exception never crosses the frame loop.
template <class F>
void Guard(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    LogError(std::string("CORE: exception in ") + hook + " of \"" + c->name() + "\": " + ex.what());
  } catch (...) {
    // Catches thrown values not derived from std::exception, which carry no message to log.
    LogError(std::string("CORE: exception in ") + hook + " of \"" + c->name() + "\"");
  }
}

}  // namespace

World::~World() {
  // Free everything without hooks: the engine is going away.
  for (auto& go : objects_) go->transform_ = nullptr;
  objects_.clear();
}

GameObject* World::CreateObject(std::string name, int sceneId, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  go->scene_ = sceneId;
  go->isTemplate_ = sceneId == kTemplateSceneId;
  // The object's own slot in objects_, which lets FreeObject remove it without a search. It must
  // be read before the push_back below.
  go->worldIndex_ = objects_.size();
  engine_.objects().Register(go);
  objects_.push_back(std::move(owned));
  ++building_;  // the Transform gets no hooks of its own
  go->AddComponent<Transform>();
  --building_;
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    // A parent overrides the sceneId argument: asking for scene 3 under a kept parent gives scene
    // -1. Template and active state are inherited the same way.
    go->scene_ = parent->gameObject()->scene_;
    go->isTemplate_ = parent->gameObject()->isTemplate_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(go);
  }
  // Templates stay inactive in the hierarchy even when activeSelf_ is true, which keeps them out
  // of every activation path.
  if (go->isTemplate_) go->activeInHierarchy_ = false;
  return go;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (r->IsAlive() && r->scene_ != kTemplateSceneId) out.push_back(r);
  return out;
}

std::vector<GameObject*> World::RootsOfScene(int sceneId) const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (r->IsAlive() && r->scene_ == sceneId) out.push_back(r);
  return out;
}

GameObject* World::FindActive(std::string_view nameOrPath) const {
  // Only the first slash splits the path: "A/B/C" looks for a root named "A" and asks its
  // transform for "B/C". If that root has no active match, the search moves on to the next root of
  // the same name.
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (GameObject* r : Roots()) {
      if (r->name() != rootName) continue;
      Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  // A plain name takes the first depth-first match; returning false ends the walk there.
  ForEachActive([&](GameObject* go) {
    if (go->name() != nameOrPath) return true;
    found = go;
    return false;
  });
  return found;
}

void World::ForEachActive(const std::function<bool(GameObject*)>& visit) const {
  std::vector<Transform*> stack;
  // Roots() returns a copy, so roots created by `visit` are not reached in this walk.
  for (GameObject* r : Roots()) {
    stack.push_back(r->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject* go = t->gameObject();
      // Skipping an inactive object skips its whole subtree, because its children are never
      // pushed.
      if (!go->IsAlive() || !go->activeInHierarchy()) continue;
      if (!visit(go)) return;
      // Pushed in reverse so the first sibling is popped first: children A, B, C go on as C, B, A
      // and come off as A, B, C. The list is read after the visit, so children added by `visit`
      // are walked too.
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
  }
}

void World::OnAttached(Component* c) {
  GameObject* go = c->gameObject_;
  if (go->isTemplate_) return;
  // Components join live_ even when inactive or mid-build; the update loops filter on started_ and
  // enableCalled_. The index lets ForgetComponent find the slot directly.
  if (!dynamic_cast<Transform*>(c)) {
    c->liveIndex_ = live_.size();
    live_.push_back(c);
  }
  if (!InBuild() && go->activeInHierarchy_) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component* c) {
  // The flag is set before the hook, so an Awake that throws is logged and not retried. Awake does
  // not look at enabled_: a disabled component on an active object still gets it.
  if (!c->awoken_) {
    c->awoken_ = true;
    Guard(c, "Awake", [&] { c->Awake(); });
  }
  // Tested after Awake because that hook may have destroyed, disabled or deactivated the
  // component. enableCalled_ makes repeated calls harmless, which EndBuild and Activate rely on.
  if (!c->IsAlive() || !c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->enableCalled_) return;
  c->enableCalled_ = true;
  Guard(c, "OnEnable", [&] { c->OnEnable(); });
  // Start is queued once per component, not once per enable. The queue holds a Ref, so an entry
  // whose component is gone by then is skipped.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(Ref<Component>(c));
  }
}

void World::DisableComponent(Component* c) {
  if (!c->enableCalled_) return;
  // Cleared before the hook, so an OnDisable that disables its own component again returns at the
  // check above.
  c->enableCalled_ = false;
  engine_.routines().StopAllOf(c);
  Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::Activate(GameObject* go) {
  go->activeInHierarchy_ = true;
  // Index walks: hooks may add components or children.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    // activeInHierarchy_ is read again for each component and child, since an earlier hook may
    // have switched this object off; the rest then stays asleep.
    if (c->IsAlive() && go->activeInHierarchy_ && !dynamic_cast<Transform*>(c)) AwakeAndEnable(c);
  }
  for (size_t i = 0; i < go->transform_->children_.size(); ++i) {
    GameObject* child = go->transform_->children_[i]->gameObject();
    // A child with activeSelf_ off keeps its whole branch inactive. It wakes later through
    // SetActive.
    if (child->activeSelf_ && child->IsAlive() && go->activeInHierarchy_) Activate(child);
  }
}

void World::Deactivate(GameObject* go) {
  go->activeInHierarchy_ = false;
  for (size_t i = 0; i < go->components_.size(); ++i) DisableComponent(go->components_[i].get());
  for (size_t i = 0; i < go->transform_->children_.size(); ++i) {
    GameObject* child = go->transform_->children_[i]->gameObject();
    if (child->activeInHierarchy_) Deactivate(child);
  }
}

void World::SetActive(GameObject* go, bool on) {
  if (go->activeSelf_ == on) return;
  go->activeSelf_ = on;
  if (go->isTemplate_) return;
  Transform* p = go->transform_->parent_;
  bool parentActive = !p || p->gameObject()->activeInHierarchy_;
  // With an inactive parent only activeSelf_ changes; Activate reads it when the parent comes on.
  if (on && parentActive) {
    if (InBuild()) {
      // During a build only the flags are spread down the tree, without hooks. EndBuild later
      // finds the active roots and wakes them.
      std::vector<Transform*> stack{go->transform_};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->activeInHierarchy_ = true;
        for (Transform* c : t->children_)
          if (c->gameObject()->activeSelf_) stack.push_back(c);
      }
    } else {
      Activate(go);
    }
  } else if (!on && go->activeInHierarchy_) {
    if (InBuild()) {
      std::vector<Transform*> stack{go->transform_};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->activeInHierarchy_ = false;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    } else {
      Deactivate(go);
    }
  }
}

void World::SetEnabled(Component* c, bool on) {
  if (c->enabled_ == on) return;
  c->enabled_ = on;
  // Templates and builds only record the flag; AwakeAndEnable reads it when the object is
  // activated.
  if (c->gameObject_->isTemplate_ || InBuild()) return;
  if (on && c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
  else if (!on) DisableComponent(c);
}

void World::EndBuild(const std::vector<GameObject*>& roots) {
  --building_;
  // Builds nest: with building_ at 2, the inner EndBuild brings it to 1 and returns, and only the
  // outer one activates its roots.
  if (InBuild()) return;
  for (GameObject* r : roots)
    if (r->IsAlive() && r->activeInHierarchy_ && !r->isTemplate_) Activate(r);
}

void World::ReparentRoot(GameObject* go, Transform* oldParent, Transform* newParent) {
  if (!oldParent && newParent) RemoveFromRoots(go);
  if (oldParent && !newParent) {
    roots_.push_back(go);
    // An object detached from a template parent would otherwise keep the hidden template scene id,
    // so it joins the active scene.
    if (go->scene_ == kTemplateSceneId) go->scene_ = engine_.scenes().activeSceneId();
  }
  if (newParent) {
    // Moving under another object adopts its scene (kept objects included).
    std::vector<Transform*> stack{go->transform_};
    int scene = newParent->gameObject()->scene_;
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->scene_ = scene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  // Active state follows the new parent.
  bool parentActive = !newParent || newParent->gameObject()->activeInHierarchy_;
  bool shouldBe = parentActive && go->activeSelf_ && !go->isTemplate_;
  if (shouldBe && !go->activeInHierarchy_) {
    if (InBuild()) go->activeInHierarchy_ = true; else Activate(go);
  } else if (!shouldBe && go->activeInHierarchy_) {
    if (InBuild()) go->activeInHierarchy_ = false; else Deactivate(go);
  }
}

void World::RemoveFromRoots(GameObject* go) { std::erase(roots_, go); }

void World::Keep(GameObject* go) {
  // The scene id is set on the whole tree from the root down, because scene unloading chooses by
  // root.
  GameObject* root = go->transform_->root()->gameObject();
  if (root != go) LogWarning("CORE: DontDestroyOnLoad on a child keeps its root \"" + root->name() + "\"");
  std::vector<Transform*> stack{root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = kKeptSceneId;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void World::MarkDestroyed(GameObject* go) {
  engine_.objects().NoteDeath();
  std::vector<Transform*> stack{go->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* g = t->gameObject();
    // Marks the whole subtree and stops its routines without running hooks. The update loops test
    // destroyMarked_, so updates cease in the same frame although the memory is freed later.
    g->destroyMarked_ = true;
    for (auto& c : g->components_) {
      c->destroyMarked_ = true;
      engine_.routines().StopAllOf(c.get());
    }
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void World::Destroy(Object* obj, float delay) {
  if (!obj || !obj->IsAlive()) return;
  if (delay > 0.0f) {
    Ref<Object> ref(obj);
    // The timer holds a Ref, so an object freed earlier makes it do nothing. With time 10 and
    // delay 2.5 it becomes due at 12.5. The empty owner means RunTimers does not skip it.
    AddTimer(engine_.time().time + delay, [this, ref] {
      if (Object* o = ref.Get()) Destroy(o, 0.0f);
    }, Ref<Object>());
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    MarkDestroyed(go);
    destroyQueue_.push_back(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c) && c->gameObject_->transform_ == c) {
      LogError("CORE: a Transform cannot be destroyed; destroy its object instead");
      return;
    }
    c->destroyMarked_ = true;
    engine_.objects().NoteDeath();
    engine_.routines().StopAllOf(c);
    // OnDisable and OnDestroy wait for FlushDestroys; only the mark and the routine stop happen
    // now.
    componentDestroyQueue_.push_back(c);
  }
}

void World::ForgetComponent(Component* c) {
  if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
    // The slot is nulled, not erased, so an index loop over live_ that is running now neither
    // skips nor repeats a component. FlushDestroys compacts the list later.
    live_[c->liveIndex_] = nullptr;
    liveDirty_ = true;
  }
  c->liveIndex_ = static_cast<size_t>(-1);
  std::erase(componentDestroyQueue_, c);
  engine_.routines().StopAllOf(c);
}

void World::FreeObject(GameObject* go) {
  Transform* t = go->transform_;
  // Children first, from the last sibling back.
  while (!t->children_.empty()) FreeObject(t->children_.back()->gameObject());
  go->destroyMarked_ = true;
  engine_.objects().NoteDeath();
  // Hooks run last component first, OnDisable before OnDestroy, and all of them finish before any
  // component is freed, so a hook can still reach its siblings. A component that was never awoken
  // gets no OnDestroy.
  for (size_t i = go->components_.size(); i-- > 0;) {
    Component* c = go->components_[i].get();
    c->destroyMarked_ = true;
    if (c->enableCalled_) { c->enableCalled_ = false; engine_.routines().StopAllOf(c); Guard(c, "OnDisable", [&] { c->OnDisable(); }); }
    if (c->awoken_) { c->awoken_ = false; Guard(c, "OnDestroy", [&] { c->OnDestroy(); }); }
  }
  if (t->parent_) std::erase(t->parent_->children_, t);
  else if (!bulkFree_) RemoveFromRoots(go);
  for (auto& c : go->components_) ForgetComponent(c.get());
  go->components_.clear();
  go->transform_ = nullptr;
  // Swap-remove from the owner list.
  size_t idx = go->worldIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
  if (idx + 1 != objects_.size()) {
    objects_[idx] = std::move(objects_.back());
    objects_[idx]->worldIndex_ = idx;
  }
  objects_.pop_back();
  // The object dies only after objects_ and the moved object's index agree again.
  owned.reset();
}

void World::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    MarkDestroyed(go);
    // Removed from the queue first, so a later flush does not meet a freed pointer.
    std::erase(destroyQueue_, go);
    FreeObject(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->gameObject_->transform_ == c) { LogError("CORE: a Transform cannot be destroyed"); return; }
    c->destroyMarked_ = true;
    engine_.objects().NoteDeath();
    std::erase(componentDestroyQueue_, c);
    DisableComponent(c);
    if (c->awoken_) { c->awoken_ = false; Guard(c, "OnDestroy", [&] { c->OnDestroy(); }); }
    ForgetComponent(c);
    auto& comps = c->gameObject_->components_;
    std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; keep going until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Working on a moved-out batch lets hooks queue further destroys without disturbing this loop;
    // the outer while picks them up.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      // The object may have been freed already in this flush.
      bool stillOwned = false;
      GameObject* go = c->gameObject_;
      for (auto& p : go->components_) if (p.get() == c) { stillOwned = true; break; }
      if (!stillOwned) continue;
      DisableComponent(c);
      if (c->awoken_) { c->awoken_ = false; Guard(c, "OnDestroy", [&] { c->OnDestroy(); }); }
      ForgetComponent(c);
      std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto gos = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* go : gos) {
      // Skip objects already freed as the child of an earlier one.
      if (go->worldIndex_ >= objects_.size() || objects_[go->worldIndex_].get() != go) continue;
      FreeObject(go);
    }
  }
  // Compacts live_ and renumbers it: A, null, B becomes A, B, and B's liveIndex_ goes from 2 to 1.
  // ForgetComponent depends on these indices matching.
  if (liveDirty_) {
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
    liveDirty_ = false;
  }
}

void World::DestroySceneObjects() {
  // Destroys queued earlier this frame go first: their queues hold plain
  // pointers that the bulk free below would leave dangling.
  FlushDestroys();
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots_)
    if (r->scene_ != kKeptSceneId && r->scene_ != kTemplateSceneId) doomed.push_back(r);
  for (GameObject* r : doomed) MarkDestroyed(r);
  // Drop the doomed roots from the root list once, not one search per root.
  std::erase_if(roots_, [](GameObject* r) { return r->scene_ != kKeptSceneId && r->scene_ != kTemplateSceneId; });
  bulkFree_ = true;
  for (GameObject* r : doomed)
    if (r->worldIndex_ < objects_.size() && objects_[r->worldIndex_].get() == r) FreeObject(r);
  bulkFree_ = false;
  // Handles destroys queued by the hooks of the bulk free and compacts live_.
  FlushDestroys();
}

void World::RunStarts() {
  // Components enabled by a Start in this batch go into the fresh queue and start on the next
  // call.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (const Ref<Component>& ref : queue) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared even when Start is skipped below, so a component disabled before its Start can be
    // queued again by its next enable.
    c->startQueued_ = false;
    if (c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    Guard(c, "Start", [&] { c->Start(); });
  }
}

void World::RunUpdates() {
  // The count is fixed up front, so components added by an Update wait for the next pass. Slots
  // are read by index because such an addition may reallocate live_, and may be null after an
  // immediate destroy.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyMarked_) Guard(c, "Update", [&] { c->Update(); });
  }
}

void World::RunLateUpdates() {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyMarked_) Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
  }
}

void World::AddTimer(double at, std::function<void()> fn, Ref<Object> owner) {
  timers_.push_back({at, std::move(fn), owner});
}

void World::RunTimers() {
  if (timers_.empty()) return;
  double now = engine_.time().time;
  std::vector<Timer> due;
  std::vector<Timer> keep;
  // Due timers are split off before any runs, so one added by a callback waits for the next call
  // even if already due. They fire in the order they were added, not by time: at now 5, a timer
  // for 3 added before one for 2 runs first.
  for (auto& t : timers_) (t.at <= now ? due : keep).push_back(std::move(t));
  timers_ = std::move(keep);
  for (auto& t : due) {
    // A timer with no owner runs regardless; one whose owner has gone is dropped. The check comes
    // right before each call, since an earlier callback may have removed the owner.
    if (t.owner.handle() && !t.owner.Get()) continue;
    t.fn();
  }
}

void World::BroadcastPause(bool paused) {
  // Unlike the update loops this does not ask for started_, so a component that is enabled but
  // still waiting for Start is told too.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]; c && c->enableCalled_ && !c->destroyMarked_)
      Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]; c && c->enableCalled_ && !c->destroyMarked_)
      Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

}  // namespace engine
