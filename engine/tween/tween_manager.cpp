#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/install.h"
#include "engine/tween/sequence_node.h"
#include "engine/tween/tweener.h"
#include "engine/tween/value_plugins.h"

namespace engine::tween {
namespace {

std::atomic<uint32_t> g_nextSerial{1};

// The manager inside its update (sequences ask it for its lane epoch).
TweenManager* g_updating = nullptr;

// Nodes that take their own path live apart on the heap: an update fetches them
// this many entries early.
constexpr size_t kAhead = 8;
// Lane entries move faster: the field an entry writes, and its timing when it
// enters a new pass, are fetched this many entries early.
constexpr size_t kLaneAhead = 32;

// A delayed call: nothing to tween, only its delay and its onComplete.
class CallNode final : public detail::TweenNode {
 public:
  CallNode() : TweenNode(false) {}

 protected:
  bool Setup(Object*) override { return true; }
  void ApplyCycle(int64_t, double, bool) override {}
  void RewindContent() override {}
};

// Refuses definition fields that cannot apply, with a log line.
void CheckDef(TweenDef& def, bool sequence) {
  if (!std::isfinite(def.duration) || def.duration < 0.0f) {
    LogWarning("TWEEN: duration " + std::to_string(def.duration) + " is not a length of time; using 0");
    def.duration = 0.0f;
  }
  if (!std::isfinite(def.delay) || def.delay < 0.0f) {
    LogWarning("TWEEN: delay " + std::to_string(def.delay) + " is not a length of time; using 0");
    def.delay = 0.0f;
  }
  if (sequence && (def.duration != 0.0f || def.relative || def.from || def.fromValue || def.speed)) {
    LogWarning("TWEEN: a sequence takes its length from its content; duration, relative, from and speed are ignored");
    def.duration = 0.0f;
    def.relative = def.from = false;
    def.fromValue.reset();
    def.speed.reset();
  }
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), serial_(g_nextSerial.fetch_add(1)) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Adopt(std::unique_ptr<detail::TweenNode> node, const TweenDef& given) {
  TweenDef def = given;
  const bool sequence = node->IsSequence();
  CheckDef(def, sequence);
  node->Configure(def, sequence ? Ease::Linear : defaultEase_);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  node->SetSlot(index, slot.generation, serial_);
  detail::TweenNode* raw = node.get();
  slot.node = std::move(node);
  active_.push_back(raw);
  lane_.emplace_back();
  laneTiming_.emplace_back();
  laneEpochs_.push_back(0);
  if (def.fromValue && !raw->AcceptFromValue(*def.fromValue))
    LogWarning("TWEEN: this tween cannot start from a value of that kind; it starts from the current one");
  if (def.from || def.fromValue) raw->SetUpNow();
  return raw->handle();
}

const detail::TweenNode* TweenManager::Peek(const TweenHandle& h, bool position) const {
  if (h.owner_ != serial_ || h.index_ == 0 || h.index_ >= slots_.size()) return nullptr;
  const Slot& slot = slots_[h.index_];
  if (slot.generation != h.generation_ || !slot.node || slot.node->killed()) return nullptr;
  if (position) SyncLane();
  return slot.node.get();
}

detail::TweenNode* TweenManager::Resolve(const TweenHandle& h) {
  const detail::TweenNode* node = Peek(h);
  if (node) RetireLane();  // whatever the caller changes, no lane entry outlives it
  return const_cast<detail::TweenNode*>(node);
}

// Lane moves leave the node's position and pass behind (writing them would cost
// a cache miss a tween); this hands them over before anyone reads or changes them.
// During an update the entries still in place are those already moved, below
// laneOut_, and those not reached yet, from laneAt_.
void TweenManager::SyncLane() const {
  if (!laneAhead_) return;
  laneAhead_ = false;
  const size_t end = active_.size();
  auto sync = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      if (laneEpochs_[k] == epoch_) active_[k]->LeaveLane(lane_[k], laneTiming_[k]);
  };
  sync(0, updating_ ? laneOut_ : end);
  sync(updating_ ? laneAt_ : end, end);
}

void TweenManager::RetireLane() {
  SyncLane();
  if (++epoch_ != 0) return;
  std::fill(laneEpochs_.begin(), laneEpochs_.end(), 0);  // wrapped: no old entry may match again
  epoch_ = 1;
}

namespace {

// A tween through a getter and a setter, shaped by `plugin`.
template <class V, class Plugin>
TweenHandle MakeGeneric(TweenManager& manager, Getter<V> getter, Setter<V> setter, Plugin plugin, const TweenDef& def) {
  if (!setter) {
    LogWarning("TWEEN: a tween needs a setter; none was made");
    return {};
  }
  auto access = detail::Access<V>::Of(std::move(getter), std::move(setter));
  return manager.Adopt(std::make_unique<detail::Tweener<V, Plugin>>(std::move(access), std::move(plugin)), def);
}

}  // namespace

template <class V>
TweenHandle TweenManager::To(std::type_identity_t<Getter<V>> getter, std::type_identity_t<Setter<V>> setter, V endValue,
                             TweenDef def) {
  detail::LerpPlugin<V> plugin;
  plugin.endValue = endValue;
  return MakeGeneric<V>(*this, std::move(getter), std::move(setter), plugin, def);
}

template TweenHandle TweenManager::To<float>(std::type_identity_t<Getter<float>>, std::type_identity_t<Setter<float>>, float,
                                             TweenDef);
template TweenHandle TweenManager::To<Vector2>(std::type_identity_t<Getter<Vector2>>, std::type_identity_t<Setter<Vector2>>,
                                               Vector2, TweenDef);
template TweenHandle TweenManager::To<Vector3>(std::type_identity_t<Getter<Vector3>>, std::type_identity_t<Setter<Vector3>>,
                                               Vector3, TweenDef);
template TweenHandle TweenManager::To<Color>(std::type_identity_t<Getter<Color>>, std::type_identity_t<Setter<Color>>, Color,
                                             TweenDef);
template TweenHandle TweenManager::To<Quaternion>(std::type_identity_t<Getter<Quaternion>>,
                                                  std::type_identity_t<Setter<Quaternion>>, Quaternion, TweenDef);

TweenHandle TweenManager::ToAngle(Getter<float> getter, Setter<float> setter, float endDegrees, RotateMode mode,
                                  TweenDef def) {
  detail::RotatePlugin<float> plugin;
  plugin.lerp.endValue = endDegrees;
  plugin.mode = mode;
  return MakeGeneric<float>(*this, std::move(getter), std::move(setter), plugin, def);
}

TweenHandle TweenManager::Value(float from, float to, Setter<float> onValue, TweenDef def) {
  return To<float>([from] { return from; }, std::move(onValue), to, std::move(def));
}

SequenceHandle TweenManager::Sequence(TweenDef def) {
  return SequenceHandle(Adopt(std::make_unique<detail::SequenceNode>(), def));
}

TweenHandle TweenManager::DelayedCall(float delay, TweenCallback callback, bool unscaled) {
  TweenDef def;
  def.ease = Ease::Linear;
  def.delay = delay;
  def.unscaled = unscaled;
  def.onComplete = std::move(callback);
  return Adopt(std::make_unique<CallNode>(), def);
}

void TweenManager::Update(float dt, float unscaledDt) {
  if (updating_) {
    LogError("TWEEN: the tween update was called from inside itself; ignored");
    return;
  }
  struct Guard {
    bool& flag;
    ObjectTable* table;
    TweenManager* manager;
    ~Guard() {
      flag = false;
      detail::g_updateTable = table;
      g_updating = manager;
    }
  } guard{updating_, detail::g_updateTable, g_updating};
  updating_ = true;
  detail::g_updateTable = &engine_.objects();
  g_updating = this;
  if (!(dt >= 0.0f)) dt = 0.0f;
  if (!(unscaledDt >= 0.0f)) unscaledDt = 0.0f;
  // One pass: advance, then keep the node, drop it (now inside a sequence) or
  // set it aside to free. Tweens created during the pass (from callbacks) wait
  // for the next frame. Nothing is freed before the pass is over, because a
  // sequence owns children that may still sit further down the list.
  //
  // A plain tween of a transform field runs from its lane entry (packed, beside
  // active_): the node's short path, and its entry into a new pass, without its
  // virtual calls or the lookup of its target. An entry is filled after the
  // node's own path and is void once anything may have changed the node (every
  // change goes through Resolve or a control by id or target) or an object died
  // (the object table counts deaths); its end goes back to the node.
  const size_t count = active_.size();
  laneOut_ = laneAt_ = 0;  // nothing moved yet, every entry ahead (see SyncLane)
  NoteDeaths();
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    if (laneEpochs_[i] == epoch_) {
      i = MoveLane(i, count, out, dt, unscaledDt);
      if (i == count) break;
      if (laneEpochs_[i] == epoch_) active_[i]->LeaveLane(lane_[i], laneTiming_[i]);  // it ends
    }
    if (i + kAhead < count && laneEpochs_[i + kAhead] != epoch_) {
      const char* ahead = reinterpret_cast<const char*>(active_[i + kAhead]);
      for (int line = 0; line < 3; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    // A sequence's items live apart again: fetched once its node is in.
    if (i + kAhead / 2 < count && laneEpochs_[i + kAhead / 2] != epoch_ && active_[i + kAhead / 2]->IsSequence())
      static_cast<const detail::SequenceNode*>(active_[i + kAhead / 2])->PrefetchItems();
    detail::TweenNode* node = active_[i];
    laneEpochs_[i] = 0;
    laneOut_ = out;
    laneAt_ = i + 1;
    if (node->Runnable()) node->Advance(node->unscaled() ? unscaledDt : dt);
    NoteDeaths();  // callbacks may have destroyed objects
    if (!node->IsSequence()) FillLane(i);
    Keep(i, out);
  }
  for (size_t i = count; i < active_.size(); ++i) Keep(i, out);
  laneOut_ = laneAt_ = out;
  active_.resize(out);
  lane_.resize(out);
  laneTiming_.resize(out);
  laneEpochs_.resize(out);
  for (detail::TweenNode* node : dead_) Free(node);
  dead_.clear();
}

// Moves the lane entries from i on while they stay inside their pass; answers
// where it stopped (count, or an entry for the node's own path).
size_t TweenManager::MoveLane(size_t i, size_t count, size_t& out, double scaled, double unscaled) {
  const uint32_t epoch = epoch_;
  detail::LaneEntry* lane = lane_.data();
  detail::LaneTiming* timing = laneTiming_.data();
  uint32_t* epochs = laneEpochs_.data();
  detail::TweenNode** nodes = active_.data();
  const double dts[2] = {scaled, unscaled};
  size_t o = out;
  for (; i < count; ++i) {
    if (epochs[i] != epoch) break;
    // An entry about to enter a new pass reads its timing, which nothing else
    // touches between passes: fetch it while the entries before it move.
    if (i + kLaneAhead < count) {
      const detail::LaneEntry& a = lane[i + kLaneAhead];
      if (a.pos + dts[a.unscaled] >= a.passEnd) __builtin_prefetch(&timing[i + kLaneAhead]);
      __builtin_prefetch(a.field, 1);
    }
    detail::LaneEntry& e = lane[i];
    if (!detail::MoveInLane(e, timing[i], e.pos + dts[e.unscaled])) break;
    if (o != i) {
      nodes[o] = nodes[i];
      lane[o] = e;
      timing[o] = timing[i];
      epochs[o] = epoch;
    }
    ++o;
  }
  if (o != out) laneAhead_ = true;
  out = o;
  return i;
}

inline void TweenManager::NoteDeaths() {
  const uint64_t deaths = engine_.objects().deaths();
  if (deaths == seenDeaths_) return;
  seenDeaths_ = deaths;
  RetireLane();
}

uint32_t detail::LaneEpochNow(uint32_t owner) {
  if (!g_updating || g_updating->serial_ != owner) return 0;
  g_updating->NoteDeaths();
  return g_updating->epoch_;
}

void TweenManager::FillLane(size_t i) {
  detail::TweenNode* node = active_[i];
  Object* target = engine_.objects().Resolve(node->target());
  if (target && node->FillLane(lane_[i], laneTiming_[i], target)) laneEpochs_[i] = epoch_;
}

inline void TweenManager::Keep(size_t i, size_t& out) {
  detail::TweenNode* node = active_[i];
  if (!node->Gone()) {
    if (out != i) {
      active_[out] = node;
      laneEpochs_[out] = laneEpochs_[i];
      if (laneEpochs_[i] == epoch_) {
        lane_[out] = lane_[i];
        laneTiming_[out] = laneTiming_[i];
      }
    }
    ++out;
  } else if (!node->parent()) {
    dead_.push_back(node);  // a nested one is freed by its sequence
  }
}

void TweenManager::Free(detail::TweenNode* node) {
  if (node->IsSequence())
    for (const auto& item : static_cast<detail::SequenceNode*>(node)->items())
      if (item.node) Free(item.node);
  const uint32_t index = node->slot();
  Slot& slot = slots_[index];
  slot.node.reset();  // `node` is gone from here on
  ++slot.generation;
  free_.push_back(index);
}

template <class F>
int TweenManager::ForMatching(F match, const std::function<void(detail::TweenNode&)>& action) {
  RetireLane();
  std::vector<detail::TweenNode*> hits;
  for (detail::TweenNode* node : active_)
    if (!node->killed() && !node->parent() && match(*node)) hits.push_back(node);
  int reached = 0;
  for (detail::TweenNode* node : hits) {
    if (node->killed()) continue;  // an earlier action's callbacks killed it
    action(*node);
    ++reached;
  }
  return reached;
}

template <class F>
int TweenManager::CountMatching(F match) const {
  int n = 0;
  for (const detail::TweenNode* node : active_)
    if (!node->killed() && !node->parent() && node->playing() && !node->complete() && match(*node)) ++n;
  return n;
}

namespace {

auto ById(const TweenId& id) {
  return [&id](const detail::TweenNode& n) { return !id.empty() && n.id() == id; };
}
auto ByTarget(const Object* target) {
  const Handle h = target ? target->handle() : Handle{};
  return [h](const detail::TweenNode& n) { return h && n.target() == h; };
}
void KillNode(detail::TweenNode& n, bool complete) {
  if (complete) n.CompleteNow();
  n.MarkKilled(true);
}

}  // namespace

int TweenManager::Kill(const TweenId& id, bool complete) {
  return ForMatching(ById(id), [complete](detail::TweenNode& n) { KillNode(n, complete); });
}
int TweenManager::KillTarget(const Object* target, bool complete) {
  return ForMatching(ByTarget(target), [complete](detail::TweenNode& n) { KillNode(n, complete); });
}
int TweenManager::KillAll(bool complete) {
  return ForMatching([](const detail::TweenNode&) { return true; },
                     [complete](detail::TweenNode& n) { KillNode(n, complete); });
}
int TweenManager::Complete(const TweenId& id) {
  return ForMatching(ById(id), [](detail::TweenNode& n) { n.CompleteNow(); });
}
int TweenManager::CompleteTarget(const Object* target) {
  return ForMatching(ByTarget(target), [](detail::TweenNode& n) { n.CompleteNow(); });
}
int TweenManager::Pause(const TweenId& id) {
  return ForMatching(ById(id), [](detail::TweenNode& n) { n.SetPlaying(false); });
}
int TweenManager::PauseTarget(const Object* target) {
  return ForMatching(ByTarget(target), [](detail::TweenNode& n) { n.SetPlaying(false); });
}
int TweenManager::Play(const TweenId& id) {
  return ForMatching(ById(id), [](detail::TweenNode& n) { n.Play(); });
}
int TweenManager::PlayTarget(const Object* target) {
  return ForMatching(ByTarget(target), [](detail::TweenNode& n) { n.Play(); });
}
int TweenManager::PlayingCount(const TweenId& id) const { return CountMatching(ById(id)); }
int TweenManager::PlayingCountTarget(const Object* target) const { return CountMatching(ByTarget(target)); }

int TweenManager::ActiveCount() const {
  int n = 0;
  for (const detail::TweenNode* node : active_)
    if (!node->killed() && !node->parent()) ++n;
  return n;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  const size_t total = static_cast<size_t>(std::max(0, tweens)) + static_cast<size_t>(std::max(0, sequences));
  slots_.reserve(total + 1);
  free_.reserve(total);
  active_.reserve(total);
  lane_.reserve(total);
  laneTiming_.reserve(total);
  laneEpochs_.reserve(total);
}

TweenManager& Tweens() {
  Engine* engine = Engine::Current();
  if (!engine) {
    LogError("TWEEN: tweens were asked for with no engine running");
    std::terminate();
  }
  if (TweenManager* m = engine->TryGet<TweenManager>()) return *m;
  LogWarning("TWEEN: the tween part was not installed; installing it now");
  InstallTween(*engine);
  return engine->Get<TweenManager>();
}

}  // namespace engine::tween
