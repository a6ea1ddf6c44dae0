// RoutineScheduler: runs the routines of every component (engine-owned).
// Waits are checked in the Routines phase; EndOfFrame waits in the EndOfFrame phase.
// A routine whose host is gone, disabled or deactivated is stopped before it runs.
#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;

struct RoutineState {
  std::coroutine_handle<RoutinePromise> handle;
  Ref<Component> host;
  bool done = false;
  std::shared_ptr<RoutineState> parent;  // set while a parent waits on this nested one
  ~RoutineState();
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* host, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& s);
  void StopAllOf(const Component* host);
  void RunWaiting();     // Routines phase
  void RunEndOfFrame();  // EndOfFrame phase
  size_t Count() const { return running_.size(); }

  // Used by nested awaits: starts a child on the current routine's host.
  std::shared_ptr<RoutineState> StartNested(std::coroutine_handle<RoutinePromise> parent, Routine child);

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  bool Ready(RoutineState& s, bool endOfFrame) const;
  void Compact();
  Engine& engine_;
  std::vector<std::shared_ptr<RoutineState>> running_;
  int depth_ = 0;
};

}  // namespace engine
