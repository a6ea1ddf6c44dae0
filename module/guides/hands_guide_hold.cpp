/*
 * Shows a press that is held while points appear one after another. The endless gesture is a
 * routine that opens each cycle by undoing what the last one left: the faded hand, the pressing
 * sprite and the shown points. The single gesture runs the same OpenHand and Press from a sequence
 * and leaves its last picture standing. Both ask Points for the renderers that take part.
 */
#include "module/guides/hands_guide_hold.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuideHold::Awake() {
  HandsGuide::Awake();
  MakeAudioSource(audioClip);
}

void HandsGuideHold::Start() { HidePoints(); }

void HandsGuideHold::StartHandGuide() { StartGuide(false); }

void HandsGuideHold::StopHandGuide() { StopGuide(); }

void HandsGuideHold::StartTween() {
  if (loop) _cPlayAuto = StartCoroutine(CPlayAuto());
  else PlayTweenOnce();
}

void HandsGuideHold::StopTween() {
  KillTagged(_cPlayAuto);
}

// Entries without a renderer are skipped before counting, so a list of four whose first is empty
// still gives three. The result holds plain pointers and must not be kept across a wait.
std::vector<SpriteRenderer*> HandsGuideHold::Points() {
  std::vector<SpriteRenderer*> out;
  for (const Ref<SpriteRenderer>& p : pointEffectSRrs) {
    if (out.size() == kPoints) break;
    if (SpriteRenderer* r = p.Get()) out.push_back(r);
  }
  // The endless gesture asks several times a cycle, so the flag keeps the log to one warning.
  if (out.size() < kPoints && !warnedFewPoints_) {
    warnedFewPoints_ = true;
    LogWarning("HANDSGUIDE: HandsGuideHold on \"" + name() + "\" has " + std::to_string(out.size()) +
               " of its 3 points; it spreads those it has");
  }
  return out;
}

// Goes through the whole list, so points beyond the first three stay hidden as well.
void HandsGuideHold::HidePoints() {
  for (const Ref<SpriteRenderer>& p : pointEffectSRrs) SetShown(p.Get(), false);
}

void HandsGuideHold::OpenHand(SpriteRenderer* hand) {
  FadeTo(hand, 1.0f, 0.0f, true);
  ShowSprite(hand, basicSpr);
  HidePoints();
}

void HandsGuideHold::Press(SpriteRenderer* hand) {
  PlaySound();
  ShowSprite(hand, holdSpr);
  // The last cycle faded the points to 0; setting the alpha while they are hidden lets each one
  // appear at full strength when shown.
  for (SpriteRenderer* p : Points()) FadeTo(p, 0.7f, 0.0f, true);
}

Routine HandsGuideHold::CPlayAuto() {
  SpriteRenderer* found = HandRenderer(handle.Get());
  // A reference rather than the pointer, since the renderer may be destroyed while the routine
  // waits.
  Ref<SpriteRenderer> hand(found);
  for (;;) {
    OpenHand(hand.Get());
    co_await WaitForSeconds(startDelay);
    Press(hand.Get());
    co_await WaitForSeconds(pointSpriteChangeInterval);
    // Taken once, so the count and order stay fixed while the loop waits between points.
    std::vector<Ref<SpriteRenderer>> points;
    for (SpriteRenderer* p : Points()) points.emplace_back(p);
    for (size_t i = 0; i < points.size(); ++i) {
      SetShown(points[i].Get(), true);
      co_await WaitForSeconds(i + 1 < points.size() ? pointSpriteChangeInterval : afterDelay);
    }
    // The loop above holds the press after its last point; with no points that wait has to be made
    // here.
    if (points.empty()) co_await WaitForSeconds(afterDelay);
    FadeTo(hand.Get(), 0.0f, fadeInDuration, true);
    for (SpriteRenderer* p : Points()) FadeTo(p, 0.0f, fadeInDuration, true);
    // Covers the fade as well as the rest, so the next cycle does not reset the alpha in mid-fade.
    co_await WaitForSeconds(fadeInDuration + loopInterval);
  }
}

void HandsGuideHold::PlayTweenOnce() {
  Ref<HandsGuide> self(this);
  tween::SequenceHandle seq = tween::Tweens().Sequence({.target = Ref<Object>(this)});
  seq.AppendInterval(startDelay).AppendCallback([self] {
    if (HandsGuideHold* g = Self<HandsGuideHold>(self)) {
      SpriteRenderer* hand = g->HandRenderer(g->handle.Get());
      g->OpenHand(hand);
      g->Press(hand);
    }
  });
  // Three slots are laid whatever the list holds, at 1.1, 1.2 and 1.3 s with the defaults; a slot
  // without a point passes unseen.
  for (int i = 0; i < kPoints; ++i) {
    seq.AppendInterval(pointSpriteChangeInterval).AppendCallback([self, i] {
      HandsGuideHold* g = Self<HandsGuideHold>(self);
      if (!g) return;
      std::vector<SpriteRenderer*> points = g->Points();
      if (i < static_cast<int>(points.size())) SetShown(points[i], true);
    });
  }
}

}  // namespace Pavix::Module::HandsGuide::Scripts
