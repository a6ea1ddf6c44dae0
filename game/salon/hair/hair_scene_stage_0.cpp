/*
 * Runs the hair stage: it prepares the princess, introduces the tools, then lets the player carry
 * stickers as a hair style, a dye spray or a sparkle shaker. SelectSticker starts the carrying for
 * the sticker's kind, and OnRelease picks the matching ending from the same sticker. Styles take
 * effect on release, sparkles while Update finds the shaker over a slot, and dye through the
 * painting layers that PickDye makes ready. All three work on _hairPaintings and
 * _sprinkleColliders, which belong to the hair being worn and are refilled whenever SetHair
 * changes it.
 */
#include "game/salon/hair/hair_scene_stage_0.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/input/input_manager.h"

namespace Game::Quilvara::Scripts::Hair {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::StopKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;
using Kind = GameData::EStickerType;
using engine::tween::Ease;

// The princess's sorting order in the salon.
constexpr int kPrincessOrder = 5;
// The spray effect's place under the spray's tip.
constexpr engine::Vector3 kSprayEffectLocal{0.12f, 0.085f, 0.0f};
// The style effect above the hair container, and the lit slot effect's scale.
constexpr engine::Vector3 kStyleEffectOffset{0.0f, 0.5f, 0.0f};
constexpr engine::Vector3 kSlotEffectScale{0.5f, 0.5f, 0.5f};

// The selected race as a plain number. It is the index of the starting hair style and of the
// natural hair and highlight colours.
int Race() { return static_cast<int>(GameData::Instance()->selectRace); }

// A null parent gives null just as a missing child does, so callers can chain lookups and test
// once at the end.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

// With start position 0, rfind can match only at index 0, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The variant digit of a lit sparkle's sprite: the character before "(Clone)"
// (the last one when the name carries none).
char VariantOf(const std::string& spriteName) {
  // "star_1(Clone)" is cut to "star_1" and gives '1'. An empty name gives '\0', which LightSlot
  // treats like any character other than '0'.
  std::string name = spriteName;
  constexpr std::string_view kClone = "(Clone)";
  if (name.size() >= kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0)
    name.erase(name.size() - kClone.size());
  return name.empty() ? '\0' : name.back();
}

}  // namespace

// --- Colours ---

bool HairScene_Stage_0::IsHighlight(const std::string& layerName) {
  return StartsWith(layerName, "BackHighLight") || StartsWith(layerName, "FrontHighLight");
}

// Chooses by the layer's place k among n layers, not by its name, so the order of _hairPaintings
// matters. With four layers, 0 and 2 take the hair colour and 1 and 3 the highlight; with any
// other count, 0 and 1 take the hair colour and the rest the highlight.
engine::Color HairScene_Stage_0::DyeColor(int k, int n, int colorIdx) {
  const GameData& gd = *GameData::Instance();
  const bool hairColour = n == 4 ? (k == 0 || k == 2) : k < 2;
  return hairColour ? gd.GetHairColor(colorIdx) : gd.GetHairHighLightColor(colorIdx);
}

