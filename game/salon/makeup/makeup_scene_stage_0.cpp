/*
 * Runs the eye make-up: it puts the princess in close-up and lets the child carry lenses, a shadow
 * brush and a liner from the bar to her eyes. Init prepares the paint layers and starts step 0,
 * which arms the three proxies; a second later step 1 slides her aside and shows the bar.
 * SelectSticker arms the layers with the picked colour, Update follows the painting while _isGrap
 * is set, and OnRelease settles the drag by the kind of the picked sticker. ClearStage hands the
 * hearts earned to the middle-stage end.
 */
#include "game/salon/makeup/makeup_scene_stage_0.h"

#include <array>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Makeup {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::StopKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Kind = GameData::EStickerType;
using engine::tween::Ease;

// The guide circles' places beside the eye skeleton.
constexpr engine::Vector3 kCircleLeft{-1.2f, 0.16f, 0.0f};
constexpr engine::Vector3 kCircleRight{1.2f, 0.16f, 0.0f};
// The liner's effect above the eye skeleton.
constexpr engine::Vector3 kLinerEffect{0.0f, 0.4f, 0.0f};
// A placed lens: its move and scale onto the eye, and its park scale.
constexpr float kLensSeconds = 0.2f;
constexpr engine::Vector3 kLensScale{1.5f, 1.5f, 0.0f};
constexpr engine::Vector3 kLensParkScale{1.2f, 1.2f, 0.0f};
// particleList entries.
constexpr int kLensEffect = 0;
constexpr int kLinerBrushEffect = 12;
constexpr int kLidPainted = 14;
constexpr int kLinerPainted = 15;

// The race serves as a list index: linerTextures keeps the race liners at 0..2, so the enum's
// order has to match the order of that list.
int Race() { return static_cast<int>(GameData::Instance()->selectRace); }

}  // namespace

// Colours share an effect where the table repeats a number: index 4 gives 9, while 5 and 8 both
// give 11. The range is checked before the cast to size_t, so -1 gives 1 and does not read the
// table.
int MakeupScene_Stage_0::ShadowEffect(int index) {
  static constexpr std::array<int, 9> kTable{2, 3, 1, 4, 9, 11, 6, 7, 11};
  return index >= 0 && index < static_cast<int>(kTable.size()) ? kTable[static_cast<size_t>(index)] : 1;
}

// The order matters: the layers are looked up on the princess, then prepared, and only then does
// StartStep(0) begin the stage. Without a princess it returns before that, so no step starts and
// no bar comes in.
void MakeupScene_Stage_0::Init() {
  Character* princess = character.Get();
  if (!princess) {
    engine::LogError("GAME: " + name() + " has no princess");
    return;
  }
  engine::Transform* t = princess->transform();
  t->SetLocalPosition(kCloseUp);
  t->SetLocalScale(kCloseUpScale);
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  princess->Init(race, GameData::EBasicCostumeType::Dress, false);
  princess->DressCopySlot();
  if (auto* band = princess->spriteHairBand.Get()) UISetter::SetActive(band->gameObject(), true);
  if (auto* arm = princess->spineArm.Get(); arm && arm->Skeleton()) {
    arm->Skeleton()->SetAttachment("item", "");
    arm->Skeleton()->SetAttachment("pri_hand_r", "pri_hand_r_1");
  }
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);

  // The princess is shared, so the layers are looked up by name at her own sprites on each Init.
  shadowScratchL = engine::Ref<Scratch>(Layer(princess->spriteEyeLidL.Get(), "Scratch_Shadow"));
  shadowScratchR = engine::Ref<Scratch>(Layer(princess->spriteEyeLidR.Get(), "Scratch_Shadow"));
  linerScratchL = engine::Ref<Scratch>(Layer(princess->spriteEyeLashL.Get(), "Scratch_Liner"));
  linerScratchR = engine::Ref<Scratch>(Layer(princess->spriteEyeLashR.Get(), "Scratch_Liner"));
  // The shadow gets neither a template nor a start picture, unlike the liner below; its colour
  // comes with ArmLayer when a sticker is picked.
  for (Scratch* layer : ShadowLayers()) PrepareLayer(layer, nullptr, nullptr);
  const TexturePtr base = TextureAt(linerTextures, kLinerBase, "liner template");
  // For race 1 the liner layers get the template [8] and the plain liner [1].
  const TexturePtr plain = TextureAt(linerTextures, Race(), "race liner");
  for (Scratch* layer : LinerLayers()) PrepareLayer(layer, base, plain);
  // From here on the liner layers draw the lashes.
  if (auto* lash = princess->spriteEyeLashL.Get()) lash->SetEnabled(false);
  if (auto* lash = princess->spriteEyeLashR.Get()) lash->SetEnabled(false);
  // The face stage's ClearStage turns the front hair on again.
  princess->Hair_FrontOnOff(false);
  StartStep(0);
}

