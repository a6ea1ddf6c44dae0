/*
 * Every BackKey polls for the Escape release in its own Update, and acts only if its button is
 * last in the shared list and the frame is still unclaimed. Top and Count purge dead references
 * before they read that list.
 */
#include "module/core/back_key.h"

#include <algorithm>

#include "engine/input/input.h"

namespace Pavix::Module::Core {

namespace {
// The frame whose back-key release already completed a button, kept per engine.
struct BackKeyFrame {
  long long handled = -1;
};
BackKeyFrame& FrameState() {
  engine::Engine* e = engine::Engine::Current();
  if (BackKeyFrame* s = e->TryGet<BackKeyFrame>()) return *s;
  return e->AddService<BackKeyFrame>();
}
}  // namespace

void BackKey::AddBackKey() {
  _backButton = engine::Ref<CustomUIButton>(GetComponent<CustomUIButton>());
  if (!_backButton) return;
  DropDeadEntries();
  _backKeys.push_back(_backButton);
}

void BackKey::RemoveBackKey() {
  // Tests the handle, not whether the button still lives, so a set reference goes on to the
  // search.
  if (_backButton.handle() == engine::Handle{}) return;
  auto it = std::find(_backKeys.begin(), _backKeys.end(), _backButton);
  if (it != _backKeys.end()) _backKeys.erase(it);
}

void BackKey::DropDeadEntries() {
  std::erase_if(_backKeys, [](const engine::Ref<CustomUIButton>& r) { return !r; });
}

CustomUIButton* BackKey::Top() {
  DropDeadEntries();
  return _backKeys.empty() ? nullptr : _backKeys.back().Get();
}

size_t BackKey::Count() {
  DropDeadEntries();
  return _backKeys.size();
}

void BackKey::Update() {
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
  BackKeyFrame& state = FrameState();
  const long long frame = engine::Time::frameCount();
  if (state.handled == frame) return;
  CustomUIButton* top = Top();
  if (!top || !_backButton || top != _backButton.Get()) return;
  // Claimed before OnComplete, since a listener may disable this button and make another the top
  // one while its Update is still to run this frame.
  state.handled = frame;
  top->OnComplete();
}

}  // namespace Pavix::Module::Core
