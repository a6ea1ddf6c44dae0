/*
 * Runs the nail salon's tip stage as a chain in which the end of one wait, tween or narration
 * starts the next part, from the companion's visit to the hand, the bar and the check box. Once
 * the bar is in, the child's drags form a loop of their own: SelectSticker dresses one shared
 * proxy as the picked tip, OnRelease looks for a guide under it, and PutTip flies it onto the
 * nail. `_tipName` links the two ends, set at the pick and read at the landing. Init must come
 * first, as it fills the fingers and the proxy that the drags rely on.
 */
#include "game/salon/nail/nail_scene_stage_0.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Nail {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::PlayNarrationThen;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;
using Kind = GameData::EStickerType;
using engine::tween::Ease;

std::string Ani(const char* name) { return GameData::Instance()->aniPrefix + name; }

// Reads the colour and writes it back with a new alpha, so the tint stays. Null is ignored, which
// lets callers pass a Ref's Get() unchecked.
void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (!renderer) return;
  engine::Color c = renderer->color();
  c.a = alpha;
  renderer->SetColor(c);
}

}  // namespace

// The search order is kept, and Init hands each position on as the finger's index. Reordering the
// fingers under the hand would therefore change which one counts as the thumb and which guide
// digit leads to it. A null hand gives an empty list.
std::vector<engine::Ref<NailScene_Finger>> NailScene_Stage_0::FingersOf(engine::SpriteRenderer* hand) {
  std::vector<engine::Ref<NailScene_Finger>> fingers;
  if (!hand) return fingers;
  for (NailScene_Finger* f : hand->gameObject()->GetComponentsInChildren<NailScene_Finger>(true))
    fingers.emplace_back(f);
  return fingers;
}

void NailScene_Stage_0::DressHand(engine::SpriteRenderer* hand, const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  if (!hand) return;
  const std::string race = NailScene_Finger::RaceName();
  UISetter::SetSprite(hand, atlas, "nail_hand_0_" + race);
  // A child that is not found yields null here and is passed on to SetSprite as null.
  auto child = [&](const char* name) -> engine::SpriteRenderer* {
    engine::Transform* t = hand->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  UISetter::SetSprite(child("Hand_1"), atlas, "nail_hand_1_" + race);
  UISetter::SetSprite(child("Hand_Cuff"), atlas, "nail_hand_cuff_" + race);
}

// StartStep(0) stands last because the steps and the drags use the hand, fingers and proxy
// gathered before it. A missing hand is logged and leaves `_fingers` empty, so the loops over the
// fingers do nothing.
void NailScene_Stage_0::Init() {
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);

  engine::SpriteRenderer* shown = hand.Get();
  if (!shown) {
    engine::LogError("GAME: " + name() + " has no hand");
  } else {
    DressHand(shown, atlas);
    shown->transform()->SetLocalScale(kHandStartScale);
    shown->transform()->SetLocalPosition(kHandStartPosition);
  }
  _fingers = FingersOf(shown);
  for (size_t i = 0; i < _fingers.size(); ++i) _fingers[i]->Init(static_cast<int>(i));

  engine::Transform* item = transform()->Find("SelectItem");
  _selectItemMove = engine::Ref<TouchDragObject>(item ? item->gameObject()->GetComponent<TouchDragObject>() : nullptr);
  // Both refs point at the same object: one is what the child drags, the other is the renderer
  // that SelectSticker dresses with the tip's sprite.
  if (TouchDragObject* proxy = _selectItemMove.Get()) {
    ArmTool(proxy, kTouchScale);
    _selectItemMoveSprite = engine::Ref<engine::SpriteRenderer>(proxy->GetComponent<engine::SpriteRenderer>());
  } else {
    engine::LogError("GAME: " + name() + " has no tip proxy \"SelectItem\"");
  }
  StartStep(0);
}

// `_curretnStep` is set before the switch, so a step may start the next one from inside itself, as
// CompanionVisit does when there is no companion. Only the current step is compared: asking for 1
// twice in a row runs it once, but 1 after 2 would run again.
void NailScene_Stage_0::StartStep(int step) {
  if (step == _curretnStep) return;
  _curretnStep = step;
  switch (step) {
    case 0:
      DelayStep(1.0f, Bound([](MiniGameStage& s) { s.StartStep(1); }));
      return;
    case 1:
      CompanionVisit();
      return;
    case 2:
      HandIn();
      return;
    default:
      return;
  }
}

