/*
 * Puts the last items on three skeletons, hand items on the arm, wings on their own and shoes on
 * the body, and then ends the content. OnRelease chooses the target bone and starts the jump; the
 * landing callback does the put-on, plays the effect and calls AfterPutOn last. The bar's change
 * callback fades a long skirt in the shoes category, and ClearStage brings it back to full before
 * the ending. For a chain, EndInChain reads GameData's moveSceneFrom to decide whether the
 * companion speaks first.
 */
#include "game/event/dress/dress_scene_stage_2.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Dress {

namespace {

using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Kind = DressStage::EStickerType;
using Tavoli::Quilvara::Scripts::Common::GameData;

constexpr engine::Vector3 kPlace{-1.45f, 0.9f, 0.0f};
constexpr engine::Vector3 kScale{0.27f, 0.27f, 1.0f};
// The x matches kPlace, so the box stands in line with the princess.
constexpr engine::Vector3 kColliderPlace{-1.45f, -0.84f, 0.0f};
constexpr engine::Vector3 kOne{1.0f, 1.0f, 0.0f};
constexpr engine::Vector3 kParkScale{1.2f, 1.2f, 0.0f};
constexpr engine::Vector3 kShoesEffectOffset{-0.3f, 0.0f, 0.0f};
constexpr engine::Vector3 kWingPunch{0.2f, -0.2f, 0.0f};
constexpr float kFadeSeconds = 1.0f;
constexpr float kEndingFadeSeconds = 0.5f;
constexpr const char* kPartyScene = "12.QV_Party";

// The two times are the fade seconds of the front and the back slot. The colour stays white, so
// only the alpha changes.
void SkirtTo(engine::SkeletonAnimation* body, float alpha, float front, float back) {
  if (!body) return;
  UISetter::SetSlotColor(body, "bottom", {1, 1, 1, alpha}, front);
  UISetter::SetSlotColor(body, "bottom_back", {1, 1, 1, alpha}, back);
}

}  // namespace

void DressScene_Stage_2::Init() {
  if (PlacePrincess(kPlace, kScale)) {
    DressWithoutClothesStage();
    engine::Transform* own = transform()->Find(kDressBoxCollider);
    // One drop box is enough. If she brought one from an earlier stage, this stage's copy is
    // destroyed; if not, the copy is placed while still under the stage, where kColliderPlace is
    // meant, and then hung on her.
    if (!PrincessCarries(kDressBoxCollider)) {
      if (own) own->SetLocalPosition(kColliderPlace);
      HangOnPrincess(kDressBoxCollider);
    } else if (own) {
      engine::Destroy(own->gameObject());
    }
  }
  // The middle number is the bar's category, with shoes at 2 as in kShoesCategory. The first
  // numbers run 3, 5, 4, so they do not follow the category order.
  ApplyRewardBars({{3, 0, "Sub/StickerBar_Reward_Item"},
                   {5, 1, "Sub/StickerBar_Reward_Wing"},
                   {4, 2, "Sub/StickerBar_Reward_Shoes"}});
  StartStep(0);
}

void DressScene_Stage_2::StartStep(int step) {
  if (step == 0) {
    FirstStep();
    return;
  }
  if (step != 1) return;
  if (Character* princess = character.Get()) princess->Dress_IdleAni();
  // The callback is set before the bar is shown, so the first change of category already reaches
  // SkirtFade.
  if (auto* bar = stickerBar.Get())
    bar->changeStartCallback = Bound([](MiniGameStage& s) { static_cast<DressScene_Stage_2&>(s).SkirtFade(); });
  ShowBarWithCheckBox();
}

void DressScene_Stage_2::SkirtFade() {
  Character* princess = character.Get();
  if (!princess || !princess->isLongDress) return;
  // On entering the shoes the front takes 1 second to reach 0.4 while the back gets a time of 0.
  // In the other categories both return to 1 over 1 second.
  if (SelectedCategory() == kShoesCategory)
    SkirtTo(princess->spineBody.Get(), kFadedAlpha, kFadeSeconds, 0.0f);
  else
    SkirtTo(princess->spineBody.Get(), 1.0f, kFadeSeconds, kFadeSeconds);
}

void DressScene_Stage_2::SelectSticker(StickerBase* sticker) {
  if (!IsKind(sticker, {Kind::DressItem, Kind::DressWing, Kind::DressShose})) return;
  PickOntoProxy(sticker);
}

