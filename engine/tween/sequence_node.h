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

#include "engine/tween/tween_node.h"

namespace engine::tween::detail {

class SequenceNode final : public TweenNode {
 public:
  struct Item {
    double at = 0.0;
    double span = 0.0;
    TweenNode* node = nullptr;  // null for a callback
    TweenCallback callback;
    // The child shows its end: forward moves pass it without reading it. Only
    // this sequence moves its children, and every move back clears it.
    bool done = false;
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

  void SetDelay(double d) override;
  double DelayOption() const override { return lead_; }

 protected:
  bool Setup(Object*) override;
  void ApplyCycle(int64_t pass, double inCycle, bool fire) override;
  void BeginCycle(int64_t pass) override;
  void RewindContent() override;
  void OnKilled(bool fire) override;

 private:
  void Insert(Item item);
  void Drive(double target, bool fire);
  void DriveForward(double from, double target, bool fresh, bool fire);
  void DriveBackward(double target);
  void Extend(double contentEnd);
  void UpdateCycle() { SetCycle(lead_ + content_); }

  void Undo() {
    for (Item& i : items_) i.done = false;
  }

  std::vector<Item> items_;
  double content_ = 0.0;  // end of the last item
  double lastAt_ = 0.0;   // start of the item added last (Join)
  double lead_ = 0.0;     // the delay, played at the start of every pass
  double local_ = 0.0;    // content position shown last
  bool fresh_ = true;     // the next forward move starts a pass
};

}  // namespace engine::tween::detail
