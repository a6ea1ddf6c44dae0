/*
 * Arms a touch target with press, release and drag callbacks and undoes what a press changed.
 * InitObject takes a snapshot of position, scale and sorting order; the handlers, Release and
 * ComeBack later work from it. A press grows or pulses the object, a release puts the scale back,
 * and the stage may then ask for the flight home.
 */
#include "game/frame/touch_drag_object.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;
using engine::tween::Tweens;

// Call this while the object stands at rest, since its current scale and order become the ones
// restored later. The sprite wins over the skeleton when both exist; with neither, the order keeps
// its earlier value.
void TouchDragObject::InitObject(Callback press, Callback release, Callback drag, EObjectType objectType,
                                 float scale) {
  _startPos = transform()->position();
  touchScale = scale;
  _sprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  _skeleton = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
  if (engine::SpriteRenderer* s = _sprite.Get()) _order = UISetter::GetOrder(s);
  else if (engine::SkeletonAnimation* k = _skeleton.Get()) _order = UISetter::GetOrder(k);
  _originScale = transform()->localScale();
  _objectType = objectType;
  callbackPress = std::move(press);
  callbackRelease = std::move(release);
  callbackDrag = std::move(drag);
  // The events live on this component, so the handlers cannot outlive it.
  if (callbackPress) onPress.AddListener([this](UserInput*) { OnPressHandler(); });
  if (callbackRelease) onRelease.AddListener([this](UserInput*) { OnReleaseHandler(); });
  if (callbackDrag) onDrag.AddListener([this](UserInput*) { OnDragHandler(); });
}

void TouchDragObject::OnPressHandler() {
  UISetter::SetActive(particle.Get(), true);
  const engine::Vector3 held{_originScale.x * touchScale, _originScale.y * touchScale, _originScale.z};
  if (_objectType == EObjectType::StickerBarBigItem) {
    // Ending the running tweens first keeps quick presses from stacking pulses on one scale. Two
    // yoyo loops of 0.1 s go out and back, so the pulse lasts 0.2 s.
    Tweens().KillTarget(transform(), true);
    engine::tween::Scale(transform(), held,
                         {.duration = 0.1f, .ease = Ease::Linear, .loops = 2, .loopType = engine::tween::LoopType::Yoyo});
  } else {
    transform()->SetLocalScale(held);
    RefreshColliderData();
  }
  if (callbackPress) callbackPress(this);
  PlayKeySound(pressSoundKey);
  PlayKeySound(particleSoundKey);
}

void TouchDragObject::OnReleaseHandler() {
  // Release runs before the callback, so a callback that turns input off, through Release(false)
  // or ComeBack, has the last word.
  Release(true);
  if (callbackRelease) callbackRelease(this);
  PlayKeySound(releaseSoundKey);
}

void TouchDragObject::OnDragHandler() {
  if (callbackDrag) callbackDrag(this);
}

void TouchDragObject::Release(bool enabled) {
  UISetter::SetActive(particle.Get(), false);
  StopKeySound(particleSoundKey);
  transform()->SetLocalScale(_originScale);
  SetEnabled(enabled);
}

void TouchDragObject::ComeBack(std::function<void()> callback) {
  PlayKeySound(combeckSoundKey);
  engine::tween::Scale(transform(), _originScale, {.duration = 0.2f, .ease = Ease::Linear});
  SetEnabled(false);
  engine::Ref<TouchDragObject> self(this);
  // The order stays as the drag left it until landing. The weak reference covers an object
  // destroyed in flight, in which case the callback is dropped too; otherwise it runs last and
  // finds input and order restored.
  UISetter::ObjectCurve(gameObject(), _startPos, 0.3f).OnComplete([self, callback = std::move(callback)] {
    TouchDragObject* me = self.Get();
    if (!me) return;
    me->SetEnabled(true);
    if (engine::SpriteRenderer* s = me->_sprite.Get()) s->SetSortingOrder(me->_order);
    else if (engine::SkeletonAnimation* k = me->_skeleton.Get()) UISetter::SetOrder(k, me->_order);
    if (callback) callback();
  });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