void MakeupScene_Stage_0::StartStep(int step) {
  if (step == 0) {
    _selectLensMove = engine::Ref<TouchDragObject>(ArmProxy("SelectLens"));
    _selectShadowMove = engine::Ref<TouchDragObject>(ArmProxy("SelectShadow"));
    _selectLinerMove = engine::Ref<TouchDragObject>(ArmProxy("SelectLiner"));
    // A missing proxy leaves its component ref empty, which the later code tests before use.
    if (auto* lens = _selectLensMove.Get())
      _selectLensMoveSprite = engine::Ref<engine::SpriteRenderer>(lens->GetComponent<engine::SpriteRenderer>());
    if (auto* brush = _selectShadowMove.Get())
      _selectShadowMoveSpine = engine::Ref<engine::SkeletonAnimation>(brush->GetComponent<engine::SkeletonAnimation>());
    if (auto* liner = _selectLinerMove.Get())
      _selectLinerMoveSprite = engine::Ref<engine::SpriteRenderer>(liner->GetComponent<engine::SpriteRenderer>());
    FindGuideCircles();
    PlayPrincess("idle_01", true);
    // The delay starts step 1, so she idles for a second before the voice and the slide.
    DelayStep(1.0f, Bound([](MiniGameStage& stage) { stage.StartStep(1); }));
    return;
  }
  if (step != 1) return;
  PlayKeySound("narr_princess_24");
  Character* princess = character.Get();
  if (princess) {
    princess->Makeup_WinkIdleAni();
    engine::Transform* t = princess->transform();
    // A relative move in world x: with her parent at x 0 she goes from 0 to -2.13, the x at which
    // the face stage places her, so the stages join without a jump.
    engine::tween::MoveX(t, t->position().x - kSlideLeft,
                         {.duration = kSlideSeconds, .ease = Ease::Linear, .onComplete = Bound([](MiniGameStage& s) {
                            // The bar's callbacks are set when the slide ends, so the circles are
                            // placed beside an eye that has stopped moving.
                            static_cast<MakeupScene_Stage_0&>(s).SetBarCallbacks();
                          })});
  } else {
    // With nobody to slide there is no tween end to wait for.
    SetBarCallbacks();
  }
  // The bar comes in at once, while she is still sliding.
  ShowBarWithCheckBox();
}

void MakeupScene_Stage_0::SetBarCallbacks() {
  auto* bar = stickerBar.Get();
  if (!bar) return;
  bar->changeStartCallback = Bound([](MiniGameStage& s) { static_cast<MakeupStage&>(s).HideGuideCircles(); });
  bar->changeEndCallback = Bound([](MiniGameStage& s) {
    auto& stage = static_cast<MakeupScene_Stage_0&>(s);
    const int category = stage.SelectedCategory();
    if (category < 0 || category > 2) return;
    // The eye is read when the callback runs, not when it is set. With the eye at (-2, 1) the
    // circles go to (-3.2, 1.16) and (-0.8, 1.16).
    const engine::Vector3 eye = stage.EyePosition();
    stage.ShowGuideCircles(eye + kCircleLeft, eye + kCircleRight);
  });
}

engine::Vector3 MakeupScene_Stage_0::EyePosition() const {
  const Character* princess = character.Get();
  if (!princess) return {};
  if (const auto* eye = princess->spineEye.Get()) return eye->transform()->position();
  return princess->transform()->position();
}

// --- Carrying ---

