// Resumable routines as C++20 coroutines.
//
//   Routine Blink(SpriteRenderer* s) {
//     co_await WaitForSeconds(0.5f);
//     co_await WaitUntil([&] { return ready; });
//     co_await NextFrame();
//   }
//   RoutineHandle h = component->StartCoroutine(Blink(sprite));
//
// A routine runs synchronously up to its first co_await inside StartCoroutine.
// Waits are checked in the Routines phase of the frame (EndOfFrame waits in the
// EndOfFrame phase). WaitForSeconds(0) still waits one frame; +infinity never ends.
// A routine stops (its frame is destroyed, its locals released) when its host
// component is disabled or destroyed, when stopped by handle, or at the end of its
// body. Routines hosted on kept objects live across scene loads.
// `co_await OtherRoutine()` starts a nested routine on the same host and waits for
// it. `co_await op` waits for any AsyncOperation (scene loads, HTTP, packs, ...).
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
class RoutineScheduler;

// Anything that finishes later. Implementations update their state on the main
// thread (in their own frame phase); routines poll IsDone in the Routines phase.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

struct RoutineState;  // scheduler-owned bookkeeping of one running routine

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, Nested, Async };

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept { if (this != &o) { Destroy(); h_ = o.h_; o.h_ = {}; } return *this; }
  Routine(const Routine&) = delete;
  ~Routine() { Destroy(); }

  std::coroutine_handle<RoutinePromise> Release() { auto h = h_; h_ = {}; return h; }

  // Awaiting a routine from another routine runs it nested.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume() const noexcept {}

 private:
  void Destroy();
  std::coroutine_handle<RoutinePromise> h_;
};

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;                   // Seconds / SecondsRealtime deadline
  long long frame = 0;                  // frame the wait began (a wait never ends in it)
  std::function<bool()> predicate;      // Until / While
  std::shared_ptr<RoutineState> nested; // Nested
  std::shared_ptr<AsyncOperation> op;   // Async (shared so it outlives the caller)
  const AsyncOperation* rawOp = nullptr;
};

struct RoutinePromise {
  RoutineWait wait;
  std::weak_ptr<RoutineState> state;
  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};

// The handle StartCoroutine returns: cheap to copy; IsRunning false once it ended
// or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaitables. Each records the wait in the promise and suspends.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct NextFrame : WaitBase { void await_suspend(std::coroutine_handle<RoutinePromise> h); };
struct WaitForEndOfFrame : WaitBase { void await_suspend(std::coroutine_handle<RoutinePromise> h); };
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
};
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
};
// Hazard: GCC 12 destroys temporaries of a co_await expression twice, so a lambda
// with by-value captures written inside one (`co_await WaitUntil([p] {...})`)
// releases its captures twice. Name the awaiter first (`WaitUntil ready([p] {...});
// co_await ready;`) or capture by reference. The awaitables below also hand what
// they own over to the promise and are empty afterwards.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
  bool await_ready() {
    if (pred && pred()) { pred = nullptr; return true; }
    return false;
  }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
};
struct WaitWhile : WaitBase {
  explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
  bool await_ready() {
    if (!pred || !pred()) { pred = nullptr; return true; }
    return false;
  }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
};
// Waits for an operation; the routine keeps it alive while waiting.
struct WaitFor : WaitBase {
  explicit WaitFor(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() {
    if (!op || op->IsDone()) { op.reset(); return true; }
    return false;
  }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
};
inline WaitFor operator co_await(std::shared_ptr<AsyncOperation> op) { return WaitFor(std::move(op)); }
template <class Op, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
WaitFor operator co_await(std::shared_ptr<Op> op) { return WaitFor(std::static_pointer_cast<AsyncOperation>(std::move(op))); }

}  // namespace engine
