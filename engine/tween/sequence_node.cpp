/*
 * Plays a sorted timeline of children and callbacks from a single content position. ApplyCycle
 * turns the time within a pass into that position, and Drive compares it with the one shown last
 * to choose a forward or a backward move. The items and their lanes are parallel arrays, so an
 * insertion must go into both at the same index. A forward move can run callbacks, so it checks
 * its serial and reads the lane epoch again after them.
 */
#include "engine/tween/sequence_node.h"

#include <algorithm>

namespace engine::tween::detail {

void SequenceNode::Insert(Item item) {
  // upper_bound lands behind items of the same time, which keeps ties in the order they were
  // added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                             [](double t, const Item& i) { return t < i.at; });
  lastAt_ = item.at;
  Extend(item.at + item.span);
  // The lanes go first: inserting into items_ invalidates `at`, which gives the index.
  lanes_.insert(lanes_.begin() + (at - items_.begin()), ChildLane{});
  items_.insert(at, std::move(item));
}

void SequenceNode::Add(double at, TweenNode* child) {
  child->SetParent(this);
  Item item;
  item.at = at;
  item.span = child->Span();
  item.node = child;
  Insert(std::move(item));
}

void SequenceNode::AddCallback(double at, TweenCallback cb) {
  Item item;
  item.at = at;
  item.callback = std::move(cb);
  Insert(std::move(item));
}

void SequenceNode::AddInterval(double at, double length) {
  lastAt_ = at;
  Extend(at + length);
}

void SequenceNode::ShiftAll(double by) {
  for (Item& i : items_) i.at += by;
  lastAt_ += by;
  Extend(content_ + by);
}

void SequenceNode::Extend(double contentEnd) {
  content_ = std::max(content_, contentEnd);
  UpdateCycle();
}

void SequenceNode::SetDelay(double d) {
  lead_ = d < 0.0 ? 0.0 : d;
  UpdateCycle();
}

bool SequenceNode::Setup(Object*) {
  UpdateCycle();
  return true;
}

void SequenceNode::ApplyCycle(int64_t pass, double inCycle, bool fire) {
  if (TargetGone()) {
    DieQuietly();
    return;
  }
  const bool backward = Mirrored(pass);
  // A mirrored pass reads from the far end: 0.25 s into a 1.5 s cycle shows 1.25 s, so the lead-in
  // is played last.
  const double s = backward ? cycle() - inCycle : inCycle;
  if (s < lead_) {  // in the lead-in: the content waits at its start
    // Without a move fresh_ stays set, so a callback at 0 can still run once the lead-in is over.
    if (local_ > 0.0) Drive(0.0, false);
    return;
  }
  double c = s - lead_;
  if (c > content_) c = content_;
  if (content_ > 0.0 && !LinearEase()) c = content_ * EaseAt(static_cast<float>(c / content_));
  Drive(c, fire && !backward);
}

void SequenceNode::BeginCycle(int64_t) {
  // A yoyo pass starts from where the last one ended, so its children must stay there.
  if (loopType() != LoopType::Yoyo) RewindContent();
  fresh_ = true;
}

void SequenceNode::RewindContent() {
  Undo();
  for (size_t i = items_.size(); i-- > 0;) {
    TweenNode* n = items_[i].node;
    if (n && !n->killed() && !n->AtStart()) n->RewindNow();
  }
  local_ = 0.0;
  fresh_ = true;
}

void SequenceNode::Drive(double target, bool fire) {
  const double from = local_;
  const bool fresh = fresh_;
  fresh_ = false;
  local_ = target;
  if (target > from || (target == from && fresh)) DriveForward(from, target, fresh, fire);
  else if (target < from) DriveBackward(target);
}

void SequenceNode::DriveForward(double from, double target, bool fresh, bool fire) {
  const uint32_t serial = CurrentSerial();
  uint32_t epoch = LaneEpochNow(owner());
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    ChildLane& lane = lanes_[i];
    if (it.at > target) break;
    if (it.done) continue;
    if (!it.node) {
      // An item exactly at `from` was crossed by the move before: going from 0.25 to 0.5 runs a
      // callback at 0.5, not one at 0.25. Only a fresh pass includes its own start.
      const bool crossed = it.at > from || (fresh && it.at >= from);
      if (crossed && fire) {
        if (!Fire(it.callback, serial)) return;
        epoch = LaneEpochNow(owner());  // the callback may have changed anything
      }
      continue;
    }
    const double want = std::min(target - it.at, it.span);
    // A voided lane holds 0 as well, so an epoch of 0 must not count as a match.
    if (epoch != 0 && lane.epoch == epoch) {
      if (lane.entry.pos == want) continue;  // shown there already
      if (MoveInLanePass(lane.entry, lane.ease, want)) {
        it.node->MovedInLane(want);
        continue;
      }
    }
    TweenNode* n = it.node;
    if (n->killed()) continue;
    if (!n->At(want)) {
      n->Seek(want, fire);
      if (Stale(serial)) return;
      epoch = LaneEpochNow(owner());
    }
    // Later forward moves skip a done child, so it must really show its end, not just have been
    // sent there.
    it.done = want == it.span && n->At(want);
    lane.epoch = 0;
    if (epoch != 0 && !it.done) FillChildLane(it, lane, epoch);
  }
}

void SequenceNode::FillChildLane(const Item& it, ChildLane& lane, uint32_t epoch) {
  Object* target = it.node->ResolveTarget();
  if (target && it.node->FillChildLane(lane.entry, lane.ease, target)) lane.epoch = epoch;
}

void SequenceNode::DriveBackward(double target) {
  const uint32_t serial = CurrentSerial();
  // This comes before the children move, or the next forward move would skip those marked done.
  Undo();
  for (size_t i = items_.size(); i-- > 0;) {
    const Item& it = items_[i];
    TweenNode* n = it.node;
    if (!n || n->killed()) continue;
    if (target < it.at) {
      if (!n->AtStart()) n->RewindNow();
    } else {
      const double want = std::min(target - it.at, it.span);
      if (!n->At(want)) n->Seek(want, false);
    }
    if (Stale(serial)) return;
  }
}

void SequenceNode::OnKilled(bool fire) {
  VoidLanes();
  for (const Item& it : items_) {
    if (!it.node) continue;
    if (fire) it.node->MarkKilled(true);
    else it.node->DieQuietly();
  }
}

}  // namespace engine::tween::detail