void DressScene_Stage_2::OnRelease(TouchDragObject* input) {
  if (!DroppedOn(input, {Kind::DressItem, Kind::DressWing, Kind::DressShose}, kDressBoxCollider)) return;
  GameData* gd = GameData::Instance();
  // The change flag is read before this hit sets it.
  const bool changedBefore = gd->isCharacterChange;
  CountHit();
  // Only the first change of a character not changed before drops the hair accessory; after that
  // the flag stays as the earlier stage left it.
  if (!changedBefore) gd->isHairAcc = false;
  gd->isCharacterChange = true;
  // Wings or shoes dropped before a hand item clear the old one; after PutOnHandItem they keep it.
  if (!_isWearHandItem) gd->handItem.clear();

  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  const Kind kind = sticker->stickerType;
  const int index = sticker->index;
  engine::SkeletonAnimation* body = Body();
  // The target is taken at the drop and captured, so the effect plays where the proxy was sent
  // even if the bone has moved by then.
  engine::Vector3 target{};
  if (kind == Kind::DressItem) {
    target = BonePosition(body, "pri_hand_r");
    PlayKeySound("dress_wear_hand");
  } else if (kind == Kind::DressWing) {
    target = BonePosition(body, "wing");
    PlayKeySound("dress_wear_wings");
  } else {
    target = BonePosition(body, "pri_sh");
    PlayKeySound("dress_wear_shoes");
  }
  JumpOnto(input ? input->transform() : nullptr, target, kOne,
           Bound([kind, index, target](MiniGameStage& s) {
             auto& stage = static_cast<DressScene_Stage_2&>(s);
             if (Character* princess = stage.character.Get()) princess->Dress_JoyWinkAni();
             if (kind == Kind::DressShose) {
               stage.PutOnShoes(index);
               stage.PlayEffect(kShoesEffect, target + kShoesEffectOffset);
             } else if (kind == Kind::DressItem) {
               stage.PutOnHandItem();
               stage.PlayEffect(kHandItemEffect, target);
             } else {
               stage.PutOnWings();
               stage.PlayEffect(kWingEffect, target);
             }
             stage.AfterPutOn(kParkScale);
           }));
}

void DressScene_Stage_2::PutOnShoes(int index) {
  engine::SkeletonAnimation* body = Body();
  const std::string n = ProxyItemName(kNameCut);
  // All shoe slots are emptied first, pajama shoes included, because a one-piece shoe fills only
  // two of them and would leave the "_2" slots of the last pair showing.
  Empty(body, {"shose_l_1", "shose_r_1", "shose_l_2", "shose_r_2", "pajamas_shose_l", "pajamas_shose_r"});
  // Shoes 2 to 4 have two pieces per foot: "shose_free_2" gives "shose_free_2_l-1" and
  // "shose_free_2_l-2", while "shose_free_1" gives only "shose_free_1_l".
  if (index >= 2 && index <= 4) {
    Put(body, "shose_l_1", n + "_l-1");
    Put(body, "shose_r_1", n + "_r-1");
    Put(body, "shose_l_2", n + "_l-2");
    Put(body, "shose_r_2", n + "_r-2");
  } else {
    Put(body, "shose_l_1", n + "_l");
    Put(body, "shose_r_1", n + "_r");
  }
}

void DressScene_Stage_2::PutOnHandItem() {
  engine::SkeletonAnimation* arm = Arm();
  const std::string n = ProxyItemName(kNameCut);
  Put(arm, "item", n);
  Put(arm, "pri_hand_r", "");
  GameData::Instance()->handItem = n;
  _isWearHandItem = true;
}

void DressScene_Stage_2::PutOnWings() {
  Character* princess = character.Get();
  engine::SkeletonAnimation* wing = princess ? princess->spineWing.Get() : nullptr;
  if (!wing) {
    engine::LogError("GAME: " + name() + " has no wing skeleton");
    return;
  }
  wing->gameObject()->SetActive(true);
  UISetter::SetSkin(wing, ProxyItemName(kWingCut));
  engine::Transform* t = wing->transform();
  // A punch still running is completed first, so the new one starts from the resting scale and
  // quick changes of wings do not add up.
  engine::tween::Tweens().KillTarget(t, true);
  engine::tween::PunchScale(t, kWingPunch, {.duration = 1.0f}, 4, 1.0f);
}

void DressScene_Stage_2::ClearStage() {
  Character* princess = character.Get();
  // The stage may end with the shoes category open and the skirt at 0.4, so it is brought back in
  // half a second.
  if (princess) SkirtTo(princess->spineBody.Get(), 1.0f, kEndingFadeSeconds, kEndingFadeSeconds);
  // She moves to the middle but keeps her height.
  const engine::Vector3 at = princess ? engine::Vector3{0.0f, princess->transform()->position().y, 0.0f}
                                      : engine::Vector3{};
  EndContent({.session = "Clothes_Ending", .position = at, .scale = std::nullopt, .effect = kEndingEffect}, Hearts());
}

void DressScene_Stage_2::EndInChain() {
  const GameData& gd = *GameData::Instance();
  if (gd.moveSceneFrom != kPartyScene) {
    InvokeClearStage();
    return;
  }
  auto* companion = tuffaloo.Get();
  engine::SkeletonAnimation* spine = companion ? companion->spineTuffaloo.Get() : nullptr;
  if (spine) UISetter::SetAnimation(spine, gd.aniPrefix + "talk", true);
  // Handed to the voice line as its callback: the companion goes back to idle and only then is the
  // stage cleared. The companion is looked up again, and the clear goes ahead without one.
  auto talked = Bound([](MiniGameStage& s) {
    const auto* c = s.tuffaloo.Get();
    if (auto* sp = c ? c->spineTuffaloo.Get() : nullptr)
      UISetter::SetAnimation(sp, GameData::Instance()->aniPrefix + "idle", true);
    s.InvokeClearStage();
  });
  Pavix::Module::Sound::SoundManager::Instance()->Extension()->Play("narr_princess_68", talked);
}

}  // namespace Game::Quilvara::Scripts::Dress
