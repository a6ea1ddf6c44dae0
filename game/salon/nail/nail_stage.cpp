/*
 * Carries an accessory or tip from the bar to the hand: a pick, a drop guide that shows, a proxy
 * that flies onto the nail and is then reset for the next pick. The finger lookups read
 * `_fingers`, so they return null until FindFingers has filled it from `hand`. A guide's alpha
 * doubles as state: RevealGuide fades in a guide at 1, and ClearGuide's 0 keeps it transparent
 * from then on.
 */
#include "game/salon/nail/nail_stage.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/salon/nail/nail_scene_stage_0.h"

namespace Game::Quilvara::Scripts::Nail {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using engine::tween::Ease;

}  // namespace

bool NailStage::EnterStep(int step) {
  // Only a repeat is refused; a jump back to an earlier step is accepted.
  if (step == _curretnStep) return false;
  _curretnStep = step;
  return true;
}

void NailStage::InitCompanion() {
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
}

void NailStage::FindFingers() {
  if (!hand) engine::LogError("GAME: " + name() + " has no hand");
  _fingers = NailScene_Stage_0::FingersOf(hand.Get());
}

engine::GameObject* NailStage::ChildAt(engine::GameObject* parent, const char* path) {
  engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

MiniGame::MiniGameStage::TouchDragObject* NailStage::ArmProxyChild(const char* path) {
  engine::GameObject* go = ChildAt(gameObject(), path);
  auto* proxy = go ? go->GetComponent<TouchDragObject>() : nullptr;
  if (!proxy) {
    engine::LogError("GAME: " + name() + " has no proxy \"" + path + "\"");
    return nullptr;
  }
  ArmTool(proxy, kTouchScale);
  return proxy;
}

void NailStage::BeginPick(StickerBase* sticker) {
  PickSticker(sticker);
  if (!sticker) return;
  engine::Transform* t = sticker->transform();
  // The picture is the sticker's first child; without a child the scale from the earlier pick
  // stays.
  if (t->childCount() > 0) _selectOriginStickerScale = t->GetChild(0)->localScale();
}

void NailStage::RefusePick(StickerBase* sticker) {
  engine::LogWarning("GAME: " + name() + " does not take this sticker kind; it goes back");
  if (sticker) sticker->gameObject()->SetActive(true);
  _isGrap = false;
  BackToIdle();
}

void NailStage::ParkFlat(TouchDragObject* proxy) const {
  if (!proxy) return;
  ParkProxy(proxy);
  // FlyOntoNail leaves the nail's size and turn on the proxy, and the next pick would start with
  // them.
  proxy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  proxy->transform()->SetRotation(engine::Quaternion::Identity());
}

void NailStage::FlyOntoNail(TouchDragObject* proxy, NailScene_Finger* finger, float nailScaleTimes, Action landed) {
  engine::SpriteRenderer* nail = finger ? finger->nailRoot.Get() : nullptr;
  if (!proxy || !nail) {
    // With nothing to fly, `landed` still runs, at once, so the caller's sequence goes on.
    if (landed) landed();
    return;
  }
  engine::Transform* t = proxy->transform();
  engine::Transform* onto = nail->transform();
  // A nail at world scale 0.16 with `nailScaleTimes` 4 sets 0.64.
  t->SetLocalScale(onto->lossyScale() * nailScaleTimes);
  engine::tween::Rotate(t, onto->eulerAngles(), {.duration = kFlightSeconds, .ease = Ease::Linear});
  // Only the jump carries `landed`, so it runs once; the turn takes the same time.
  engine::tween::Jump(t, onto->position(), kFlightPower, 1,
                      {.duration = kFlightSeconds, .ease = Ease::Linear, .onComplete = std::move(landed)});
}

NailScene_Finger* NailStage::FingerAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_fingers.size())) return nullptr;
  return _fingers[static_cast<size_t>(index)].Get();
}

// Reads one character: "RingGuide_2" with `digitAt` 10 gives finger 2.
NailScene_Finger* NailStage::FingerByName(const std::string& objectName, size_t digitAt) const {
  if (objectName.size() <= digitAt) return nullptr;
  const char digit = objectName[digitAt];
  if (digit < '0' || digit > '9') return nullptr;
  return FingerAt(digit - '0');
}

void NailStage::SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (!renderer) return;
  engine::Color c = renderer->color();
  c.a = alpha;
  renderer->SetColor(c);
}

void NailStage::RevealGuide(engine::SpriteRenderer* guide) {
  // An active guide is left alone, so a second pick does not restart its fade.
  if (!guide || guide->gameObject()->activeSelf()) return;
  guide->gameObject()->SetActive(true);
  if (guide->color().a != 1.0f) return;
  SetAlpha(guide, 0.0f);
  engine::tween::Fade(guide, 1.0f, {.duration = kGuideFadeSeconds});
}

void NailStage::ClearGuide(engine::SpriteRenderer* guide) {
  if (!guide) return;
  // Killed first, since a fade still running would raise the alpha again. The object stays active.
  engine::tween::Tweens().KillTarget(guide, false);
  SetAlpha(guide, 0.0f);
}

}  // namespace Game::Quilvara::Scripts::Nail
