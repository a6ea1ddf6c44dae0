/*
 * Runs coroutine-based routines across frames. Awaiting a wait type records in the promise what
 * the routine waits for; RunWaiting and RunEndOfFrame check that record and resume what is due. A
 * RoutineState in running_ owns each coroutine frame, and awaiting another routine starts it
 * nested, its end resuming the parent directly. depth_ counts the Resume calls in progress, and
 * while it is above zero Stop and Compact destroy no frame.
 */
#include "engine/core/routine.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {
namespace {

long long FrameNow() { return Engine::Current()->time().frameCount; }

void SetWait(std::coroutine_handle<RoutinePromise> h, WaitKind kind, double until = 0.0,
             std::function<bool()> pred = {}, std::shared_ptr<AsyncOperation> op = {}) {
  RoutineWait& w = h.promise().wait;
  // Clears the whole record first, so no predicate, operation or nested routine from an earlier
  // wait survives.
  w = RoutineWait{};
  w.kind = kind;
  w.until = until;
  w.frame = FrameNow();
  w.predicate = std::move(pred);
  w.op = std::move(op);
}

}  // namespace

void RoutinePromise::unhandled_exception() noexcept {
  try {
    // Rethrowing is how the handler learns the exception's type. It goes no further: the routine
    // ends as if it had returned, and a waiting parent carries on.
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("CORE: exception in a routine: ") + e.what());
  } catch (...) {
    LogError("CORE: exception in a routine");
  }
}

void Routine::Destroy() {
  if (h_) h_.destroy();
  h_ = {};
}

bool Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  auto child = Engine::Current()->routines().StartNested(parent, std::move(*this));
  if (!child) return false;  // finished synchronously: carry on
  SetWait(parent, WaitKind::Nested);
  // Must follow SetWait, which would otherwise clear it again.
  parent.promise().wait.nested = child;
  return true;
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->done; }

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) { SetWait(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) { SetWait(h, WaitKind::EndOfFrame); }
void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  // The deadline is on the scaled clock: at time 10.0 a wait of 0.5 ends at 10.5. The realtime
  // variant uses the unscaled clock.
  SetWait(h, WaitKind::Seconds, Engine::Current()->time().time + static_cast<double>(seconds));
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  SetWait(h, WaitKind::SecondsRealtime, Engine::Current()->time().unscaledTime + static_cast<double>(seconds));
}
void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) { SetWait(h, WaitKind::Until, 0.0, std::move(pred)); }
void WaitWhile::await_suspend(std::coroutine_handle<RoutinePromise> h) { SetWait(h, WaitKind::While, 0.0, std::move(pred)); }
void WaitFor::await_suspend(std::coroutine_handle<RoutinePromise> h) { SetWait(h, WaitKind::Async, 0.0, {}, std::move(op)); }

// --- Scheduler ---------------------------------------------------------------

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : running_) {
    s->done = true;
    // Clearing the handle keeps ~RoutineState from destroying the same frame a second time.
    // Handles held elsewhere see done and report not running.
    if (s->handle) { s->handle.destroy(); s->handle = {}; }
  }
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.Release();
  s->host = Ref<Component>(host);
  // The promise holds its state weakly; a strong pointer would form a cycle, since the state owns
  // the frame that contains the promise.
  s->handle.promise().state = s;
  running_.push_back(s);
  // The body runs up to its first wait before Start returns.
  Resume(s);
  return RoutineHandle(s);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartNested(std::coroutine_handle<RoutinePromise> parent, Routine child) {
  auto ps = parent.promise().state.lock();
  auto s = std::make_shared<RoutineState>();
  s->handle = child.Release();
  // The child shares its parent's host, so StopAllOf on that host reaches both.
  s->host = ps ? ps->host : Ref<Component>();
  s->handle.promise().state = s;
  running_.push_back(s);
  Resume(s);
  if (s->done) return nullptr;
  // Linked only after the first run: a child that finishes at once has no parent to wake, and
  // await_suspend returns false to let the parent continue.
  s->parent = ps;
  return s;
}