// The visit runs as slide in, talk, narration, `leave`, slide out, and each link starts only when
// the one before reports its end. Every way out leads to StartStep(2), which is what brings in the
// hand.
void NailScene_Stage_0::CompanionVisit() {
  PlayKeySound("eff_tuffaloo_appear");
  auto* companion = tuffaloo.Get();
  if (!companion) {
    engine::LogError("GAME: " + name() + " has no companion; the hand comes at once");
    StartStep(2);
    return;
  }
  // The slide in needs a start below the screen, so the companion is put there before ObjectIn
  // moves it to y 0.
  companion->transform()->SetLocalPosition({0.0f, kCompanionDownY, 0.0f});
  engine::SkeletonAnimation* spine = companion->spineTuffaloo.Get();
  UISetter::SetActive(spine, true);
  UISetter::SetAnimation(spine, Ani("idle"), false);
  // Built ahead so that the slide-in callback can carry a copy and give it to the narration. It
  // looks the companion up again, since time has passed by then; if the companion is gone, the
  // stage still goes on to step 2.
  auto leave = Bound([](MiniGameStage& s) {
    auto& stage = static_cast<NailScene_Stage_0&>(s);
    auto* c = stage.tuffaloo.Get();
    if (!c) {
      stage.StartStep(2);
      return;
    }
    UISetter::SetAnimation(c->spineTuffaloo.Get(), Ani("joy"), false);
    PlayKeySound("eff_tuffaloo_disappear");
    UISetter::ObjectOut(c->gameObject(), kCompanionDownY, true, kToolSlideSeconds, "")
        .OnComplete(stage.Bound([](MiniGameStage& st) { st.StartStep(2); }));
  });
  UISetter::ObjectIn(companion->gameObject(), 0.0f, true, kToolSlideSeconds, "")
      .OnComplete(Bound([leave](MiniGameStage& s) {
        auto& stage = static_cast<NailScene_Stage_0&>(s);
        if (auto* c = stage.tuffaloo.Get()) UISetter::SetAnimation(c->spineTuffaloo.Get(), Ani("talk_01"), true);
        PlayNarrationThen("narr_princess_30", leave);
      }));
}

// The order is a 0.2 s wait, the slide up, a 0.1 s pause with a 0.5 s scale, then sparkles and
// bar, and last the check box. Each callback casts the stage it is given and fetches the hand
// again instead of keeping a raw pointer across the waits.
void NailScene_Stage_0::HandIn() {
  PlayKeySound("nail_1_hand_appear");
  DelayStep(0.2f, Bound([](MiniGameStage& s) {
    auto& stage = static_cast<NailScene_Stage_0&>(s);
    engine::SpriteRenderer* shown = stage.hand.Get();
    if (!shown) return;
    UISetter::ObjectIn(shown->gameObject(), kHandUpY, true, kToolSlideSeconds, "")
        .OnComplete(stage.Bound([](MiniGameStage& st) {
          auto& me = static_cast<NailScene_Stage_0&>(st);
          engine::SpriteRenderer* h = me.hand.Get();
          if (!h) return;
          engine::tween::Scale(h->transform(), kHandScale,
                               {.duration = 0.5f, .ease = Ease::OutBack, .delay = 0.1f,
                                .onComplete = me.Bound([](MiniGameStage& x) {
                                  auto& stage0 = static_cast<NailScene_Stage_0&>(x);
                                  // The sparkles mark the fingers still without a tip: PutTip
                                  // turns off the one it drops on, and EndStage turns off the
                                  // rest.
                                  for (const auto& f : stage0._fingers) UISetter::SetActive(f->particle.Get(), true);
                                  stage0.StickerBarShow(0, stage0.Bound([](MiniGameStage& y) {
                                    auto& z = static_cast<NailScene_Stage_0&>(y);
                                    // The check box waits for the bar's callback, so the stage
                                    // cannot be ended before the tips are on offer. Its last
                                    // callback leads to EndStage.
                                    if (CheckBox* box = z.checkBox.Get())
                                      box->In(kCheckBoxY, {}, {}, {}, z.Bound([](MiniGameStage& w) {
                                                static_cast<NailScene_Stage_0&>(w).EndStage();
                                              }),
                                              kCheckBoxDelay);
                                    else
                                      engine::LogError("GAME: " + z.name() + " has no check box");
                                  }),
                                                        0.0f);
                                })});
        }));
  }));
}

