// TouchDragObject: the drag proxy of the stages: a world-space touch target that
// grows while held, shows a particle, plays press and release sounds, reports
// press, release and drag to the stage and flies back home on request.
//
// InitObject remembers where the proxy stands (world position, local scale and
// sorting order, of its sprite renderer or else its skeleton) and subscribes
// its handlers to the target's events, each only when its callback is given.
// Every call adds handlers again and none are removed: a proxy armed twice calls
// back twice. Sounds are sheet keys (empty keys are silent). StartPosition()
// is the proxy's own remembered start and stands in place of the touch
// target's. Main thread only; callbacks run inside the input events and the
// tween callbacks.
#pragma once

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common {

class TouchDragObject : public Pavix::Module::Input::UserInput {
 public:
  enum class EObjectType { NormalObject = 0, StickerBarBigItem = 1 };
  using Callback = std::function<void(TouchDragObject*)>;

  float touchScale = 1.2f;
  engine::Ref<engine::GameObject> particle;
  std::string particleSoundKey;
  std::string pressSoundKey;
  std::string releaseSoundKey;
  std::string combeckSoundKey;
  Callback callbackPress;
  Callback callbackRelease;
  Callback callbackDrag;

  void InitObject(Callback press, Callback release, Callback drag, EObjectType objectType, float touchScale);
  // Particle off and its sound stopped, the origin scale back, input on or off.
  void Release(bool enabled);
  // Home on a curve over 0.3 s with input off; at the end input on, the sorting
  // order back and `callback`.
  void ComeBack(std::function<void()> callback = {});

  engine::Vector3 StartPosition() const { return _startPos; }
  void SetStartPosition(engine::Vector3 value) { _startPos = value; }
  engine::Vector3 OriginScale() const { return _originScale; }
  void SetOriginScale(engine::Vector3 value) { _originScale = value; }
  EObjectType ObjectType() const { return _objectType; }
  int Order() const { return _order; }

 private:
  void OnPressHandler();
  void OnReleaseHandler();
  void OnDragHandler();

  engine::Vector3 _startPos{};
  int _order = 0;
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::Ref<engine::SkeletonAnimation> _skeleton;
  engine::Vector3 _originScale{1, 1, 1};
  EObjectType _objectType = EObjectType::NormalObject;
};

}  // namespace Tavoli::Quilvara::Scripts::Common

QV_ENUM_NAMES(Tavoli::Quilvara::Scripts::Common::TouchDragObject::EObjectType,
              {"NormalObject", Tavoli::Quilvara::Scripts::Common::TouchDragObject::EObjectType::NormalObject},
              {"StickerBarBigItem", Tavoli::Quilvara::Scripts::Common::TouchDragObject::EObjectType::StickerBarBigItem});
