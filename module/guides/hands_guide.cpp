/*
 * Shared behaviour for guides that move a hand: starting and stopping with the component, plus
 * helpers for the hand's sprite, fades, sound and trail. Enabling, disabling, StartGuide and
 * StopGuide all lead to StartTween or StopTween. Awake sets the id that KillTagged later kills by.
 * Helpers given a missing object skip their step.
 */
#include "module/guides/hands_guide.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuide::StartHandGuide() { Log("StartHandGuide"); }

void HandsGuide::StopHandGuide() { Log("StopHandGuide"); }

void HandsGuide::Awake() { tweenId = GetInstanceID(); }

void HandsGuide::OnEnable() {
  if (playOnWake) StartTween();
}

void HandsGuide::OnDisable() { StopTween(); }

void HandsGuide::StartGuide(bool stopFirst) {
  // The qualified name runs this class's version, which just logs, even where a subclass overrides
  // it.
  HandsGuide::StartHandGuide();
  if (stopFirst) StopTween();
  StartTween();
}

void HandsGuide::StopGuide() {
  HandsGuide::StopHandGuide();
  StopTween();
}

// Ends the coroutine along with the tweens, since one left running could go on to start new tweens
// after the kill.
void HandsGuide::KillTagged(RoutineHandle& routine) {
  tween::Tweens().Kill(tweenId);
  if (routine) StopCoroutine(routine);
}

// Without a spot the hand stays where it is but still gets its sprite; without a handle nothing
// changes.
void HandsGuide::ResetHand(Transform* handle, Transform* spot, const std::shared_ptr<Sprite>& sprite) {
  if (!Present(handle != nullptr, "handle")) return;
  if (Present(spot != nullptr, "startSpot")) handle->SetPosition(spot->position());
  ShowSprite(HandRenderer(handle), sprite);
}

bool HandsGuide::Present(bool ok, const char* what) {
  // insert().second is true the first time a name is added, so a looping guide warns once per
  // missing item.
  if (!ok && warned_.insert(what).second)
    LogWarning(std::string("HANDSGUIDE: ") + TypeName() + " on \"" + name() + "\" has no " + what + "; that step is skipped");
  return ok;
}

SpriteRenderer* HandsGuide::HandRenderer(Transform* handle) {
  if (!Present(handle != nullptr, "handle")) return nullptr;
  // The renderer's object may have been switched off by SetShown, so the search has to include
  // inactive children.
  SpriteRenderer* r = handle->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  Present(r != nullptr, "hand sprite renderer");
  return r;
}

void HandsGuide::ShowSprite(SpriteRenderer* renderer, const std::shared_ptr<Sprite>& sprite) {
  if (renderer) renderer->SetSprite(sprite);
}

void HandsGuide::SetAlpha(SpriteRenderer* renderer, float alpha) {
  if (!renderer) return;
  Color c = renderer->color();
  c.a = alpha;
  renderer->SetColor(c);
}

void HandsGuide::SetShown(SpriteRenderer* renderer, bool shown) {
  if (renderer) renderer->gameObject()->SetActive(shown);
}

// With `eased` false neither curve nor ease is set, leaving the tween's defaults. A null renderer
// gives an empty handle.
tween::TweenHandle HandsGuide::MakeFade(SpriteRenderer* renderer, float alpha, float duration, bool eased) {
  if (!renderer) return {};
  tween::TweenDef def{.duration = duration};
  // An empty curve would hold the fade at its start; it eases linearly instead.
  if (eased && !animationCurve.empty()) def.curve = animationCurve;
  else if (eased) def.ease = tween::Ease::Linear;
  return tween::Fade(renderer, alpha, def);
}

// Drops the tween handle; a caller that needs it, say to build a sequence, uses MakeFade.
void HandsGuide::FadeTo(SpriteRenderer* renderer, float alpha, float duration, bool eased) {
  if (!renderer) return;
  if (duration <= 0.0f) {
    SetAlpha(renderer, alpha);  // a zero-length fade takes effect at once
    return;
  }
  MakeFade(renderer, alpha, duration, eased);
}

void HandsGuide::MakeAudioSource(const std::shared_ptr<AudioClip>& clip) {
  AudioSource* source = gameObject()->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetPlayOnAwake(false);
  _audioSource = Ref<AudioSource>(source);
}

void HandsGuide::PlaySound() {
  // A guide without a source or clip stays silent, with no warning.
  if (AudioSource* s = _audioSource.Get(); s && s->clip()) s->Play();
}

void HandsGuide::KeepTrail(TrailRenderer* trail, float& originTime, float& originStartWidth) {
  if (!Present(trail != nullptr, "trailRenderer")) return;
  originTime = trail->time();
  // Width 0.4 at scale 0.5 is stored and written back as 0.2. A second call would scale that again
  // to 0.1, so call this once per trail.
  originStartWidth = trail->startWidth() * transform()->localScale().x;
  trail->SetStartWidth(originStartWidth);
}

void HandsGuide::SetTrail(TrailRenderer* trail, bool on, float originTime) {
  if (!Present(trail != nullptr, "trailRenderer")) return;
  // Switching on restores the time KeepTrail saved, so KeepTrail has to run first; off is written
  // as -1.
  trail->SetTime(on ? originTime : -1.0f);
}

// Copies the position once, so following a moving pivot takes repeated calls.
void HandsGuide::FollowPivot(Transform* handle, Transform* pivot) {
  if (Present(handle != nullptr, "handle") && Present(pivot != nullptr, "pivot")) handle->SetPosition(pivot->position());
}

}  // namespace Pavix::Module::HandsGuide::Scripts
