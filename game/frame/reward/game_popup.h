// GamePopup: the frame of the in-game popups: a dimmed back and a popup body
// that scales in and out. Show activates the popup's object; Hide deactivates it
// once the body has shrunk. Callbacks run from tween callbacks bound to this
// component. Main thread only.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace Tavoli::Quilvara::Scripts::Common {

class GamePopup : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::SpriteRenderer> back;      // the dimmed back
  engine::Ref<engine::GameObject> popupBack;     // the popup body

  static constexpr float kBackAlpha = 0.5f;
  static constexpr float kSeconds = 0.5f;

  // "eff_object_appear_02", shown, the back from 0 to 0.5, the body from scale 0
  // to 1 (OutBack); then `callback`.
  void Show(Callback callback);
  // "eff_object_disappear_02", the back to 0, the body to scale 0 (InBack); then
  // hidden and `callback`.
  void Hide(Callback callback);
};

}  // namespace Tavoli::Quilvara::Scripts::Common
