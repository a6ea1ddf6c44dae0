/*
 * Lets the child decorate one zoomed-in finger at a time with polish, stickers and parts.
 * `_focusFingerIdx` ties the stage together: the arrows change it, and it decides which polish
 * layer takes touch and which finger can receive a sticker or part. SelectSticker chooses between
 * two proxies by the sticker's kind, and OnRelease branches on that same kind to place the piece
 * or send it back. The arrows are off from pick to return, so the focus holds still during a drag.
 * The check box leads through ZoomOut and ZoomedOut to ClearStage.
 */
#include "game/salon/nail/nail_scene_stage_1.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Nail {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;
using Kind = GameData::EStickerType;
using engine::tween::Ease;

constexpr float kArrowPressScale = 0.8f;
constexpr float kArrowSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.5f;
// Counted from the start of the zoom-out, whereas `kClearDelay` starts once the zoom-out has
// finished.
constexpr float kStickSoundDelay = 0.58f;
constexpr float kClearDelay = 1.2f;
constexpr float kMiddleEndPause = 1.0f;
constexpr engine::Vector3 kEndEffectAt{-2.5f, 0.75f, 0.0f};
constexpr float kEndEffectTurn = 17.5f;
constexpr engine::Vector3 kEndEffectScale{1.28f, 1.28f, 1.0f};

// Update asks for the brush sound on each frame of a stroke; without the check the sound would
// start over every time.
void PlayUnlessPlaying(const std::string& key) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  if (ext && !ext->IsPlaying(key)) ext->Play(key);
}

// Looks at track 0. A missing spine, state or current entry counts as not playing, so Update will
// then ask for the animation.
bool Plays(engine::SkeletonAnimation* spine, const std::string& name) {
  if (!spine || !spine->AnimationState()) return false;
  auto current = spine->AnimationState()->GetCurrent(0);
  return current && current->AnimationName() == name;
}

}  // namespace

// Parts share sizes in groups, and finger 0 gets a smaller value for each known part. Part 8 is
// 0.65 on finger 0 and 0.8 on the others, the same as part 6, while part 7 between them is the
// largest at 0.7 and 0.9. An unknown index gives 0.5 on any finger.
float NailScene_Stage_1::PartScale(int partIndex, int fingerIdx) {
  const bool small = fingerIdx == 0;
  switch (partIndex) {
    case 0:
    case 1:
      return small ? 0.5f : 0.6f;
    case 2:
    case 3:
      return small ? 0.55f : 0.7f;
    case 4:
    case 5:
      return small ? 0.6f : 0.75f;
    case 6:
    case 8:
      return small ? 0.65f : 0.8f;
    case 7:
      return small ? 0.7f : 0.9f;
    default:
      return 0.5f;
  }
}

// --- Start ---

void NailScene_Stage_1::Init() {
  InitCompanion();
  // A missing arrow is logged and comes back as an empty Ref, which is why later code checks Get()
  // each time. Arrows that are found start disabled and wait for FocusFinger's arrival to be
  // switched on.
  auto input = [&](const char* path) {
    engine::GameObject* go = ChildAt(gameObject(), path);
    auto* arrow = go ? go->GetComponent<UserInput>() : nullptr;
    if (!arrow) engine::LogError("GAME: " + name() + " has no arrow \"" + path + "\"");
    if (arrow) arrow->SetEnabled(false);
    return engine::Ref<UserInput>(arrow);
  };
  _leftArrow = input("Arrow/Left");
  _rightArrow = input("Arrow/Right");
  _focus = engine::Ref<engine::GameObject>(ChildAt(gameObject(), "Arrow/Focus"));
  if (!_focus) engine::LogError("GAME: " + name() + " has no focus mark \"Arrow/Focus\"");

  // Two proxies are armed: the first is the animated polish brush, the second a plain sprite that
  // is dressed as whichever sticker or part was picked.
  _selectItemMove_0 = engine::Ref<TouchDragObject>(ArmProxyChild("SelectItem_0"));
  if (TouchDragObject* tool = _selectItemMove_0.Get())
    _selectItemMoveSpine_0 = engine::Ref<engine::SkeletonAnimation>(tool->GetComponent<engine::SkeletonAnimation>());
  _selectItemMove_1 = engine::Ref<TouchDragObject>(ArmProxyChild("SelectItem_1"));
  if (TouchDragObject* proxy = _selectItemMove_1.Get())
    _selectItemMoveSprite_1 = engine::Ref<engine::SpriteRenderer>(proxy->GetComponent<engine::SpriteRenderer>());

  // The guides stay invisible: their colliders are the nails' drop areas.
  FindFingers();
  for (const auto& f : _fingers) {
    if (engine::SpriteRenderer* guide = f->guide.Get()) {
      guide->gameObject()->SetActive(true);
      SetAlpha(guide, 0.0f);
    }
  }
  StartStep(0);
}