void MakeupScene_Stage_0::SelectSticker(StickerBase* sticker) {
  PickSticker(sticker);
  if (!sticker) return;
  const int index = sticker->index;
  switch (sticker->stickerType) {
    case Kind::MakeupLens: {
      // The lens proxy takes over the sticker's picture; DropLens later reads the lens name from
      // that sprite.
      DressFromAtlas(_selectLensMoveSprite.Get(), sticker);
      CarryProxy(_selectLensMove.Get());
      return;
    }
    case Kind::MakeupEyeshadow: {
      TouchDragObject* brush = _selectShadowMove.Get();
      if (auto* spine = _selectShadowMoveSpine.Get()) {
        UISetter::SetSkin(spine, CutName(StickerSpriteName(sticker), kShadowCut));
        UISetter::SetAnimation(spine, "idle_01", true);
      }
      // The ref is kept so that ReleaseShadow can destroy the effect when the drag ends.
      _shadowParticle = engine::Ref<engine::GameObject>(BrushEffect(ShadowEffect(index), brush));
      const TexturePtr colour = TextureAt(shadowTextures, index, "shadow template");
      // Both lids are armed with the same colour, so one drag can paint either eye or both.
      for (Scratch* layer : ShadowLayers()) ArmLayer(layer, colour, brush);
      // Closed eyes show the lids to be painted; ReleaseShadow puts her back to "idle_01".
      PlayPrincess("closeeyes", true);
      PlayKeySound("princess_close_eye");
      CarryBrush(brush);
      return;
    }
    case Kind::MakeupEyeLiner: {
      TouchDragObject* liner = _selectLinerMove.Get();
      _linerParticle = engine::Ref<engine::GameObject>(BrushEffect(kLinerBrushEffect, liner));
      // The first three entries are race liners, so sticker 0 takes [3] and sticker 4 takes [7].
      // An index of 5 would already reach the base template at [8].
      const TexturePtr colour = TextureAt(linerTextures, index + 3, "liner template");
      for (Scratch* layer : LinerLayers()) ArmLayer(layer, colour, liner);
      CarryBrush(liner);
      return;
    }
    default:
      engine::LogError("GAME: " + name() + " takes no sticker of kind " + std::to_string(static_cast<int>(sticker->stickerType)));
      // No proxy is carried for an unknown kind, so the pick is undone: the sticker shows again
      // and _isGrap is cleared, which keeps Update from treating it as a drag.
      BackToIdle();
      if (sticker) sticker->gameObject()->SetActive(true);
      _isGrap = false;
  }
}

void MakeupScene_Stage_0::Update() {
  if (!_isGrap) return;
  const int category = SelectedCategory();
  // Category 0, the lenses, needs no work per frame: a lens counts at its drop.
  if (category == 2)
    PaintFrame(CheckLinerDrawing(), GetLinerDrawCount(), _linerDrawCnt, nullptr, "makeup_eye_line");
  else if (category == 1)
    PaintFrame(CheckShadowDrawing(), GetShadowDrawCount(), _shadowDrawCnt, _selectShadowMoveSpine.Get(),
               "makeup_eye_brush");
}

bool MakeupScene_Stage_0::CheckShadowDrawing() {
  // The two flags outlast the frame and tell ReleaseShadow which lids get the effect.
  return FirstDrawing(shadowScratchL.Get(), shadowScratchR.Get(), _isShadowDrawingL, _isShadowDrawingR);
}

int MakeupScene_Stage_0::GetShadowDrawCount() const { return DrawCount(ShadowLayers()); }
bool MakeupScene_Stage_0::CheckLinerDrawing() const { return AnyDrawing(LinerLayers()); }
int MakeupScene_Stage_0::GetLinerDrawCount() const { return DrawCount(LinerLayers()); }

// --- Releasing ---

void MakeupScene_Stage_0::OnRelease(TouchDragObject* input) {
  DropProxy(input);
  // The picked sticker's kind decides here, not the bar's category. Without a sticker the drag is
  // handled as a lens.
  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  const Kind kind = sticker ? sticker->stickerType : Kind::MakeupLens;
  if (kind == Kind::MakeupLens)
    DropLens(input);
  else if (kind == Kind::MakeupEyeshadow)
    ReleaseShadow(input);
  else
    ReleaseLiner(input);
}