void NailScene_Stage_0::StickerBarShow(int index, Action callback, float delay) {
  ShowOneBar(index, std::move(callback), delay);
}

void NailScene_Stage_0::EndStage() {
  for (const auto& f : _fingers) {
    if (engine::SpriteRenderer* guide = f->guide.Get()) {
      // A fade-in begun by SelectSticker may still be running; left alive, it would pull the alpha
      // up against this fade-out.
      engine::tween::Tweens().KillTarget(guide, false);
      engine::tween::Fade(guide, 0.0f, {.duration = 0.5f});
    }
    if (engine::SpriteRenderer* light = f->Light()) engine::tween::Fade(light, 1.0f, {.duration = 1.0f});
    UISetter::SetActive(f->particle.Get(), false);
  }
  // ClearStage waits until the bar has gone. Without a bar there is no callback to wait for, so it
  // is called directly and the stage still ends.
  StickerBarParent* bar = stickerBar.Get();
  if (!bar) {
    ClearStage();
    return;
  }
  bar->Hide(Bound([](MiniGameStage& s) { s.ClearStage(); }));
}

// --- Carrying a tip ---

void NailScene_Stage_0::SelectSticker(StickerBase* sticker) {
  // Runs before the null check, so the base class also learns of an empty pick; everything after
  // it needs a real sticker.
  PickSticker(sticker);
  if (!sticker) return;
  if (engine::Transform* look = sticker->transform()->childCount() > 0 ? sticker->transform()->GetChild(0) : nullptr)
    _selectOriginStickerScale = look->localScale();
  if (sticker->stickerType != Kind::NailTip) {
    // Only tips go on in this stage: anything else goes back to the bar at once.
    engine::LogWarning("GAME: " + name() + " takes only tips; the sticker goes back");
    sticker->gameObject()->SetActive(true);
    _isGrap = false;
    BackToIdle();
    return;
  }
  // The whole sprite name is kept here; its prefix is cut off only when the tip lands.
  _tipName = StickerSpriteName(sticker);
  TouchDragObject* proxy = _selectItemMove.Get();
  DressFromAtlas(_selectItemMoveSprite.Get(), sticker);
  if (proxy) {
    proxy->transform()->SetLocalScale(kProxyScale);
    CarryProxy(proxy, true);
  }
  // A guide that is already active is skipped. PutTip hides a guide by alpha and leaves its object
  // active, so a finger that wears a tip does not show its guide again on the next pick.
  for (const auto& f : _fingers) {
    engine::SpriteRenderer* guide = f->guide.Get();
    if (!guide || guide->gameObject()->activeSelf()) continue;
    guide->gameObject()->SetActive(true);
    // Only a guide at full alpha is taken to 0 and faded in; one with any other alpha is switched
    // on as it is.
    if (guide->color().a == 1.0f) {
      SetAlpha(guide, 0.0f);
      engine::tween::Fade(guide, 1.0f, {.duration = 0.5f});
    }
  }
}

// Reads the single character after "Guide_". "Guide_3" has 7 characters, so the digit '3' at
// position 6 gives `_fingers[3]`. "Guide_" alone is too short, and "Guide_7" on a hand of five
// fingers is out of range; both give null. A second digit would not be read.
NailScene_Finger* NailScene_Stage_0::FingerOfGuide(const std::string& guideName) const {
  constexpr size_t kDigitAt = 6;
  if (guideName.size() <= kDigitAt) return nullptr;
  const char digit = guideName[kDigitAt];
  if (digit < '0' || digit > '9') return nullptr;
  const size_t i = static_cast<size_t>(digit - '0');
  return i < _fingers.size() ? _fingers[i].Get() : nullptr;
}