void NailScene_Stage_1::StartStep(int step) {
  // EnterStep stands first in the test so that it hears of every step asked for, though only step
  // 0 has work to do here.
  if (!EnterStep(step) || step != 0) return;
  engine::SpriteRenderer* shown = hand.Get();
  if (!shown) {
    engine::LogError("GAME: " + name() + " has no hand");
    return;
  }
  // The shadow is off for the close-up and comes back at the end of ZoomedOut.
  UISetter::SetActive(ChildAt(shown->gameObject(), "Hand_Shadow"), false);
  engine::tween::Scale(shown->transform(), kZoomScale, {.duration = kZoomSeconds});
  PlayKeySound("eff_nail_zoom");
  // The zoom and the move to the first focus run side by side for `kZoomSeconds`; FocusShown
  // follows when the hand has arrived.
  FocusFinger(_focusFingerIdx, kZoomSeconds,
              Bound([](MiniGameStage& s) { static_cast<NailScene_Stage_1&>(s).FocusShown(); }));
}

// Runs once, after the opening zoom; later focus moves pass an empty callback. The check box comes
// in from the bar's callback, so the child sees the bar first.
void NailScene_Stage_1::FocusShown() {
  if (engine::GameObject* focus = _focus.Get()) {
    focus->SetActive(true);
    if (engine::GameObject* mask = ChildAt(focus, "Mask"))
      engine::tween::Scale(mask->transform(), kMaskTo,
                           {.duration = 0.5f, .ease = Ease::OutBack,
                            .fromValue = engine::Vector3{kMaskFrom, kMaskFrom, kMaskFrom}});
  }
  StickerBarParent* bar = stickerBar.Get();
  if (!bar) {
    engine::LogError("GAME: " + name() + " has no sticker bar to show");
    return;
  }
  bar->Show(Bound([](MiniGameStage& s) {
    CheckBox* box = s.checkBox.Get();
    if (!box) {
      engine::LogError("GAME: " + s.name() + " has no check box");
      return;
    }
    box->In(kCheckBoxY, {}, {}, {}, s.Bound([](MiniGameStage& st) { static_cast<NailScene_Stage_1&>(st).ZoomOut(); }),
            kCheckBoxDelay);
  }));
}

// Clears the close-up's marks and the bar while the hand is still zoomed in. The hand itself moves
// only in ZoomedOut, once the bar is hidden, or at once when there is no bar.
void NailScene_Stage_1::ZoomOut() {
  for (const auto& arrow : {_leftArrow, _rightArrow})
    if (UserInput* a = arrow.Get())
      engine::tween::Scale(a->transform(), 0.0f, {.duration = kFadeOutSeconds, .ease = Ease::InBack});
  if (engine::GameObject* focus = _focus.Get())
    for (engine::SpriteRenderer* r : focus->GetComponentsInChildren<engine::SpriteRenderer>(true))
      engine::tween::Fade(r, 0.0f, {.duration = kFadeOutSeconds});
  StickerBarParent* bar = stickerBar.Get();
  if (!bar) {
    ZoomedOut();
    return;
  }
  bar->Hide(Bound([](MiniGameStage& s) { static_cast<NailScene_Stage_1&>(s).ZoomedOut(); }));
}

