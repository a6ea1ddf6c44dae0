/*
 * Plays the tap gesture either as an endless coroutine or as a single tween sequence, chosen by
 * `loop` at each start. Both run the same OpenHand, Tap and FadeOut steps, so a change to a step
 * alters both, while a change to the waits must be made in each.
 */
#include "module/guides/hands_guide_touch.h"

#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuideTouch::Awake() {
  HandsGuide::Awake();
  MakeAudioSource(audioClip);
}

void HandsGuideTouch::StartHandGuide() { StartGuide(false); }

void HandsGuideTouch::StopHandGuide() { StopGuide(); }

void HandsGuideTouch::StartTween() {
  // Nothing later hides the mark: FadeOut leaves it active at alpha 0, and the next Tap brings it
  // back through its alpha.
  if (Present(pointEffectSRr.Get() != nullptr, "pointEffectSRr")) SetShown(pointEffectSRr.Get(), false);
  if (loop) _cPlayAuto = StartCoroutine(CPlayAuto());
  else PlayTweenOnce();
}

void HandsGuideTouch::StopTween() {
  KillTagged(_cPlayAuto);
}

void HandsGuideTouch::OpenHand(SpriteRenderer* hand) {
  FadeTo(hand, 1.0f, 0.0f, true);
  ShowSprite(hand, basicSpr);
}

void HandsGuideTouch::Tap(SpriteRenderer* hand, bool withSound) {
  if (withSound) PlaySound();
  ShowSprite(hand, holdSpr);
  if (SpriteRenderer* mark = pointEffectSRr.Get()) {
    FadeTo(mark, 1.0f, 0.0f, true);
    SetShown(mark, true);
  }
}

void HandsGuideTouch::FadeOut(SpriteRenderer* hand) {
  FadeTo(hand, 0.0f, fadeInDuration, true);
  FadeTo(pointEffectSRr.Get(), 0.0f, fadeInDuration, true);
}

Routine HandsGuideTouch::CPlayAuto() {
  // Looked up once per start and kept as a Ref, which is asked again after every wait because the
  // hand may be gone by then.
  Ref<SpriteRenderer> hand(HandRenderer(handle.Get()));
  co_await WaitForSeconds(startDelay);
  for (;;) {
    OpenHand(hand.Get());
    co_await WaitForSeconds(spriteChangeDelay);
    Tap(hand.Get(), true);
    co_await WaitForSeconds(spriteChangeDelay * 0.5f);
    ShowSprite(hand.Get(), basicSpr);
    co_await WaitForSeconds(afterDelay);
    FadeOut(hand.Get());
    // FadeOut only starts the fade, so this wait has to cover it. With the defaults the steps take
    // 0.3 + 0.15 + 0.3 + 0.3 = 1.05 s, plus loopInterval.
    co_await WaitForSeconds(fadeInDuration + loopInterval);
  }
}

// With the defaults, counted from the end of startDelay, the tap comes at 0.3 s, the open hand at
// 0.45 s and the fade at 0.75 s.
void HandsGuideTouch::PlayTweenOnce() {
  Ref<HandsGuide> self(this);
  // Each step finds the hand again, so a hand destroyed meanwhile is skipped.
  auto step = [self](auto fn) {
    return [self, fn] {
      if (HandsGuideTouch* g = Self<HandsGuideTouch>(self)) fn(*g, g->HandRenderer(g->handle.Get()));
    };
  };
  tween::SequenceHandle seq = tween::Tweens().Sequence({.target = Ref<Object>(this)});
  seq.AppendInterval(startDelay)
      .AppendCallback(step([](HandsGuideTouch& g, SpriteRenderer* hand) { g.OpenHand(hand); }))
      .AppendInterval(spriteChangeDelay)
      .AppendCallback(step([](HandsGuideTouch& g, SpriteRenderer* hand) { g.Tap(hand, false); }))
      .AppendInterval(spriteChangeDelay * 0.5f)
      .AppendCallback(step([](HandsGuideTouch& g, SpriteRenderer* hand) { g.ShowSprite(hand, g.basicSpr); }))
      .AppendInterval(afterDelay)
      .AppendCallback(step([](HandsGuideTouch& g, SpriteRenderer* hand) { g.FadeOut(hand); }));
}

}  // namespace Pavix::Module::HandsGuide::Scripts
