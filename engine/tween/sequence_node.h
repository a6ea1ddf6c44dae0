// SequenceNode: a timeline of child tweens and callbacks (internal; game code
// builds it through SequenceHandle).
//
// Items sit at a start time each (kept sorted, ties in the order they were
// added). A pass of the sequence is its lead-in delay, then its content, eased
// as a whole. Moving forward seeks the reached children in start order, and runs
// the callbacks crossed (a callback at the very start of a pass runs when the
// pass begins); moving backward (yoyo, rewinds) seeks them in reverse start
// order and runs no callbacks. A restart pass first rewinds every child, the
// last one first, so each property falls back to the value it had at the start.
#pragma once

#include <vector>

#include "engine/tween/lane.h"
#include "engine/tween/tween_node.h"

namespace engine::tween::detail {

class SequenceNode final : public TweenNode {
 public:
  struct Item {
    double at = 0.0;
    double span = 0.0;
    TweenNode* node = nullptr;  // null for a callback
    // The child shows its end: forward moves pass it without reading it. Only
    // this sequence moves its children, and every move back clears it.
    bool done = false;
    TweenCallback callback;
  };

  SequenceNode() : TweenNode(true) {}

  // Adds a child at `at` (Join and Prepend are built from these in the handle).
  void Add(double at, TweenNode* child);
  void AddCallback(double at, TweenCallback cb);
  // An empty stretch of `length` seconds from `at`.
  void AddInterval(double at, double length);
  // Moves every item later by `by` seconds (prepending).
  void ShiftAll(double by);

  double content() const { return content_; }
  double lastAt() const { return lastAt_; }
  const std::vector<Item>& items() const { return items_; }
  // Starts fetching the first items and their lane entries (an update reads
  // them next). A prefetch past their end is harmless. Inlined by force: a
  // call of nothing but prefetches counts as pure, and the compiler drops it.
  [[gnu::always_inline]] void PrefetchItems() const {
    const char* items = reinterpret_cast<const char*>(items_.data());
    const char* lanes = reinterpret_cast<const char*>(lanes_.data());
    __builtin_prefetch(items);
    __builtin_prefetch(items + 64);
    __builtin_prefetch(items + 128);
    __builtin_prefetch(lanes);
    __builtin_prefetch(lanes + 64);
    __builtin_prefetch(lanes + 128);
    __builtin_prefetch(lanes + 192);
  }

  void SetDelay(double d) override;
  double DelayOption() const override { return lead_; }

 protected:
  bool Setup(Object*) override;
  void ApplyCycle(int64_t pass, double inCycle, bool fire) override;
  void BeginCycle(int64_t pass) override;
  void RewindContent() override;
  void OnKilled(bool fire) override;

 private:
  // Beside each item: a plain child moves from its lane entry while it stays
  // inside its pass (`epoch`: the manager's lane epoch it was filled in; 0:
  // void). Every move of the child by its own path voids it, and so does any
  // change the manager's epoch records (a handle resolved, an object destroyed).
  struct ChildLane {
    uint32_t epoch = 0;
    LaneEntry entry;
    LaneEase ease;
  };

  void Insert(Item item);
  void Drive(double target, bool fire);
  void DriveForward(double from, double target, bool fresh, bool fire);
  void DriveBackward(double target);
  void Extend(double contentEnd);
  void UpdateCycle() { SetCycle(lead_ + content_); }

  void Undo() {
    for (Item& i : items_) i.done = false;
    VoidLanes();
  }
  void VoidLanes() {
    for (ChildLane& l : lanes_) l.epoch = 0;
  }
  void FillChildLane(const Item& it, ChildLane& lane, uint32_t epoch);

  std::vector<Item> items_;
  std::vector<ChildLane> lanes_;
  double content_ = 0.0;  // end of the last item
  double lastAt_ = 0.0;   // start of the item added last (Join)
  double lead_ = 0.0;     // the delay, played at the start of every pass
  double local_ = 0.0;    // content position shown last
  bool fresh_ = true;     // the next forward move starts a pass
};

}  // namespace engine::tween::detail