// By now the arrows and the focus mark have had their fade, so their common parent can go, and the
// guides stop being drop areas.
void NailScene_Stage_1::ZoomedOut() {
  UISetter::SetActive(ChildAt(gameObject(), "Arrow"), false);
  for (const auto& f : _fingers) UISetter::SetActive(f->guide.Get(), false);
  DelayStep(kStickSoundDelay, [] { PlayKeySound("nail_2_hand_stick"); });
  PlayKeySound("eff_nail_zoom_out");
  engine::SpriteRenderer* shown = hand.Get();
  // With no hand there is no tween to report its end, so the stage is closed here.
  if (!shown) {
    ClearStage();
    return;
  }
  engine::Transform* t = shown->transform();
  engine::tween::Scale(t, kHandScale, {.duration = kZoomSeconds});
  engine::tween::LocalMove(t, kHandPosition, {.duration = kZoomSeconds});
  // Scale, move and turn share one duration, and the turn alone carries the ending: shadow,
  // effect, then ClearStage after `kClearDelay`.
  engine::tween::LocalRotate(t, {0.0f, 0.0f, 0.0f},
                             {.duration = kZoomSeconds, .onComplete = Bound([](MiniGameStage& s) {
                                auto& stage = static_cast<NailScene_Stage_1&>(s);
                                if (engine::SpriteRenderer* h = stage.hand.Get())
                                  UISetter::SetActive(ChildAt(h->gameObject(), "Hand_Shadow"), true);
                                if (engine::GameObject* fx = stage.PlayEffect(kEndEffect, kEndEffectAt)) {
                                  fx->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, kEndEffectTurn));
                                  fx->transform()->SetLocalScale(kEndEffectScale);
                                }
                                stage.DelayStep(kClearDelay, stage.Bound([](MiniGameStage& st) { st.ClearStage(); }));
                              })});
}

// Hearts() is asked for only here, at the very end, when no further drop or stroke can follow.
void NailScene_Stage_1::ClearStage() { EndMiddleStage(Hearts(), kMiddleEndPause, false); }

// --- The focus ---

void NailScene_Stage_1::DisableArrows() {
  if (UserInput* l = _leftArrow.Get()) l->SetEnabled(false);
  if (UserInput* r = _rightArrow.Get()) r->SetEnabled(false);
}

// Follows the focus: at index 0 only the right arrow is enabled, at the last index only the left,
// in between both. `_focusFingerIdx` must be up to date before the call.
void NailScene_Stage_1::EnableArrows() {
  const int last = static_cast<int>(kFocus.size()) - 1;
  if (UserInput* l = _leftArrow.Get()) l->SetEnabled(_focusFingerIdx != 0);
  if (UserInput* r = _rightArrow.Get()) r->SetEnabled(_focusFingerIdx != last);
}

// Both arrows are off until the hand arrives, so a second press cannot start another move halfway.
// An index outside `kFocus` gives the zero pose with no turn.
void NailScene_Stage_1::FocusFinger(int idx, float duration, Action callback) {
  DisableArrows();
  engine::SpriteRenderer* shown = hand.Get();
  const bool known = idx >= 0 && idx < static_cast<int>(kFocus.size());
  const FocusPose pose = known ? kFocus[static_cast<size_t>(idx)] : FocusPose{{0.0f, 0.0f, 0.0f}, 0.0f};
  // Keeps `idx` by value, so the arrows are set for the finger this move was made for. At index 0
  // the left arrow is hidden and stays disabled, while the right one is shown and enabled. The
  // caller's callback comes last, with the arrows ready.
  auto arrived = Bound([idx, callback = std::move(callback)](MiniGameStage& s) {
    auto& stage = static_cast<NailScene_Stage_1&>(s);
    const int last = static_cast<int>(kFocus.size()) - 1;
    UISetter::SetActive(stage._leftArrow.Get(), idx != 0);
    UISetter::SetActive(stage._rightArrow.Get(), idx != last);
    if (idx != 0 && stage._leftArrow) stage._leftArrow->SetEnabled(true);
    if (idx != last && stage._rightArrow) stage._rightArrow->SetEnabled(true);
    if (callback) callback();
  });
  // Without a hand the arrival is run directly, so the arrows and the callback do not wait for a
  // tween that never starts.
  if (!shown) {
    arrived();
    return;
  }
  engine::Transform* t = shown->transform();
  engine::tween::LocalMove(t, pose.position, {.duration = duration});
  // The arrival hangs on the turn; the move has the same duration and ends with it.
  engine::tween::LocalRotate(t, {0.0f, 0.0f, pose.rotationZ}, {.duration = duration, .onComplete = arrived});
}