namespace {
struct ExecutingMark {
  bool* flag;
  explicit ExecutingMark(bool* f) : flag(f) { *flag = true; }
  ~ExecutingMark() { *flag = false; }
};
}  // namespace

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->done || !s->handle) return;
  ++depth_;
  // Cleared before resuming, so the record afterwards describes only the wait the body has just
  // entered.
  s->handle.promise().wait = {};
  s->handle.resume();
  --depth_;
  if (s->handle && s->handle.done()) {
    s->done = true;
    s->handle.destroy();
    s->handle = {};
  }
  if (s->done && !s->handle) {
    // Wake a parent that waits on this one.
    if (auto parent = s->parent) {
      // The link is cut before the parent resumes, so it is woken once. The checks below make sure
      // the parent is still waiting on this very child.
      s->parent.reset();
      if (!parent->done && parent->handle && parent->handle.promise().wait.kind == WaitKind::Nested &&
          parent->handle.promise().wait.nested == s) {
        Resume(parent);
      }
    }
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (!s || s->done) return;
  s->done = true;
  // Without the link the parent is not woken here; Ready sees nested->done when RunWaiting next
  // checks it.
  s->parent.reset();
  // A routine may stop itself from inside its body; its frame is then destroyed
  // once it suspends (Compact), never while it runs.
  if (s->handle && depth_ == 0) { s->handle.destroy(); s->handle = {}; }
}

void RoutineScheduler::StopAllOf(const Component* host) {
  if (running_.empty()) return;
  for (size_t i = 0; i < running_.size(); ++i) {
    auto& s = running_[i];
    // Compares handles and does not resolve the Ref, which would read empty once the host is
    // marked destroyed. Stop leaves the list itself unchanged, so the index stays valid.
    if (!s->done && s->host.handle() == host->handle()) Stop(s);
  }
}

bool RoutineScheduler::Ready(RoutineState& s, bool endOfFrame) const {
  const RoutineWait& w = s.handle.promise().wait;
  const TimeState& t = engine_.time();
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return t.frameCount > w.frame;
    // The frame test makes even a wait of 0 seconds last until a later frame: one begun in frame 7
    // ends in frame 8 at the earliest.
    case WaitKind::Seconds: return t.frameCount > w.frame && t.time >= w.until;
    case WaitKind::SecondsRealtime: return t.frameCount > w.frame && t.unscaledTime >= w.until;
    // No frame test here, so a condition can come true in the frame the wait began. Without a
    // predicate this wait never ends, while the While case ends at once.
    case WaitKind::Until: return w.predicate && w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Nested: return !w.nested || w.nested->done;
    case WaitKind::Async: return !w.op || w.op->IsDone();
  }
  return true;
}

void RoutineScheduler::RunWaiting() {
  // Routines started during the pass are appended past n; they have already had their first run
  // and are first checked in the next pass.
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied, not referenced, because a resumed body may start routines and make running_
    // reallocate.
    auto s = running_[i];
    if (s->done || !s->handle) continue;
    Component* host = s->host.Get();
    // A disabled or inactive host ends the routine for good; enabling it again does not continue
    // it.
    if (!host || !host->isActiveAndEnabled()) { Stop(s); continue; }
    if (Ready(*s, false)) Resume(s);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = running_[i];
    if (s->done || !s->handle) continue;
    // Readiness comes first, so here the host is checked only for routines due at the end of this
    // frame.
    if (Ready(*s, true)) {
      Component* host = s->host.Get();
      if (!host || !host->isActiveAndEnabled()) { Stop(s); continue; }
      Resume(s);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Above zero means a routine body is still on the call stack, and its frame must not be
  // destroyed under it.
  if (depth_ > 0) return;
  for (auto& s : running_)
    if (s->done && s->handle) { s->handle.destroy(); s->handle = {}; }
  std::erase_if(running_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

}  // namespace engine
