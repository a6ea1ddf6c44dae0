// HandsGuide: the base of the animated tutorial hands.
//
// A guide is a component on a small object tree of the scene (the hand, its
// spots, an optional trail and circle). It starts its gesture by itself when its
// object is shown (with `playOnWake`) and stops when it is hidden; code starts
// and stops it through StartHandGuide / StopHandGuide. Each kind fills
// StartTween / StopTween: StartTween plays the gesture once (`loop` false) or
// starts the endless one; StopTween ends the endless one.
//
// Kinds tag the tweens they want stopped with `tweenId` (the component's
// instance number); untagged fades and moves that already started run to their
// end. Gestures run on routines hosted by the guide (stopped with it when it is
// hidden) and on tweens of the tween manager (their targets are the guide's own
// transforms and renderers, so a destroyed hand ends them quietly). The hand
// sound comes from an AudioSource the guide adds to its own object, outside the
// sound manager. Main thread only, on game time.
//
// A missing reference (`handle`, trail, point, spot) is logged once per guide
// and field, and the step that needs it is skipped.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween_handle.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuide : public engine::Component {
 public:
  bool playOnWake = true;
  bool loop = true;
  float loopInterval = 3.0f;
  float startDelay = 1.0f;
  engine::tween::AnimationCurve animationCurve;
  int tweenId = 0;

  // Logs "StartHandGuide" / "StopHandGuide"; the kinds add their start and stop.
  virtual void StartHandGuide();
  virtual void StopHandGuide();

  // The gesture: once (`loop` false) or without end. The kinds fill them.
  virtual void StartTween() {}
  virtual void StopTween() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The kinds' StartHandGuide: the base's log, a stop first when `stopFirst`,
  // then StartTween. StopGuide: the base's log, then StopTween.
  void StartGuide(bool stopFirst);
  void StopGuide();
  // Kills the tweens tagged `tweenId` and stops `routine` when it runs.
  void KillTagged(engine::RoutineHandle& routine);
  // Puts the hand at `spot`'s world position with `sprite` (the drags' reset).
  void ResetHand(engine::Transform* handle, engine::Transform* spot, const std::shared_ptr<engine::Sprite>& sprite);
  // Logs once per guide and `what` that a reference is missing; true when `ok`.
  bool Present(bool ok, const char* what);
  // The hand's picture: the first sprite renderer on `handle` or under it.
  engine::SpriteRenderer* HandRenderer(engine::Transform* handle);
  void ShowSprite(engine::SpriteRenderer* renderer, const std::shared_ptr<engine::Sprite>& sprite);
  // The alpha of `renderer` to `alpha` over `duration`, eased by animationCurve
  // when `eased`; a duration of 0 sets it at once. Untagged.
  void FadeTo(engine::SpriteRenderer* renderer, float alpha, float duration, bool eased);
  // A fade tween for a sequence (not started on its own).
  engine::tween::TweenHandle MakeFade(engine::SpriteRenderer* renderer, float alpha, float duration, bool eased);
  // Shows or hides the object of a point renderer.
  static void SetShown(engine::SpriteRenderer* renderer, bool shown);
  static void SetAlpha(engine::SpriteRenderer* renderer, float alpha);

  // The guide's own sound source, added at creation with `clip`, not playing.
  void MakeAudioSource(const std::shared_ptr<engine::AudioClip>& clip);
  void PlaySound();

  // Trail set-up shared by the circle and the drag kinds: keeps the trail's time
  // and multiplies its start width by the guide's local scale x.
  void KeepTrail(engine::TrailRenderer* trail, float& originTime, float& originStartWidth);
  // On: the kept time; off: -1 (drops every point at once).
  void SetTrail(engine::TrailRenderer* trail, bool on, float originTime);
  // Moves `handle` to the world position of `pivot` (the all-side and circle kinds).
  void FollowPivot(engine::Transform* handle, engine::Transform* pivot);

  // The kind behind a reference to its base, null once it is gone. (A kind's
  // field `handle` hides Object::handle(), so callbacks hold Ref<HandsGuide>.)
  template <class K>
  static K* Self(const engine::Ref<HandsGuide>& ref) {
    return static_cast<K*>(ref.Get());
  }

  engine::Ref<engine::AudioSource> _audioSource;

 private:
  std::set<std::string> warned_;
};

}  // namespace Pavix::Module::HandsGuide::Scripts