void NailScene_Stage_1::OnArrowPress(UserInput* input) {
  if (!input) return;
  PlayKeySound("eff_object_select_03");
  // The earlier scale tween is ended first, as a quick press and release would otherwise have two
  // tweens working on one arrow.
  engine::tween::Tweens().KillTarget(input->transform(), true);
  engine::tween::Scale(input->transform(), kArrowPressScale, {.duration = kArrowSeconds});
}

void NailScene_Stage_1::OnArrowRelease(UserInput* input) {
  if (!input) return;
  engine::tween::Tweens().KillTarget(input->transform(), true);
  engine::tween::Scale(input->transform(), 1.0f, {.duration = kArrowSeconds});
  // The direction comes from the object's name: "Left" steps back and anything else steps forward,
  // so the name in the scene matters.
  const int step = input->gameObject()->name() == "Left" ? -1 : 1;
  // The arrows at the ends of the row are hidden; the focus stays on the hand all the same.
  _focusFingerIdx = std::clamp(_focusFingerIdx + step, 0, static_cast<int>(kFocus.size()) - 1);
  FocusFinger(_focusFingerIdx, kArrowFocusSeconds, {});
}

// --- Picking ---

void NailScene_Stage_1::SelectSticker(StickerBase* sticker) {
  BeginPick(sticker);
  if (!sticker) return;
  // OnRelease reads `_focusFingerIdx` again, so the focus must not change between pick and drop.
  DisableArrows();
  const Kind kind = sticker->stickerType;
  // `_stickerName` keeps the full sprite name here, because both the proxy and SetParts take it
  // whole; PutSticker cuts it later.
  if (kind == Kind::NailParts || kind == Kind::NailSticker) {
    _stickerName = StickerSpriteName(sticker);
    TouchDragObject* proxy = _selectItemMove_1.Get();
    UISetter::SetSprite(_selectItemMoveSprite_1.Get(), atlas, _stickerName);
    if (proxy) {
      const float scale = kind == Kind::NailSticker ? kStickerCarryScale : 1.0f;
      proxy->transform()->SetLocalScale({scale, scale, scale});
      CarryProxy(proxy, true);
    }
    return;
  }
  // A refused sticker is never carried, so no release will follow to turn the arrows on again; it
  // is done here.
  if (kind != Kind::NailPolish) {
    RefusePick(sticker);
    EnableArrows();
    return;
  }
  const std::string icon = StickerSpriteName(sticker);
  // For polish only the part after the prefix is kept, as it names the brush's skin. A name no
  // longer than the prefix gives an empty skin name.
  _stickerName = icon.size() > kPolishCut ? icon.substr(kPolishCut) : std::string();
  engine::SkeletonAnimation* spine = _selectItemMoveSpine_0.Get();
  UISetter::SetSkin(spine, _stickerName);
  TouchDragObject* tool = _selectItemMove_0.Get();
  if (tool) {
    tool->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    CarryProxy(tool, true);
  }
  // One index picks both the template and the effect: polish 2 uses `scratchTextures[2]` and
  // effect `kPolishEffect + 2`. The bar's order, the templates and the effects must therefore
  // agree.
  const int polish = sticker->index;
  // All fingers get the new template, but touch is taken from every layer and then given to the
  // focused one alone, so a wide stroke does not paint its neighbours.
  for (const auto& f : _fingers) {
    if (auto* layer = f->GetScratch()) layer->isTouchReady = false;
    f->ChagneScratchTexture(polish);
  }
  if (NailScene_Finger* focused = FingerAt(_focusFingerIdx))
    if (auto* layer = focused->GetScratch()) layer->isTouchReady = true;
  engine::GameObject* tip = tool ? ChildAt(tool->gameObject(), "BrushPosition") : nullptr;
  engine::GameObject* effect = PlayEffect(kPolishEffect + polish);
  // Hung under the brush tip, the effect follows the drag. It starts at the idle offset, and
  // Update moves it onto the tip while paint is going on.
  if (effect && tip) {
    effect->transform()->SetParent(tip->transform(), false);
    effect->transform()->SetLocalPosition(kPolishEffectIdle);
  }
  _polishParticle = engine::Ref<engine::GameObject>(effect);
}

