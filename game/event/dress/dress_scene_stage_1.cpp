/*
 * Carries one accessories visit from pick to put-on. SelectSticker shows the chosen item on the
 * dragged proxy, OnRelease checks the drop and sends the proxy jumping, and the landing callback
 * writes the attachments or the skin, plays the effect and ends with AfterPutOn. The kind and
 * index are captured at the drop, but the item's name is read from the sprites at landing, so they
 * must still show the item then. GameData's isHairAcc and handItem change at the drop, and
 * isHairAcc is set again when a hair accessory lands.
 */
#include "game/event/dress/dress_scene_stage_1.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Dress {

namespace {

using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Kind = DressStage::EStickerType;
using Tavoli::Quilvara::Scripts::Common::GameData;

constexpr engine::Vector3 kPlace{0.0f, -5.29f, 0.0f};
constexpr engine::Vector3 kScale{1.0f, 1.0f, 1.0f};
constexpr engine::Vector3 kOne{1.0f, 1.0f, 0.0f};
// The negative x flips the right earring while it jumps, so the two sprites face each other on her
// ears.
constexpr engine::Vector3 kMirrored{-1.0f, 1.0f, 0.0f};
constexpr engine::Vector3 kEarringEffectOffset{-0.1f, 0.0f, 0.0f};

engine::SpriteRenderer* ChildRenderer(engine::Component* owner, const char* child) {
  engine::Transform* t = owner ? owner->transform()->Find(child) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void DressScene_Stage_1::Init() {
  if (PlacePrincess(kPlace, kScale)) DressWithoutClothesStage();
  ApplyRewardBars({{0, 0, "Sub/StickerBar_Reward_AccessoriesHair"},
                   {1, 1, "Sub/StickerBar_Reward_AccessoriesEarring"},
                   {2, 2, "Sub/StickerBar_Reward_AccessoriesNecklace"}});
  StartStep(0);
}

void DressScene_Stage_1::StartStep(int step) {
  if (step == 0) {
    FirstStep();
    TouchDragObject* proxy = _selectItemMove.Get();
    // The pair is looked up once here and kept; SelectSticker, OnRelease and PutOnEarrings all
    // work on these two renderers.
    _selectEarringLSprite = engine::Ref<engine::SpriteRenderer>(ChildRenderer(proxy, "EarringL"));
    _selectEarringRSprite = engine::Ref<engine::SpriteRenderer>(ChildRenderer(proxy, "EarringR"));
    return;
  }
  if (step != 1) return;
  PlayKeySound("narr_princess_28");
  SlidePrincess(-kSlideLeft, Bound([](MiniGameStage& s) { s.ShowBarWithCheckBox(); }));
}

void DressScene_Stage_1::SelectSticker(StickerBase* sticker) {
  if (!IsKind(sticker, {Kind::AccessoriesHair, Kind::AccessoriesEarring, Kind::AccessoriesNecklace})) return;
  PickSticker(sticker);
  engine::SpriteRenderer* own = _selectItemMoveSprite.Get();
  engine::SpriteRenderer* left = _selectEarringLSprite.Get();
  engine::SpriteRenderer* right = _selectEarringRSprite.Get();
  // Earrings show on the two children only, so the proxy's own renderer is switched off; the other
  // kinds do the reverse.
  if (sticker->stickerType == Kind::AccessoriesEarring) {
    if (own) own->SetEnabled(false);
    for (auto [renderer, at] : {std::pair{left, kEarringL}, std::pair{right, kEarringR}}) {
      if (!renderer) continue;
      renderer->SetEnabled(true);
      // The last jump left each child on an ear, so both go back to their start beside the proxy's
      // centre, 0.34 to the left and right.
      renderer->transform()->SetLocalPosition(at);
      DressFromAtlas(renderer, sticker);
    }
  } else {
    if (own) own->SetEnabled(true);
    DressFromAtlas(own, sticker);
    if (left) left->SetEnabled(false);
    if (right) right->SetEnabled(false);
  }
  CarryProxy(_selectItemMove.Get(), true);
}

engine::Vector3 DressScene_Stage_1::HairAccPosition() const {
  const Character* princess = character.Get();
  const engine::SkeletonAnimation* acc = princess ? princess->spineHairAcc.Get() : nullptr;
  return acc ? acc->transform()->position() : engine::Vector3{};
}

void DressScene_Stage_1::OnRelease(TouchDragObject* input) {
  if (!DroppedOn(input, {Kind::AccessoriesHair, Kind::AccessoriesEarring, Kind::AccessoriesNecklace}, kCollider))
    return;
  CountHit();
  GameData* gd = GameData::Instance();
  // An earring dropped before any hair accessory of this visit clears the flag. Once PutOnHairAcc
  // has run, later drops leave it alone. The hand item is cleared by each accepted drop.
  if (!_isWearHairAcc) gd->isHairAcc = false;
  gd->handItem.clear();

  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  const Kind kind = sticker->stickerType;
  const int index = sticker->index;
  PlayKeySound("dress_wear_accessories");
  engine::SkeletonAnimation* body = Body();
  if (kind == Kind::AccessoriesEarring) {
    // Without a renderer the landing callback runs at once, so the put-on still reaches
    // AfterPutOn.
    auto jump = [](engine::SpriteRenderer* r, engine::Vector3 scale, engine::Vector3 target, Action landed) {
      if (!r) {
        if (landed) landed();
        return;
      }
      engine::Transform* t = r->transform();
      engine::tween::Scale(t, scale, {.duration = kPutOnSeconds, .ease = engine::tween::Ease::Linear});
      engine::tween::Jump(t, target, kPutOnPower, 1,
                          {.duration = kPutOnSeconds, .ease = engine::tween::Ease::Linear, .onComplete = landed});
    };
    // Both jumps last kPutOnSeconds, and only the left one carries the callback, so PutOnEarrings
    // runs once for the pair.
    jump(_selectEarringRSprite.Get(), kMirrored, BonePosition(body, "earring_r"), {});
    jump(_selectEarringLSprite.Get(), kOne, BonePosition(body, "earring_l"),
         Bound([index](MiniGameStage& s) { static_cast<DressScene_Stage_1&>(s).PutOnEarrings(index); }));
    return;
  }
  const bool necklace = kind == Kind::AccessoriesNecklace;
  // Hair accessories have a skeleton of their own, so they aim at its position instead of a body
  // bone.
  const engine::Vector3 target = necklace ? BonePosition(body, "necklace") : HairAccPosition();
  JumpOnto(input ? input->transform() : nullptr, target, kOne, Bound([necklace, index](MiniGameStage& s) {
             auto& stage = static_cast<DressScene_Stage_1&>(s);
             if (necklace)
               stage.PutOnNecklace();
             else
               stage.PutOnHairAcc(index);
           }));
}

void DressScene_Stage_1::PutOnEarrings(int index) {
  Character* princess = character.Get();
  if (princess) princess->Dress_JoyWinkAni();
  const engine::SpriteRenderer* left = _selectEarringLSprite.Get();
  // The left child's sprite gives the name for both sides, since the proxy's own renderer was not
  // dressed with the earring.
  const std::string n = left && left->sprite() ? CutName(left->sprite()->name(), kBodyCut) : std::string();
  engine::SkeletonAnimation* body = Body();
  // Pair 2 has two pieces per ear: "earring_free_2" fills "earring_r" with "earring_free_2_r-1"
  // and the extra slot with "earring_free_2_r-2". Other pairs have one, such as
  // "earring_free_1_r", and must empty the extra slots or the second pieces of pair 2 would stay
  // on.
  if (index == 2) {
    Put(body, "earring_r", n + "_r-1");
    Put(body, "earring_l", n + "_l-1");
    Put(body, "earring_free_2_r-2", n + "_r-2");
    Put(body, "earring_free_2_l-2", n + "_l-2");
  } else {
    Put(body, "earring_r", n + "_r");
    Put(body, "earring_l", n + "_l");
    Empty(body, {"earring_free_2_r-2", "earring_free_2_l-2"});
  }
  PlayEffect(kEarringEffect, BonePosition(body, "earring_l") + kEarringEffectOffset);
  AfterPutOn(kOne);
}

void DressScene_Stage_1::PutOnNecklace() {
  Character* princess = character.Get();
  if (princess) princess->Dress_JoyWinkAni();
  engine::SkeletonAnimation* body = Body();
  Put(body, "necklace", ProxyItemName(kBodyCut));
  PlayEffect(kNecklaceEffect, BonePosition(body, "necklace"));
  AfterPutOn(kOne);
}

void DressScene_Stage_1::PutOnHairAcc(int index) {
  Character* princess = character.Get();
  if (princess) princess->Dress_JoyWinkAni();
  engine::SkeletonAnimation* acc = princess ? princess->spineHairAcc.Get() : nullptr;
  if (acc) {
    acc->gameObject()->SetActive(true);
    // The longer cut leaves only the skin's name, such as "pay_1" for sticker 4.
    UISetter::SetSkin(acc, ProxyItemName(kSkinCut));
    engine::Transform* t = acc->transform();
    // The skeleton's first child belongs to accessory 0 and is hidden for the others.
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(index == 0);
  }
  GameData::Instance()->isHairAcc = true;
  _isWearHairAcc = true;
  PlayEffect(kHairAccEffect, HairAccPosition());
  AfterPutOn(kOne);
}

void DressScene_Stage_1::ClearStage() { EndMiddleStage(Hearts(), 1.5f); }

}  // namespace Game::Quilvara::Scripts::Dress
