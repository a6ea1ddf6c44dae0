#include "module/samples/focus_test2.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "module/effects/screen_effect_manager.h"

namespace Pavix::Module::ScreenEffect {

void FocusTest2::Start() {
  ScreenEffect::Focus* focus = ScreenEffectManager::Instance()->Focus();
  if (!focus) return;
  focus->Change(0.3f, 0.0f, nullptr);
  focus->SetAlpah(1.0f);
  focus->SetTexture2D(texture2D);
}

void FocusTest2::Update() {
  const float turned = _scroll + engine::Input::mouseScrollDelta().y * wheelSpeed;
  // A turn that is not a number (an endless wheel speed) leaves the size where it was.
  if (std::isfinite(turned)) _scroll = std::clamp(turned, 0.0f, 3.0f);
  ScreenEffect::Focus* focus = ScreenEffectManager::Instance()->Focus();
  if (!focus) return;
  focus->SetSize(_scroll);
  engine::Vector3 p = engine::Input::mousePosition();
  focus->SetPosition({p.x, p.y});
}

}  // namespace Pavix::Module::ScreenEffect
