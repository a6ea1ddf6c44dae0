/*
 * Runs the stage in which hand stickers, bracelets and rings are dragged from the bar onto the
 * hand, followed by a closing camera-like pan. Init collects the scene objects and enters step 0,
 * which moves the hand into place and then opens free play with the bar and the check box. A pick
 * dresses the one shared proxy, and its release either puts the item on the hand or sends the
 * proxy back to the bar. Placing is finished in tween callbacks, so the picked name and the
 * sticker count must hold until those run. The check box callback hides the bar, plays the pan and
 * ends the stage with its hearts.
 */
#include "game/salon/nail/nail_scene_stage_2.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Nail {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;
using Kind = GameData::EStickerType;
using engine::tween::Ease;

constexpr float kStickerTilt = -20.0f;
// Starting scales of the landing tweens: a placed item begins this much larger and shrinks to 1.
constexpr float kSettleFrom = 1.2f;
constexpr float kBraceletSettleFrom = 1.3f;
// A bracelet that misses its guide shrinks to this scale on the way back; the other misses pass 1.
constexpr float kBraceletMissScale = 0.5f;
constexpr engine::Vector3 kStickerEffectScale{2.0f, 2.0f, 2.0f};
constexpr engine::Vector3 kRingEffectScale{0.5f, 0.5f, 0.5f};
// The ending: the zoom onto the hand, the two pans, the zoom out.
constexpr float kZoomInScale = 1.9f;
constexpr float kZoomInY = -1.0f;
constexpr float kZoomInSeconds = 1.0f;
// A local place for the hand itself, whereas the two pans and kZoomOutAt are local places for the
// zoom root.
constexpr engine::Vector3 kHandAtPan{-0.73f, -1.33f, 0.0f};
constexpr engine::Vector3 kPanFirst{-1.0f, -4.29f, 0.0f};
constexpr engine::Vector3 kPanSecond{-3.35f, -1.75f, 0.0f};
// Counted from the end of the second pan: 0.5 s of waiting, 0.5 s of zooming out and 0.2 s before
// the clear, so about 1.2 s in all.
constexpr float kZoomOutDelay = 0.5f;
constexpr float kZoomOutScale = 1.25f;
constexpr engine::Vector3 kZoomOutAt{0.0f, -1.2f, 0.0f};
constexpr float kZoomOutSeconds = 0.5f;
constexpr float kClearDelay = 0.2f;

