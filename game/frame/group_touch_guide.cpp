/*
 * Counts up a wait on each frame while playing and, when it reaches the interval, animates one
 * drawn candidate and counts from zero again. Play sets where the count starts, Pause,
 * RemoveObject and RemoveAllObject set it to zero, and CheckTouchGuide is the one place that
 * advances it.
 */
#include "game/frame/group_touch_guide.h"

#include <algorithm>
#include <exception>

#include "engine/core/random.h"
#include "engine/tween/transform_shortcuts.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;
using engine::tween::LoopType;

void GroupTouchGuide::Play(float delayTime, int /*type*/) {
  _isPlaying = true;
  // The delay becomes a head start: with an interval of 4, a delay of 1 starts at 3, and a delay
  // of 6 starts at -2 and so waits 6 s.
  _waitingTime = interval - delayTime;
}

void GroupTouchGuide::Pause() {
  _isPlaying = false;
  _waitingTime = 0.0f;
}

void GroupTouchGuide::AddObject(engine::GameObject* obj) { touchObjects.emplace_back(obj); }

void GroupTouchGuide::RemoveObject(engine::GameObject* obj) {
  const engine::Ref<engine::GameObject> ref(obj);
  auto it = std::find(touchObjects.begin(), touchObjects.end(), ref);
  if (it != touchObjects.end()) touchObjects.erase(it);
  _waitingTime = 0.0f;
}

void GroupTouchGuide::RemoveAllObject() {
  touchObjects.clear();
  _waitingTime = 0.0f;
}

void GroupTouchGuide::RemoveAllObjectNoReset() { touchObjects.clear(); }

int GroupTouchGuide::ObjectActiveCount() const {
  return static_cast<int>(std::count_if(touchObjects.begin(), touchObjects.end(), [](const auto& ref) {
    const engine::GameObject* go = ref.Get();
    return go && go->activeSelf();
  }));
}

engine::GameObject* GroupTouchGuide::Draw() const {
  if (touchObjects.empty() || ObjectActiveCount() <= 0) return nullptr;
  // Redraws until an active candidate comes up; the count above ensures there is one, without
  // which this loop would not end.
  for (;;) {
    engine::GameObject* go = touchObjects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(touchObjects.size())))].Get();
    if (go && go->activeSelf()) return go;
  }
}

void GroupTouchGuide::StartHint() {
  engine::GameObject* target = Draw();
  if (!target) return;
  engine::Transform* t = target->transform();
  // Four Yoyo loops of 0.2 s end at the starting value after 0.8 s; an odd number would leave the
  // object displaced.
  if (type == 1)
    engine::tween::MoveY(t, -0.1f,
                         {.duration = 0.2f, .ease = Ease::Linear, .loops = 4, .loopType = LoopType::Yoyo, .relative = true});
  else
    engine::tween::Scale(t, scale, {.duration = 0.2f, .ease = Ease::Linear, .loops = 4, .loopType = LoopType::Yoyo});
  if (onStartGuide) onStartGuide();
}

void GroupTouchGuide::CheckTouchGuide() {
  if (!_isPlaying) return;
  _waitingTime += engine::Time::deltaTime();
  if (_waitingTime < interval) return;
  try {
    StartHint();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("GAME: GroupTouchGuide on ") + name() + " dropped a hint: " + e.what());
  } catch (...) {
    engine::LogWarning("GAME: GroupTouchGuide on " + name() + " dropped a hint");
  }
  // Also reached after a caught error, so a failing hint waits a full interval before the next try
  // instead of repeating on the next frame.
  _waitingTime = 0.0f;
}

}  // namespace Tavoli::Quilvara::Scripts::Common