// --- The polish stroke ---

std::vector<MiniGame::MiniGameStage::SketchLayer*> NailScene_Stage_1::PolishLayers() const {
  // A finger without a layer adds a null, so positions in the list stay equal to finger indices;
  // those who walk the list check for null.
  std::vector<SketchLayer*> layers;
  for (const auto& f : _fingers) layers.push_back(f->GetScratch());
  return layers;
}

bool NailScene_Stage_1::CheckNailDrawing() const {
  for (const SketchLayer* layer : PolishLayers())
    if (layer && layer->isDrawing) return true;
  return false;
}

// Adds up the strokes of all fingers: counts of 3, 0 and 2 give 5.
int NailScene_Stage_1::GetNailDrawCount() const {
  int sum = 0;
  for (const SketchLayer* layer : PolishLayers())
    if (layer) sum += layer->drawCount;
  return sum;
}

void NailScene_Stage_1::Update() {
  const StickerBarParent* bar = stickerBar.Get();
  // Only bar category 0, the polish, needs work per frame, and only while something is held.
  if (!_isGrap || !bar || bar->SelecIdx() != 0) return;
  engine::SkeletonAnimation* spine = _selectItemMoveSpine_0.Get();
  engine::GameObject* effect = _polishParticle.Get();
  if (CheckNailDrawing()) {
    // The animation and the effect's place are set on a change only. Setting them each frame would
    // keep "idle_02" at its start.
    if (!Plays(spine, "idle_02")) {
      UISetter::SetAnimation(spine, "idle_02", true);
      if (effect) effect->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    PlayUnlessPlaying("nail_2_manicure");
  } else if (!Plays(spine, "idle_01")) {
    UISetter::SetAnimation(spine, "idle_01", true);
    if (effect) effect->transform()->SetLocalPosition(kPolishEffectIdle);
  }
}

// --- Releasing ---

void NailScene_Stage_1::OnRelease(TouchDragObject* input) {
  DropProxy(input);
  const Hair_Shape_Sticker* picked = _selectOriginSticker.Get();
  // A picked sticker that has gone counts as polish, so the brush, the effect and the carry are
  // still cleaned up below.
  const Kind kind = picked ? picked->stickerType : Kind::NailPolish;
  if (kind == Kind::NailParts) {
    NailScene_Finger* focused = FingerAt(_focusFingerIdx);
    engine::SpriteRenderer* guide = focused ? focused->guide.Get() : nullptr;
    auto* area = guide ? guide->GetComponent<engine::Collider2D>() : nullptr;
    const engine::Vector3 at = input ? input->transform()->position() : engine::Vector3{};
    // A part needs its own centre point inside the focused guide; touching the edge is not enough.
    // `picked` cannot be null here, since this kind was read from it.
    if (area && area->OverlapPoint({at.x, at.y})) {
      PutPart(input, picked->index);
      return;
    }
    ComebackSticker(input);
    return;
  }
  if (kind == Kind::NailSticker) {
    // The focused index is in the prefix, so with finger 2 in focus only names starting with
    // "Guide_2" can be hit. The 6 passed on is the length of "Guide_".
    engine::Collider2D* hit = NearestByPrefix(input, "Guide_" + std::to_string(_focusFingerIdx));
    NailScene_Finger* finger = hit ? FingerByName(hit->name(), 6) : nullptr;
    if (finger) {
      PutSticker(input, finger);
      return;
    }
    ComebackSticker(input);
    return;
  }
  // Polish is applied by the strokes during the drag, so there is nothing to place: the brush goes
  // back to its idle look and returns to the bar wherever it is let go.
  UISetter::SetAnimation(_selectItemMoveSpine_0.Get(), "idle_01", true);
  ReleasePainting(PolishLayers(), _nailDrawCnt, 0);
  if (engine::GameObject* effect = _polishParticle.Get()) engine::Destroy(effect);
  // Cleared along with the object so that Update does not find the old effect on the next pick.
  _polishParticle = {};
  ComebackSticker(input);
}

void NailScene_Stage_1::PutPart(TouchDragObject* proxy, int partIndex) {
  // The uses are kept by number: 2 for parts here, 1 in PutSticker, and 0 for the polish in
  // ReleasePainting.
  CountUse(2);
  if (!proxy) {
    RegenSticker(proxy);
    return;
  }
  engine::Transform* t = proxy->transform();
  const float scale = PartScale(partIndex, _focusFingerIdx);
  // Starts from the enlarged size it had in the hand and shrinks to the part's size for this
  // finger. There is no move, so a part lands just where it was let go.
  engine::tween::Scale(t, scale, {.duration = kFlightSeconds, .ease = Ease::InBack,
                                  .fromValue = proxy->OriginScale() * kTouchScale});
  // Each part gets its own tilt of up to 30 degrees to either side.
  const float turn = static_cast<float>(engine::Random::Range(-30, 30));
  const engine::Ref<TouchDragObject> carried(proxy);
  engine::tween::Rotate(t, {0.0f, 0.0f, turn},
                        {.duration = kFlightSeconds, .ease = Ease::Linear,
                         .onComplete = Bound([carried](MiniGameStage& s) {
                           auto& stage = static_cast<NailScene_Stage_1&>(s);
                           TouchDragObject* p = carried.Get();
                           PlayKeySound("nail_2_parts");
                           NailScene_Finger* focused = stage.FingerAt(stage._focusFingerIdx);
                           if (p && stage.partPrefab && focused) {
                             engine::Transform* pt = p->transform();
                             // The proxy is needed for the next pick, so a copy stays on the nail
                             // with the proxy's place, turn and size. The size is set before
                             // SetParts hangs the copy under the nail.
                             engine::GameObject* part =
                                 engine::Instantiate(stage.partPrefab.Get(), pt->position(), pt->rotation());
                             part->SetActive(true);
                             part->transform()->SetLocalScale(pt->localScale());
                             focused->SetParts(part, stage._stickerName);
                           } else if (!stage.partPrefab) {
                             engine::LogError("GAME: " + stage.name() + " has no part template");
                           }
                           if (p) stage.PlayEffect(kPartEffect, p->transform()->position());
                           // Parking has to wait until the copy and the effect have read the
                           // proxy's transform.
                           stage.ParkFlat(p);
                           stage.RegenSticker(p);
                         })});
}

void NailScene_Stage_1::PutSticker(TouchDragObject* proxy, NailScene_Finger* finger) {
  CountUse(1);
  const engine::Ref<TouchDragObject> carried(proxy);
  const engine::Ref<NailScene_Finger> onto(finger);
  // Unlike a part, a sticker flies to the nail itself, so the exact drop point does not matter.
  // The finger is kept from the release and looked up again on landing.
  FlyOntoNail(proxy, finger, kStickerNailScale, Bound([carried, onto](MiniGameStage& s) {
                auto& stage = static_cast<NailScene_Stage_1&>(s);
                PlayKeySound("nail_2_sticker");
                NailScene_Finger* f = onto.Get();
                if (f && f->nailRoot) stage.PlayEffect(kStickerEffect, f->nailRoot->transform()->position());
                stage.ParkFlat(carried.Get());
                // SetSticker adds its own prefix, so the one in the icon's name is cut off first;
                // a name that is too short gives an empty type.
                if (f)
                  f->SetSticker(stage._stickerName.size() > kStickerCut ? stage._stickerName.substr(kStickerCut)
                                                                        : std::string());
                stage.RegenSticker(carried.Get());
              }));
}

// A carry ends either here or in RegenSticker, and both undo the DisableArrows of the pick. The
// arrows work again as soon as the return begins.
void NailScene_Stage_1::ComebackSticker(TouchDragObject* sticker) {
  EnableArrows();
  MiniGameStage::ComebackSticker(sticker);
}

// The counterpart for a piece that was placed; the landing callbacks call it last, when the proxy
// is already parked.
void NailScene_Stage_1::RegenSticker(TouchDragObject* sticker) {
  EnableArrows();
  NailStage::RegenSticker(sticker);
}

}  // namespace Game::Quilvara::Scripts::Nail