void NailScene_Stage_0::OnRelease(TouchDragObject* input) {
  DropProxy(input);
  engine::Collider2D* hit = NearestByPrefix(input, "Guide");
  NailScene_Finger* finger = hit ? FingerOfGuide(hit->name()) : nullptr;
  if (hit && !finger) engine::LogWarning("GAME: the guide \"" + hit->name() + "\" names no finger; the tip goes back");
  if (!finger) {
    ComebackSticker(input);
    return;
  }
  PutTip(input, finger);
}

void NailScene_Stage_0::PutTip(TouchDragObject* proxy, NailScene_Finger* finger) {
  if (engine::SpriteRenderer* guide = finger->guide.Get()) {
    // A tip dropped within the 0.5 s fade-in would otherwise see its guide rise again after the
    // alpha is set to 0.
    engine::tween::Tweens().KillTarget(guide, false);
    SetAlpha(guide, 0.0f);
  }
  UISetter::SetActive(finger->particle.Get(), false);
  engine::SpriteRenderer* nail = finger->nailRoot.Get();
  // With nothing to fly or nowhere to land, the pick still has to be closed, so the bar sticker is
  // brought back at once.
  if (!proxy || !nail) {
    RegenSticker(proxy);
    return;
  }
  engine::Transform* t = proxy->transform();
  engine::Transform* target = nail->transform();
  // The target is the nail's world scale, since the proxy is a child of the stage and not of the
  // nail. The scale, turn and jump all last `kFlightSeconds`, so the tip arrives fitted; the
  // landing hangs on the jump alone.
  engine::tween::Scale(t, target->lossyScale(),
                       {.duration = kFlightSeconds,
                        .ease = Ease::InBack,
                        .fromValue = engine::Vector3{kFlightStartScale, kFlightStartScale, kFlightStartScale}});
  engine::tween::Rotate(t, target->eulerAngles(), {.duration = kFlightSeconds, .ease = Ease::Linear});
  // Held as Refs and looked up again on landing, as the flight outlives this call.
  const engine::Ref<TouchDragObject> carried(proxy);
  const engine::Ref<NailScene_Finger> onto(finger);
  engine::tween::Jump(t, target->position(), 1.0f, 1,
                      {.duration = kFlightSeconds, .ease = Ease::Linear,
                       .onComplete = Bound([carried, onto](MiniGameStage& s) {
                         auto& stage = static_cast<NailScene_Stage_0&>(s);
                         NailScene_Finger* f = onto.Get();
                         TouchDragObject* p = carried.Get();
                         PlayKeySound("nail_1_stick");
                         if (f && f->nailRoot) stage.PlayEffect(kTipEffect, f->nailRoot->transform()->position());
                         if (p) {
                           // The proxy is used for every tip, and SelectSticker resets only its
                           // scale. The nail's rotation from the flight has to be cleared here.
                           stage.ParkProxy(p);
                           p->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
                           p->transform()->SetRotation(engine::Quaternion::Identity());
                         }
                         if (f) {
                           // "nail_tip_07" has 11 characters, so cutting 9 leaves "07" for SetTip.
                           // A name of 9 characters or fewer gives an empty type.
                           f->SetTip(stage._tipName.size() > kStyleCut ? stage._tipName.substr(kStyleCut) : "");
                           engine::SpriteRenderer* guide = f->guide.Get();
                           if (auto* box = guide ? guide->gameObject()->GetComponent<engine::BoxCollider2D>() : nullptr) {
                             box->SetSize(f->_isThumb ? kThumbTipBox : kTipBox);
                             box->SetOffset(kTipBoxOffset);
                           }
                         }
                         // Outside the checks on purpose of order: it comes after the proxy is
                         // parked, and runs even when the finger or proxy has gone.
                         stage.RegenSticker(p);
                       })});
}

void NailScene_Stage_0::RegenSticker(TouchDragObject* sticker) { ReturnAfterHit(sticker); }

// The proxy shrinks towards the scale of the picked sticker's picture, remembered in
// SelectSticker, so it matches the bar when it gets there.
void NailScene_Stage_0::DuringComeback(TouchDragObject* proxy, float seconds) {
  ShrinkBack(proxy, _selectOriginStickerScale, seconds);
}

}  // namespace Game::Quilvara::Scripts::Nail