// Covers every layer of the worn hair with the race's own colours, telling highlights by layer
// name. Passing reset drops the strokes already on a layer first; Init passes false because it has
// just prepared the layers.
void HairScene_Stage_0::PaintNatural(bool reset) {
  const GameData& gd = *GameData::Instance();
  for (const auto& ref : _hairPaintings) {
    Painting* p = ref.Get();
    if (!p) continue;
    p->pixelGap = kPixelGap;
    if (reset) p->ResetSketch();
    if (auto* own = p->GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
    const bool high = IsHighlight(p->gameObject()->name());
    p->AllDraw(high ? gd.GetHairHighLightColor(Race()) : gd.GetHairColor(Race()));
  }
}

// --- Start ---

void HairScene_Stage_0::Init() {
  Character* princess = character.Get();
  // Without a princess Init ends before StartStep(0), so no tool is looked up and the sticker bar
  // is not opened from here.
  if (!princess) {
    engine::LogError("GAME: " + name() + " has no princess");
    return;
  }
  if (auto* group = princess->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(kPrincessOrder);
  princess->Hair_FrontOnOff(true);
  if (auto* band = princess->spriteHairBand.Get()) UISetter::SetActive(band->gameObject(), false);
  engine::Transform* t = princess->transform();
  t->SetLocalPosition(kPrincessLocal);
  t->SetLocalScale(kPrincessScale);

  const GameData::ERaceType race = GameData::Instance()->selectRace;
  princess->Init(race, GameData::EBasicCostumeType::Dress, false);
  princess->DressCopySlot();
  princess->EyeCopySlot();
  princess->SetHair(Race());
  princess->SetColorIdx(race);
  _sprinkleColliders.clear();
  // The slots are read after SetHair because they belong to the hair being worn; DropStyle keeps
  // the same order.
  for (engine::BoxCollider2D* slot : princess->GetHairSprinkleCollider()) _sprinkleColliders.emplace_back(slot);
  if (auto* arm = princess->spineArm.Get(); arm && arm->Skeleton()) {
    arm->Skeleton()->SetAttachment("item", "");
    arm->Skeleton()->SetAttachment("pri_hand_r", "pri_hand_r_1");
  }

  // The layers of every hair are prepared once per princess; a travelling
  // princess only takes strokes again.
  for (const auto& hair : princess->hairs) {
    // The loop covers every hair the princess owns, not just the worn one, so DropStyle can switch
    // styles without preparing layers itself.
    engine::GameObject* go = hair.Get();
    if (!go) continue;
    for (Painting* p : go->GetComponentsInChildren<Painting>(true)) {
      if (princess->isInitPainting) {
        p->SketchStart();
      } else {
        p->brushRadius = kBrushRadius;
        p->SketchInit();
      }
    }
  }
  // The flag is kept on the princess, not on the stage, so it goes with her into the next stage
  // object.
  princess->isInitPainting = true;
  _hairPaintings.clear();
  for (Painting* p : princess->GetHairPainting()) _hairPaintings.emplace_back(p);
  PaintNatural(false);

  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
  StartStep(0);
}

// Finds a carrying tool among the stage's children and arms it for touch. The spine reference is
// written only on success; a missing tool is logged and gives null, and the pick methods have to
// cope with that.
HairScene_Stage_0::TouchDragObject* HairScene_Stage_0::FindProxy(const char* child,
                                                                 engine::Ref<engine::SkeletonAnimation>* spine) {
  engine::GameObject* go = Child(gameObject(), child);
  auto* proxy = go ? go->GetComponent<TouchDragObject>() : nullptr;
  if (!proxy) {
    engine::LogError("GAME: " + name() + " has no proxy " + child);
    return nullptr;
  }
  ArmTool(proxy, kTouchScale);
  if (spine) *spine = engine::Ref<engine::SkeletonAnimation>(proxy->GetComponent<engine::SkeletonAnimation>());
  return proxy;
}

// Step 0 gathers the tools and colliders and lets the princess idle for a second; step 1 has the
// companion introduce the spray and then opens free play. Other step numbers are ignored.
void HairScene_Stage_0::StartStep(int step) {
  if (step == 0) {
    _selectHairRoot = engine::Ref<TouchDragObject>(FindProxy(kSelectHairRoot, nullptr));
    _selectSprayMove = engine::Ref<TouchDragObject>(FindProxy(kSelectSpray, &_selectSprayMoveSpine));
    _selectSprinkleMove = engine::Ref<TouchDragObject>(FindProxy(kSelectSprinkle, &_selectSprinkleMoveSpine));
    engine::GameObject* area = _selectSprinkleMove ? Child(_selectSprinkleMove->gameObject(), kShakerCollider) : nullptr;
    _sprinkleCollider = engine::Ref<engine::BoxCollider2D>(area ? area->GetComponent<engine::BoxCollider2D>() : nullptr);
    if (!_sprinkleCollider) engine::LogError("GAME: " + name() + " finds no shaker collider");
    Character* princess = character.Get();
    engine::GameObject* target = princess ? Child(princess->gameObject(), kHairTarget) : nullptr;
    _hairBoxCollider = engine::Ref<engine::BoxCollider2D>(target ? target->GetComponent<engine::BoxCollider2D>() : nullptr);
    if (!_hairBoxCollider) engine::LogError("GAME: " + name() + " finds no \"HairBoxCollider\" on the princess");
    // The hair-style stickers show the race's hair colour.
    auto* bar = stickerBar.Get();
    if (bar && !bar->stickerBar.empty() && bar->stickerBar[kStyleBar]) {
      const engine::Color colour = GameData::Instance()->GetHairColor(Race());
      for (auto* sticker : bar->stickerBar[kStyleBar]->gameObject()->GetComponentsInChildren<StickerBase>(true)) {
        if (auto* own = sticker->GetComponent<engine::SpriteRenderer>()) own->SetColor(colour);
        engine::GameObject* front = Child(sticker->gameObject(), "Front");
        if (auto* r = front ? front->GetComponent<engine::SpriteRenderer>() : nullptr) r->SetColor(colour);
      }
    }
    PlayPrincess("idle_01", true);
    // Bound ties the callback to this stage, and the call goes back through StartStep so that the
    // steps stay in one place.
    DelayStep(1.0f, Bound([](MiniGameStage& stage) { stage.StartStep(1); }));
    return;
  }
  if (step != 1) return;
  PlayKeySound("princess_idle");
  PlayPrincess("idle_02", true);
  auto reverseStart = Bound([](MiniGameStage& stage) {
    if (Character* princess = stage.character.Get()) princess->Hair_IdleAni();
  });
  auto gone = Bound([](MiniGameStage& stage) { static_cast<HairScene_Stage_0&>(stage).FreePlay(); });
  // Free play normally starts from the companion's second callback. With no companion it is called
  // directly, as otherwise the sticker bar would never open.
  if (auto* companion = tuffaloo.Get())
    companion->InGameShow(kSprayNarration, reverseStart, gone);
  else
    gone();
}

void HairScene_Stage_0::FreePlay() {
  if (Character* princess = character.Get()) {
    engine::Transform* t = princess->transform();
    // The target is worked out from her present world x, so a second call would move her a further
    // kSlideLeft to the left.
    engine::tween::MoveX(t, t->position().x - kSlideLeft, {.duration = kSlideSeconds, .ease = Ease::Linear});
  }
  ShowBarWithCheckBox();
}

// --- Carrying ---

std::string HairScene_Stage_0::SpineSkin(const engine::SkeletonAnimation* spine) {
  // Prefers the skin now set on the skeleton, since UISetter::SetSkin changes the tools' skins
  // during play. The initial skin name is the fallback when there is no skeleton or no skin on it,
  // and a null spine gives an empty name.
  if (!spine) return {};
  if (const auto* skeleton = spine->Skeleton(); skeleton && skeleton->skin()) return skeleton->skin()->name();
  return spine->initialSkinName;
}

std::string HairScene_Stage_0::StickerSkin(const StickerBase* sticker) {
  return SpineSkin(sticker ? sticker->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr);
}

// PickSticker runs first for every kind, then the kind decides which tool is carried. A kind this
// stage does not handle is undone: the sticker is shown again, the grab flag is cleared and the
// stage goes back to idle.
void HairScene_Stage_0::SelectSticker(StickerBase* sticker) {
  PickSticker(sticker);
  if (!sticker) return;
  switch (sticker->stickerType) {
    case Kind::HairShape:
      PickStyle(sticker);
      return;
    case Kind::HairColor:
      PickDye(sticker);
      return;
    case Kind::HairTwinkle:
      PickSparkle(sticker);
      return;
    default:
      engine::LogError("GAME: " + name() + " takes no sticker of kind " +
                       std::to_string(static_cast<int>(sticker->stickerType)));
      sticker->gameObject()->SetActive(true);
      _isGrap = false;
      BackToIdle();
  }
}

void HairScene_Stage_0::PickStyle(StickerBase* sticker) {
  TouchDragObject* carrier = _selectHairRoot.Get();
  Character* princess = character.Get();
  engine::GameObject* tpl = princess ? princess->HairPrefab(sticker->index) : nullptr;
  // A preview from the pick before may still be waiting for its delayed removal in DuringComeback,
  // so it is cleared before a new one is made.
  DestroyPreview();
  if (!carrier || !tpl) {
    engine::LogError("GAME: " + name() + " cannot carry the hair style " + std::to_string(sticker->index));
    sticker->gameObject()->SetActive(true);
    _isGrap = false;
    BackToIdle();
    return;
  }
  // The preview hangs under the carrier because DropStyle takes its hit collider from the
  // carrier's first child.
  engine::GameObject* preview = engine::Instantiate(tpl, carrier->transform());
  _selectHairMove = engine::Ref<engine::GameObject>(preview);
  preview->SetActive(true);
  carrier->SetTouchCollider(preview->GetComponent<engine::BoxCollider2D>());
  carrier->transform()->SetLocalScale(kPreviewScale);
  // Comes after the new touch collider and the new scale are set, so that the refreshed data
  // matches both.
  carrier->RefreshColliderData();
  CarryProxy(carrier);
}

void HairScene_Stage_0::PickDye(StickerBase* sticker) {
  TouchDragObject* spray = _selectSprayMove.Get();
  engine::GameObject* tip = spray ? Child(spray->gameObject(), kBrushPosition) : nullptr;
  const int n = static_cast<int>(_hairPaintings.size());
  for (int k = 0; k < n; ++k) {
    Painting* p = _hairPaintings[static_cast<size_t>(k)].Get();
    if (!p) continue;
    p->SketchStart();
    // Sticker 2 gives colour index 5. With four layers, layers 0 and 2 then paint in hair colour 5
    // and layers 1 and 3 in highlight colour 5.
    p->brushColor = DyeColor(k, n, sticker->index + 3);
    p->isTouchReady = true;
    // Every layer follows the same brush point at the spray's tip, so one movement of the spray
    // reaches all of them.
    p->brushPosition = engine::Ref<engine::GameObject>(tip);
  }
  UISetter::SetSkin(_selectSprayMoveSpine.Get(), StickerSkin(sticker));
  CarryProxy(spray);
  PlayKeySound(kSpraySound);
  UISetter::SetAnimation(_selectSprayMoveSpine.Get(), "move", true);
  _sprayParticle = engine::Ref<engine::GameObject>(EffectUnder(kSprayFirst + sticker->index, tip, kSprayEffectLocal));
  // Gathered from the new effect so that ReleaseDye can switch its emission off before the effect
  // is destroyed.
  _sprayParticleSystemEmi.Collect(_sprayParticle.Get());
}

void HairScene_Stage_0::PickSparkle(StickerBase* sticker) {
  // Cleared at each pick, so ReleaseSparkle counts a use only if this carry lit a slot.
  _isDropSprinkle = false;
  TouchDragObject* shaker = _selectSprinkleMove.Get();
  UISetter::SetSkin(_selectSprinkleMoveSpine.Get(), StickerSkin(sticker));
  CarryProxy(shaker);
  PlayKeySound(kShakerSound);
  UISetter::SetAnimation(_selectSprinkleMoveSpine.Get(), "move", true);
  engine::BoxCollider2D* area = _sprinkleCollider.Get();
  _sprinkleParticle = engine::Ref<engine::GameObject>(
      EffectUnder(kShakerFirst + sticker->index, area ? area->gameObject() : nullptr, {}));
}

// Starts the effect at the parent's world position, then attaches it and sets its local offset so
// it moves with the parent. With no parent the effect stays unattached at the origin.
engine::GameObject* HairScene_Stage_0::EffectUnder(int index, engine::GameObject* parent, engine::Vector3 local) {
  engine::GameObject* effect = PlayEffect(index, parent ? parent->transform()->position() : engine::Vector3{});
  if (effect && parent) {
    effect->transform()->SetParent(parent->transform(), false);
    effect->transform()->SetLocalPosition(local);
  }
  return effect;
}

// --- Per frame: the painting and the sparkles ---

void HairScene_Stage_0::Update() {
  // Only sparkles are handled here, and only while something is carried; for the style and dye
  // bars this method does nothing.
  if (!_isGrap) return;
  const auto* bar = stickerBar.Get();
  if (bar && bar->SelecIdx() == kSparkleBar) CheckSprinkle();
}

// One live layer with a stroke in progress is enough; layers that no longer exist are passed over.
bool HairScene_Stage_0::CheckDrawing() const {
  for (const auto& p : _hairPaintings)
    if (p && p->isDrawing) return true;
  return false;
}

int HairScene_Stage_0::GetDrawCount() const {
  int sum = 0;
  for (const auto& p : _hairPaintings)
    if (p) sum += p->drawCount;
  return sum;
}

void HairScene_Stage_0::CheckSprinkle() {
  engine::BoxCollider2D* area = _sprinkleCollider.Get();
  if (!area) return;
  // Several slots can light in the same frame. A disabled slot collider means the slot was lit a
  // moment ago and is still resting.
  for (const auto& ref : _sprinkleColliders) {
    engine::BoxCollider2D* slot = ref.Get();
    if (!slot || !slot->enabled() || !Util::IsIntersects(area, slot)) continue;
    LightSlot(slot);
  }
}

// Lights one slot, or changes the sparkle of a slot already lit. A visible sprite is the sign of a
// lit slot, which is why DropStyle hides the sprites when a new style is put on.
void HairScene_Stage_0::LightSlot(engine::BoxCollider2D* slot) {
  auto* renderer = slot->GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::LogWarning("GAME: " + name() + " sparkle slot " + slot->name() + " has no sprite renderer");
    return;
  }
  int variant = 0;
  if (renderer->enabled() && renderer->sprite()) {
    // A lit slot swaps its look: a sprite ending in 0 becomes variant 1, and any other becomes
    // variant 0. Its effect from the first lighting is kept, so no second one is added.
    variant = VariantOf(renderer->sprite()->name()) == '0' ? 1 : 0;
  } else {
    variant = engine::Random::Range(0, 2);
    if (engine::GameObject* lit = EffectUnder(kSlotLit, slot->gameObject(), {})) {
      lit->transform()->SetLocalScale(kSlotEffectScale);
      // One above the slot's own sprite, so the particles draw in front of the sparkle.
      const int order = renderer->sortingOrder() + 1;
      for (auto* r : lit->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) r->SetSortingOrder(order);
    }
  }
  renderer->SetEnabled(true);
  const std::string skin = SpineSkin(_selectSprinkleMoveSpine.Get());
  // The name ends in the shaker's skin, an underscore and the variant. With skin "a" and variant 1
  // the ending is "a_1", and its last character is what VariantOf reads at the next lighting.
  UISetter::SetSprite(renderer, atlas, kTwinkleFormat + skin + "_" + std::to_string(variant));

  // A quarter turn or so; the sparkle's effect keeps upright meanwhile.
  engine::Transform* t = slot->transform();
  // The tween and the delayed step below hold references and test them on each use, because the
  // slot may be gone before they finish.
  const engine::Ref<engine::Transform> turning(t);
  // The turn is relative, so each new lighting adds 45 to 90 degrees to the angle the slot already
  // has.
  engine::tween::LocalRotate(t, {0.0f, 0.0f, engine::Random::Range(45.0f, 90.0f)},
                             {.duration = kSlotTurnSeconds, .onUpdate = [turning] {
                                engine::Transform* tr = turning.Get();
                                if (tr && tr->childCount() > 0)
                                  tr->GetChild(0)->SetRotation(engine::Quaternion::Identity());
                              }},
                             engine::tween::RotateMode::Relative);
  // Without this pause CheckSprinkle would light the slot again on every frame the shaker stays
  // over it, flipping the variant each time.
  slot->SetEnabled(false);
  const engine::Ref<engine::BoxCollider2D> again(slot);
  DelayStep(kSlotRelightSeconds, [again] {
    if (engine::BoxCollider2D* s = again.Get()) s->SetEnabled(true);
  });
  _isDropSprinkle = true;
}

// --- Releasing ---

void HairScene_Stage_0::OnRelease(TouchDragObject* input) {
  DropProxy(input);
  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  // With no sticker the release is treated as a style; DropStyle then finds no sticker either and
  // sends the carrier back.
  const Kind kind = sticker ? sticker->stickerType : Kind::HairShape;
  if (kind == Kind::HairColor)
    ReleaseDye(input);
  else if (kind == Kind::HairTwinkle)
    ReleaseSparkle(input);
  else
    DropStyle(input);
}

void HairScene_Stage_0::DestroyPreview() {
  if (engine::GameObject* preview = _selectHairMove.Get()) engine::Destroy(preview);
  // Emptying the reference makes a repeated call do nothing and tells DuringComeback that no
  // preview is left.
  _selectHairMove = {};
}

// Puts the carried style on the princess if the preview's collider touches her hair target. A
// miss, a missing princess or a missing sticker changes nothing on her and sends the sticker back.
void HairScene_Stage_0::DropStyle(TouchDragObject* proxy) {
  engine::BoxCollider2D* probe = nullptr;
  if (proxy && proxy->transform()->childCount() > 0)
    probe = proxy->transform()->GetChild(0)->gameObject()->GetComponent<engine::BoxCollider2D>();
  engine::Collider2D* hit = probe ? HitByPrefix(proxy, kHairTarget, probe) : nullptr;
  // Done after the hit test, so the test works with the scale the carrier had on release.
  if (proxy) proxy->transform()->SetLocalScale(kPreviewScale);
  Character* princess = character.Get();
  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  if (!hit || !princess || !sticker) {
    ComebackSticker(proxy);
    return;
  }
  princess->SetHair(sticker->index);
  _hairPaintings.clear();
  for (Painting* p : princess->GetHairPainting()) _hairPaintings.emplace_back(p);
  // The reset removes dye from an earlier wearing, so a newly placed style begins in the race's
  // natural colours and has to be dyed again.
  PaintNatural(true);
  _sprinkleColliders.clear();
  for (engine::BoxCollider2D* slot : princess->GetHairSprinkleCollider()) {
    _sprinkleColliders.emplace_back(slot);
    if (auto* r = slot->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    // The child is the effect LightSlot attached. With it gone and the sprite hidden, the next
    // touch counts as a first lighting and brings a new effect.
    if (slot->transform()->childCount() > 0) engine::Destroy(slot->transform()->GetChild(0)->gameObject());
  }
  PlayKeySound("eff_hair_change");
  engine::GameObject* container = princess->attachHair.Get();
  if (container) {
    UISetter::Ggulung(container);
    PlayEffect(kStylePlaced, container->transform()->position() + kStyleEffectOffset);
  }
  princess->Hair_JoyWinkAni();
  // Styles are counted under 0 and sparkles under 2; ReleaseDye passes 1 to ReleasePainting.
  CountUse(0);
  // The style is now on her head, so the preview goes before the carrier returns.
  DestroyPreview();
  ReturnAfterHit(proxy);
}

void HairScene_Stage_0::DuringComeback(TouchDragObject* proxy, float seconds) {
  static_cast<void>(proxy);
  if (!_selectHairMove) return;
  // The preview lands with the carrier: a call on the same clock as the jump.
  auto landed = Bound([](MiniGameStage& stage) { static_cast<HairScene_Stage_0&>(stage).DestroyPreview(); });
  engine::tween::Tweens().DelayedCall(seconds, landed);
}

void HairScene_Stage_0::ReleaseDye(TouchDragObject* proxy) {
  std::vector<SketchLayer*> layers;
  // A layer that no longer exists is passed as null, so the list keeps its length and order.
  for (const auto& p : _hairPaintings) layers.push_back(p.Get());
  if (ReleasePainting(layers, _drawCnt, 1)) {
    if (Character* princess = character.Get()) princess->Hair_JoyWinkAni();
  }
  UISetter::SetAnimation(_selectSprayMoveSpine.Get(), "idle", true);
  // Emission stops first, then the effect is moved from the spray to the stage at its world
  // position. Particles already in the air can fade there for kSprayFadeSeconds instead of
  // travelling back with the spray.
  _sprayParticleSystemEmi.SetAll(false);
  if (engine::GameObject* effect = _sprayParticle.Get()) {
    effect->transform()->SetParent(transform(), true);
    engine::Destroy(effect, kSprayFadeSeconds);
  }
  _sprayParticle = {};
  _sprayParticleSystemEmi = {};
  StopKeySound(kSpraySound);
  ComebackSticker(proxy);
}

void HairScene_Stage_0::ReleaseSparkle(TouchDragObject* proxy) {
  // A shaker let go without lighting a slot brings no joy animation and no counted use, but the
  // sound, the effect and the tool are still put away below.
  if (_isDropSprinkle) {
    if (Character* princess = character.Get()) princess->Hair_JoyWinkAni();
    CountUse(2);
  }
  UISetter::SetAnimation(_selectSprinkleMoveSpine.Get(), "idle", true);
  // Destroyed at once, with no fading time as the spray has.
  if (engine::GameObject* effect = _sprinkleParticle.Get()) engine::Destroy(effect);
  _sprinkleParticle = {};
  StopKeySound(kShakerSound);
  ComebackSticker(proxy);
}

// --- The ending ---

void HairScene_Stage_0::ClearStage() {
  // The princess returns to her looping idle before EndContent takes over with this stage's
  // session name, closing pose and effect.
  PlayPrincess("idle_01", true);
  EndContent({.session = "Hair_Ending", .position = kEndingPosition, .scale = kEndingScale, .effect = kEndingEffect},
             Hearts());
}

}  // namespace Game::Quilvara::Scripts::Hair
