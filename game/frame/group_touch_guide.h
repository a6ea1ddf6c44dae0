// GroupTouchGuide: the idle hint over a list of candidate objects. While it
// plays, every `interval` seconds without a reset it wiggles one randomly drawn
// active candidate: with `type` 1 a dip (down 0.1 on world y and back, twice),
// otherwise a pulse to uniform `scale` and back, twice; 0.2 s a way, Linear.
// `onStartGuide` is raised as each hint starts.
//
// Candidates are held as references: a destroyed one counts as inactive and is
// never touched. An empty list, or one without an active candidate, restarts
// the wait and does nothing else. Duplicates weigh more in the draw. An error
// while starting a hint is logged and dropped; the cycle goes on. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"

namespace Tavoli::Quilvara::Scripts::Common {

class GroupTouchGuide : public engine::Component {
 public:
  float interval = 4.0f;
  float scale = 1.2f;
  std::function<void()> onStartGuide;
  std::vector<engine::Ref<engine::GameObject>> touchObjects;
  int type = 0;

  // The first hint `delayTime` seconds from now. `type` is not used: the field picks the hint.
  void Play(float delayTime, int type);
  void Pause();
  void AddObject(engine::GameObject* obj);
  // Removes the first occurrence and restarts the wait (also when absent).
  void RemoveObject(engine::GameObject* obj);
  void RemoveAllObject();
  // Empties the list; the wait goes on.
  void RemoveAllObjectNoReset();
  int ObjectActiveCount() const;
  void CheckTouchGuide();

  bool IsPlaying() const { return _isPlaying; }
  float WaitingTime() const { return _waitingTime; }

  void Update() override { CheckTouchGuide(); }

 private:
  // A random active candidate, or null when there is none.
  engine::GameObject* Draw() const;
  void StartHint();

  float _waitingTime = 0.0f;
  bool _isPlaying = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