void MakeupScene_Stage_0::DropLens(TouchDragObject* proxy) {
  const auto* sprite = _selectLensMoveSprite.Get();
  // The name is read before the tweens and copied into the callback. After the 17 characters of
  // prefix, a rest of "3" gives the attachment "makeup_lens_3_l" on the side "l".
  const std::string lens = CutName(sprite && sprite->sprite() ? sprite->sprite()->name() : std::string(), kLensCut);
  engine::Collider2D* target = HitByPrefix(proxy, kLensTarget);
  // A miss returns before CountUse, so it adds nothing to the hearts.
  if (!proxy || !target) {
    ComebackSticker(proxy);
    return;
  }
  const std::string& targetName = target->name();
  // The last letter of the collider's name in lower case is the side: "LensBoxcolliderL" gives
  // "l". The name must not be empty for back(), and the cast to unsigned char keeps the value in
  // the range tolower accepts.
  const std::string side(1, static_cast<char>(std::tolower(static_cast<unsigned char>(targetName.back()))));
  CountUse(0);
  HideGuideCircles();
  PlayKeySound("makeup_eye_lens");
  engine::Transform* t = proxy->transform();
  engine::tween::Move(t, target->transform()->position(), {.duration = kLensSeconds});
  // The callback holds a Ref and tests it, since the proxy may be gone when the tween ends.
  const engine::Ref<TouchDragObject> carried(proxy);
  auto placed = Bound([carried, lens, side](MiniGameStage& s) {
    auto& stage = static_cast<MakeupScene_Stage_0&>(s);
    TouchDragObject* p = carried.Get();
    PlayKeySound(kUsedSound);
    stage.PlayEffect(kLensEffect, p ? p->transform()->position() : engine::Vector3{});
    if (Character* princess = stage.character.Get()) {
      if (auto* eye = princess->spineEye.Get(); eye && eye->Skeleton())
        eye->Skeleton()->SetAttachment("makeup_lens_" + side, "makeup_lens_" + lens + "_" + side);
    }
    // The tween left the proxy at 1.5, so its scale is set back before ReturnAfterHit takes it.
    if (p) p->transform()->SetLocalScale(kLensParkScale);
    stage.ReturnAfterHit(p);
  });
  // Both tweens last 0.2 s, so one callback on the scale serves for both.
  engine::tween::Scale(t, kLensScale, {.duration = kLensSeconds, .ease = Ease::OutBack, .onComplete = placed});
}

void MakeupScene_Stage_0::ReleaseShadow(TouchDragObject* proxy) {
  PlayPrincess("idle_01", true);
  if (auto* spine = _selectShadowMoveSpine.Get()) UISetter::SetAnimation(spine, "idle_01", true);
  if (ReleaseLayers(ShadowLayers(), _shadowDrawCnt, 1)) {
    PlayKeySound(kUsedSound);
    if (_isShadowDrawingL && shadowScratchL) PlayEffect(kLidPainted, shadowScratchL->transform()->position());
    if (_isShadowDrawingR && shadowScratchR) PlayEffect(kLidPainted, shadowScratchR->transform()->position());
  }
  // Cleared only after the effects have read them; a flag left set would play the effect on a lid
  // the next drag did not touch.
  _isShadowDrawingL = _isShadowDrawingR = false;
  StopKeySound(kPickSound);
  DestroyEffect(_shadowParticle);
  ComebackSticker(proxy);
}

void MakeupScene_Stage_0::ReleaseLiner(TouchDragObject* proxy) {
  if (ReleaseLayers(LinerLayers(), _linerDrawCnt, 2)) {
    // Both layers are revealed even if the brush touched one eye; a drag that painted nothing
    // skips this and keeps the line as it was.
    for (Scratch* layer : LinerLayers()) RevealWithCrossFade(layer);
    PlayKeySound(kUsedSound);
    PlayEffect(kLinerPainted, EyePosition() + kLinerEffect);
  }
  StopKeySound(kPickSound);
  DestroyEffect(_linerParticle);
  ComebackSticker(proxy);
}

void MakeupScene_Stage_0::ClearStage() {
  HideGuideCircles();
  EndMiddleStage(Hearts(), 1.0f, true);
}

}  // namespace Game::Quilvara::Scripts::Makeup