// Gives null when no object stands at the path, which lets Init store all the results first and
// report the gaps afterwards.
template <class T>
T* ComponentAt(engine::GameObject* parent, const char* path) {
  engine::GameObject* go = NailStage::ChildAt(parent, path);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// Indices 0 to 2 are the free items and from 3 on the paid ones, whose numbering starts again at
// 0: 2 gives "free_2", 3 gives "pay_0", 5 gives "pay_2". There is no upper bound check, so a
// sprite of that name has to exist in the atlas.
std::string NailScene_Stage_2::GetStickerSuffix(int idx) {
  return idx < 3 ? "free_" + std::to_string(idx) : "pay_" + std::to_string(idx - 3);
}

// --- Start ---

void NailScene_Stage_2::Init() {
  InitCompanion();
  _selectItemMove = engine::Ref<TouchDragObject>(ArmProxyChild("SelectItem"));
  if (TouchDragObject* proxy = _selectItemMove.Get())
    _selectItemMoveSprite = engine::Ref<engine::SpriteRenderer>(proxy->GetComponent<engine::SpriteRenderer>());
  FindFingers();
  engine::GameObject* h = hand ? hand->gameObject() : nullptr;
  _braceletGuide = engine::Ref<engine::SpriteRenderer>(ComponentAt<engine::SpriteRenderer>(h, "BraceletGuide"));
  _bracelet = engine::Ref<engine::SpriteRenderer>(ComponentAt<engine::SpriteRenderer>(h, "Bracelet"));
  _braceletBig = engine::Ref<engine::SpriteRenderer>(ComponentAt<engine::SpriteRenderer>(h, "BraceletBig"));
  _stickerRoot = engine::Ref<engine::GameObject>(ChildAt(h, "Stickers"));
  _stickerCollider = engine::Ref<engine::Collider2D>(ComponentAt<engine::Collider2D>(h, "Stickers/StickerMask"));
  // Missing objects are only logged and the stage goes on, so later code has to test these refs
  // before using them.
  if (!_braceletGuide || !_bracelet || !_braceletBig)
    engine::LogError("GAME: " + name() + " finds no \"BraceletGuide\", \"Bracelet\" or \"BraceletBig\" on the hand");
  if (!_stickerRoot || !_stickerCollider)
    engine::LogError("GAME: " + name() + " finds no sticker area \"Stickers/StickerMask\" on the hand");
  // Must stay last: the step leads to FreePlay, whose callbacks use the fingers and the refs
  // gathered above.
  StartStep(0);
}

// Only step 0 has work here; any other step, or one that EnterStep turns down, ends at once.
// Without a hand the movement is skipped and free play starts directly.
void NailScene_Stage_2::StartStep(int step) {
  if (!EnterStep(step) || step != 0) return;
  PlayKeySound("nail_2_hand_move");
  engine::SpriteRenderer* shown = hand.Get();
  if (!shown) {
    engine::LogError("GAME: " + name() + " has no hand");
    FreePlay();
    return;
  }
  engine::Transform* t = shown->transform();
  engine::tween::Scale(t, kHandScale, {.duration = kHandSeconds});
  engine::tween::LocalRotate(t, {0.0f, 0.0f, kHandTurn}, {.duration = kHandSeconds});
  // The three tweens run side by side for the same time, and only this one carries a completion,
  // so FreePlay starts once.
  engine::tween::LocalMove(t, kHandPosition, {.duration = kHandSeconds, .onComplete = Bound([](MiniGameStage& s) {
                                                 static_cast<NailScene_Stage_2&>(s).FreePlay();
                                               })});
}

// Called when the bar starts to change category and again at the ending, so no guide of the last
// pick stays on the hand.
void NailScene_Stage_2::HideGuides() {
  for (const auto& f : _fingers) UISetter::SetActive(f->ringGuide.Get(), false);
  UISetter::SetActive(_braceletGuide.Get(), false);
}

void NailScene_Stage_2::FreePlay() {
  StickerBarParent* bar = stickerBar.Get();
  if (!bar) {
    engine::LogError("GAME: " + name() + " has no sticker bar to show");
    return;
  }
  // The bar's callbacks are set before Show, so they are in place by the time the bar can be used.
  bar->changeStartCallback = Bound([](MiniGameStage& s) { static_cast<NailScene_Stage_2&>(s).HideGuides(); });
  // Replaces whatever end callback the bar holds with one that does nothing.
  bar->changeEndCallback = [] {};
  PlayKeySound("narr_princess_31");
  bar->Show(Bound([](MiniGameStage& s) {
    CheckBox* box = s.checkBox.Get();
    if (!box) {
      engine::LogError("GAME: " + s.name() + " has no check box");
      return;
    }
    // The bar is looked up again when this callback runs instead of being captured. The pan waits
    // for the bar to hide, or starts at once if the bar is gone.
    box->In(kCheckBoxY, {}, {}, {}, s.Bound([](MiniGameStage& st) {
              StickerBarParent* b = st.stickerBar.Get();
              auto pan = st.Bound([](MiniGameStage& x) { static_cast<NailScene_Stage_2&>(x).EndingPan(); });
              if (b)
                b->Hide(pan);
              else
                pan();
            }),
            kCheckBoxDelay);
  }));
}

void NailScene_Stage_2::EndingPan() {
  PlayKeySound("nail_3_particle");
  PlayEffect(kEndingEffect);
  HideGuides();
  engine::GameObject* root = zoomRoot.Get();
  engine::SpriteRenderer* shown = hand.Get();
  // Without these objects there is nothing to pan, but the stage still has to end, so it goes
  // straight to ClearStage.
  if (!root || !shown) {
    engine::LogError("GAME: " + name() + " has no zoom root or hand; the ending pan is skipped");
    ClearStage();
    return;
  }
  engine::Transform* zoom = root->transform();
  engine::tween::Scale(zoom, kZoomInScale, {.duration = kZoomInSeconds});
  engine::tween::LocalMoveY(zoom, kZoomInY, {.duration = kZoomInSeconds});
  // The steps are built in reverse order because each one captures its successor: pan needs
  // zoomOut to exist already. Each callback fetches the zoom root again and breaks off the chain
  // if it is gone.
  auto zoomOut = Bound([](MiniGameStage& s) {
    auto& stage = static_cast<NailScene_Stage_2&>(s);
    engine::GameObject* r = stage.zoomRoot.Get();
    if (!r) return;
    engine::tween::Scale(r->transform(), kZoomOutScale, {.duration = kZoomOutSeconds, .delay = kZoomOutDelay});
    // Shares delay and duration with the scale tween above, so its completion marks the end of
    // both.
    engine::tween::LocalMove(r->transform(), kZoomOutAt,
                             {.duration = kZoomOutSeconds, .delay = kZoomOutDelay,
                              .onComplete = stage.Bound([](MiniGameStage& st) {
                                st.DelayStep(kClearDelay, st.Bound([](MiniGameStage& last) { last.ClearStage(); }));
                              })});
  });
  auto pan = Bound([zoomOut](MiniGameStage& s) {
    auto& stage = static_cast<NailScene_Stage_2&>(s);
    engine::GameObject* r = stage.zoomRoot.Get();
    if (!r) return;
    PlayKeySound("nail_3_tuffaloo_end");
    // The pans are given a speed, not a duration, so their time follows the distance. From
    // kPanFirst to kPanSecond the root travels 2.35 across and 2.54 up, about 3.46 units, which
    // takes 3.46 / kPanSpeed seconds.
    engine::tween::LocalMove(r->transform(), kPanFirst,
                             {.ease = Ease::Linear, .speed = kPanSpeed, .onComplete = stage.Bound([zoomOut](MiniGameStage& st) {
                                engine::GameObject* again = static_cast<NailScene_Stage_2&>(st).zoomRoot.Get();
                                if (!again) return;
                                engine::tween::LocalMove(again->transform(), kPanSecond,
                                                         {.ease = Ease::Linear, .speed = kPanSpeed, .onComplete = zoomOut});
                              })});
  });
  // Lasts as long as the zoom in, so pan takes over the root's position only when the vertical
  // move above has run its time.
  engine::tween::LocalMove(shown->transform(), kHandAtPan, {.duration = kZoomInSeconds, .onComplete = pan});
}

void NailScene_Stage_2::ClearStage() { EndContentShort("Nail_Ending", Hearts()); }

// --- Picking ---

void NailScene_Stage_2::SelectSticker(StickerBase* sticker) {
  BeginPick(sticker);
  if (!sticker) return;
  TouchDragObject* proxy = _selectItemMove.Get();
  engine::SpriteRenderer* look = _selectItemMoveSprite.Get();
  engine::Transform* t = proxy ? proxy->transform() : nullptr;
  // Kept in a member because PutHandSticker's callback needs the name again after the release,
  // when it dresses the placed copy.
  _stickerName = StickerSpriteName(sticker);
  switch (sticker->stickerType) {
    case Kind::NailHandSticker:
      UISetter::SetSprite(look, atlas, _stickerName);
      if (t) t->SetLocalScale({1.0f, 1.0f, 1.0f});
      break;
    case Kind::NailBracelet:
      // The bracelet's look is built from the bar index, not from _stickerName; index 4 gives
      // "nail_bracelet_pay_1". PutBracelet builds the same name for the worn one.
      UISetter::SetSprite(look, atlas, "nail_bracelet_" + GetStickerSuffix(sticker->index));
      if (t) {
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Carried at the hand's own turn, so it already lies the way it will be worn.
        if (hand) t->SetRotation(hand->transform()->rotation());
      }
      RevealGuide(_braceletGuide.Get());
      break;
    case Kind::NailRing:
      UISetter::SetSprite(look, atlas, _stickerName);
      if (t) {
        t->SetLocalScale({kRingCarryScale, kRingCarryScale, kRingCarryScale});
        // The proxy is shared by all three kinds, so a ring sets its own upright rotation as well
        // as its scale.
        t->SetRotation(engine::Quaternion::Identity());
      }
      for (const auto& f : _fingers) RevealGuide(f->ringGuide.Get());
      break;
    default:
      // An unknown kind is refused and returns before CarryProxy, so the proxy is not brought out
      // for it.
      RefusePick(sticker);
      return;
  }
  CarryProxy(proxy, true);
}

// --- Releasing ---

void NailScene_Stage_2::OnRelease(TouchDragObject* input) {
  DropProxy(input);
  // The proxy does not tell what it carries; the kind and the index come from the bar sticker that
  // was picked.
  const Hair_Shape_Sticker* picked = _selectOriginSticker.Get();
  if (!picked || !input) {
    ComebackSticker(input, 1.0f);
    return;
  }
  const engine::Vector3 at = input->transform()->position();
  switch (picked->stickerType) {
    case Kind::NailHandSticker:
      // Tests the proxy's own position as a single point, so a sticker that merely overlaps the
      // area with its edge counts as a miss.
      if (const engine::Collider2D* area = _stickerCollider.Get(); area && area->OverlapPoint({at.x, at.y})) {
        PutHandSticker(input);
        return;
      }
      ComebackSticker(input, 1.0f);
      return;
    case Kind::NailBracelet:
      if (HitByPrefix(input, "BraceletGuide")) {
        PutBracelet(input, picked->index);
        return;
      }
      ComebackSticker(input, kBraceletMissScale);
      return;
    case Kind::NailRing: {
      engine::Collider2D* hit = NearestByPrefix(input, "RingGuide_");
      // 10 is the length of "RingGuide_", so the finger is read from what follows the prefix. A
      // hit that yields no finger is treated as a miss.
      if (NailScene_Finger* finger = hit ? FingerByName(hit->name(), 10) : nullptr) {
        PutRing(input, finger, picked->index);
        return;
      }
      ComebackSticker(input, 1.0f);
      return;
    }
    default:
      ComebackSticker(input, 1.0f);
      return;
  }
}

void NailScene_Stage_2::PutHandSticker(TouchDragObject* proxy) {
  // The use is counted at the drop, before any tween ends. Hand stickers count in slot 2,
  // bracelets in slot 1 and rings in slot 0.
  CountUse(2);
  engine::Transform* t = proxy->transform();
  engine::tween::Scale(t, 1.0f, {.duration = kFlightSeconds, .ease = Ease::InBack,
                                 .fromValue = engine::Vector3{kSettleFrom, kSettleFrom, kSettleFrom}});
  // Every other sticker is tilted: a count of 0 gives 0 degrees, 1 gives -20, 2 gives 0 again. The
  // count goes up only in the callback below.
  const float tilt = static_cast<float>(_stickerCnt % 2) * kStickerTilt;
  // Held as a Ref so that the callback can notice if the proxy is gone by the time the tween ends.
  const engine::Ref<TouchDragObject> carried(proxy);
  engine::tween::Rotate(t, {0.0f, 0.0f, tilt},
                        {.duration = kFlightSeconds, .ease = Ease::Linear, .onComplete = Bound([carried](MiniGameStage& s) {
                           auto& stage = static_cast<NailScene_Stage_2&>(s);
                           TouchDragObject* p = carried.Get();
                           if (!p) return;
                           PlayKeySound("nail_3_sticker");
                           engine::Transform* pt = p->transform();
                           engine::GameObject* root = stage._stickerRoot.Get();
                           if (stage.stickerPrefab && root) {
                             // The copy takes over the proxy's place and rotation, tilt included,
                             // so it appears exactly where the proxy settled.
                             engine::GameObject* placed =
                                 engine::Instantiate(stage.stickerPrefab.Get(), pt->position(), pt->rotation());
                             placed->SetActive(true);
                             auto* look = placed->GetComponent<engine::SpriteRenderer>();
                             UISetter::SetSprite(look, stage.atlas, stage._stickerName);
                             placed->transform()->SetParent(root->transform(), true);
                             // The running count serves as sorting order, so a later sticker is
                             // drawn over the earlier ones.
                             if (look) look->SetSortingOrder(stage._stickerCnt);
                           } else {
                             engine::LogError("GAME: " + stage.name() + " has no hand sticker template or area");
                           }
                           stage._stickerCnt += 1;
                           if (engine::GameObject* fx = stage.PlayEffect(kStickerEffect, pt->position()))
                             fx->transform()->SetLocalScale(kStickerEffectScale);
                           // Comes after the copy and the effect, since both read the proxy's
                           // position.
                           stage.ParkFlat(p);
                           stage.RegenSticker(p);
                         })});
}

void NailScene_Stage_2::PutBracelet(TouchDragObject* proxy, int index) {
  CountUse(1);
  ClearGuide(_braceletGuide.Get());
  // Both sizes are hidden first, so a new bracelet replaces the worn one even when the size
  // changes. The target stays hidden until settled runs; meanwhile the proxy shows the bracelet.
  UISetter::SetActive(_bracelet.Get(), false);
  UISetter::SetActive(_braceletBig.Get(), false);
  engine::SpriteRenderer* target = index > kBigBraceletAbove ? _braceletBig.Get() : _bracelet.Get();
  PlayKeySound("nail_3_bracelet");
  engine::Transform* t = proxy->transform();
  if (!target) {
    RegenSticker(proxy);
    return;
  }
  if (hand) engine::tween::Rotate(t, hand->transform()->eulerAngles(), {.duration = kFlightSeconds, .ease = Ease::Linear});
  const engine::Ref<TouchDragObject> carried(proxy);
  const engine::Ref<engine::SpriteRenderer> onto(target);
  const std::string sprite = "nail_bracelet_" + GetStickerSuffix(index);
  // Last link of the chain: the jump lands, the effect plays and the proxy shrinks from 1.3 to 1,
  // and only then does the worn bracelet appear. That is two kFlightSeconds after the drop.
  auto settled = Bound([carried, onto, sprite](MiniGameStage& s) {
    auto& stage = static_cast<NailScene_Stage_2&>(s);
    if (engine::SpriteRenderer* worn = onto.Get()) {
      UISetter::SetSprite(worn, stage.atlas, sprite);
      worn->gameObject()->SetActive(true);
    }
    stage.ParkFlat(carried.Get());
    stage.RegenSticker(carried.Get());
  });
  engine::tween::Jump(t, target->transform()->position(), kFlightPower, 1,
                      {.duration = kFlightSeconds, .ease = Ease::Linear, .onComplete = Bound([carried, settled](MiniGameStage& s) {
                         TouchDragObject* p = carried.Get();
                         if (!p) return;
                         s.PlayEffect(kBraceletEffect, p->transform()->position());
                         engine::tween::Scale(p->transform(), 1.0f,
                                              {.duration = kFlightSeconds, .ease = Ease::InBack,
                                               .fromValue = engine::Vector3{kBraceletSettleFrom, kBraceletSettleFrom,
                                                                            kBraceletSettleFrom},
                                               .onComplete = settled});
                       })});
}

void NailScene_Stage_2::PutRing(TouchDragObject* proxy, NailScene_Finger* finger, int index) {
  CountUse(0);
  if (engine::SpriteRenderer* guide = finger->ringGuide.Get()) {
    ClearGuide(guide);
    // The guide's first child, if it has one, is switched off separately from ClearGuide.
    if (guide->transform()->childCount() > 0) guide->transform()->GetChild(0)->gameObject()->SetActive(false);
  }
  PlayKeySound("nail_3_ring");
  const engine::Ref<TouchDragObject> carried(proxy);
  const engine::Ref<NailScene_Finger> onto(finger);
  const std::string suffix = GetStickerSuffix(index);
  // The flight ends by parking the proxy and handing the ring to the finger. If the finger is gone
  // by then, no ring is set, but the proxy still goes through RegenSticker.
  FlyOntoNail(proxy, finger, kRingNailScale, Bound([carried, onto, suffix](MiniGameStage& s) {
                auto& stage = static_cast<NailScene_Stage_2&>(s);
                stage.ParkFlat(carried.Get());
                if (NailScene_Finger* f = onto.Get()) {
                  // The effect waits for SetRing's callback and uses the ring guide's position as
                  // its spot on the finger.
                  f->SetRing(suffix, stage.Bound([onto](MiniGameStage& st) {
                    NailScene_Finger* ringed = onto.Get();
                    engine::SpriteRenderer* guide = ringed ? ringed->ringGuide.Get() : nullptr;
                    if (!guide) return;
                    if (engine::GameObject* fx = st.PlayEffect(kRingEffect, guide->transform()->position()))
                      fx->transform()->SetLocalScale(kRingEffectScale);
                  }));
                }
                stage.RegenSticker(carried.Get());
              }));
}

void NailScene_Stage_2::ComebackSticker(TouchDragObject* sticker, float Scale) {
  // Stored before the base call, because DuringComeback takes no scale argument and reads this
  // member instead.
  _comebackScale = Scale;
  MiniGameStage::ComebackSticker(sticker);
}

void NailScene_Stage_2::DuringComeback(TouchDragObject* proxy, float seconds) {
  // Uses the time handed in, so the scale change lasts as long as the caller says. The proxy must
  // not be null here.
  engine::tween::Scale(proxy->transform(), _comebackScale, {.duration = seconds});
}

}  // namespace Game::Quilvara::Scripts::Nail
