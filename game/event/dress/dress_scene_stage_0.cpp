/*
 * Dresses the princess by swapping attachments in the slots of her body and arm skeletons. Init
 * places her in pajamas and starts step 0; step 1 lets the companion speak and then opens the
 * sticker bar. A picked sticker goes onto the drag proxy, and an accepted drop makes it jump to
 * her, after which PutOn calls the routine for a dress, bottom or top. Those routines empty the
 * slots they own before filling them, and share isLongDress and _isBottomDress to remember what
 * the lower half wears.
 */
#include "game/event/dress/dress_scene_stage_0.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Dress {

namespace {

using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Kind = DressStage::EStickerType;
using Tavoli::Quilvara::Scripts::Common::GameData;

constexpr engine::Vector3 kPlace{0.0f, 0.9f, 0.0f};
constexpr engine::Vector3 kScale{0.27f, 0.27f, 1.0f};
constexpr engine::Vector3 kJumpScale{1.2f, 1.2f, 0.0f};
constexpr engine::Vector3 kParkScale{1.0f, 1.0f, 0.0f};
constexpr engine::Vector3 kTopEffectOffset{0.0f, 0.5f, 0.0f};
constexpr int kRewardDress = 9;

bool In(int index, std::initializer_list<int> set) {
  for (int i : set)
    if (i == index) return true;
  return false;
}

}  // namespace

void DressScene_Stage_0::Init() {
  // Without a princess only her setup is skipped; the reward bar and the first step still follow.
  if (Character* princess = PlacePrincess(kPlace, kScale)) {
    princess->Init(GameData::Instance()->selectRace, GameData::EBasicCostumeType::Pajama, false);
    princess->EyeCopySlot();
    princess->Hair_FrontOnOff(true);
    if (auto* band = princess->spriteHairBand.Get()) band->gameObject()->SetActive(false);
    Put(princess->spineBody.Get(), "princess_shadow", "");
    HangOnPrincess(kDressPhase);
    HangOnPrincess(kDressBoxCollider);
  }
  ApplyRewardBars({{6, 2, "Sub/StickerBar_Reward_Dress"}});
  StartStep(0);
}

// Steps other than 0 and 1 do nothing.
void DressScene_Stage_0::StartStep(int step) {
  if (step == 0) {
    FirstStep();
    return;
  }
  if (step != 1) return;
  PlayKeySound("princess_idle");
  PlayPrincess("idle_02", true);
  // Both callbacks receive the stage as an argument instead of capturing this, and the princess is
  // looked up again when the callback runs, as she may be gone by then.
  auto reverseStart = Bound([](MiniGameStage& s) {
    if (Character* princess = s.character.Get()) princess->Dress_IdleAni();
  });
  auto gone = Bound([](MiniGameStage& s) {
    auto& stage = static_cast<DressScene_Stage_0&>(s);
    stage.SlidePrincess(-kSlideLeft, {});
    stage.ShowBarWithCheckBox();
  });
  // With no companion to trigger it, gone is called directly; otherwise the bar would never open.
  if (auto* companion = tuffaloo.Get())
    companion->InGameShow("narr_princess_26", reverseStart, gone);
  else
    gone();
}

void DressScene_Stage_0::SelectSticker(StickerBase* sticker) {
  if (!IsKind(sticker, {Kind::DressTop, Kind::DressBottom, Kind::DressDress})) return;
  PickOntoProxy(sticker);
}

// Vertical correction added to the jump target, chosen per garment because the pieces differ in
// shape. A dress with index 3 lands 0.5 lower and one with index 2 lands 1.3 lower, while bottoms
// 1 and 5 fall through to 0.
float DressScene_Stage_0::TargetOffset(EStickerType kind, int i) {
  switch (kind) {
    case Kind::DressDress:
      return In(i, {0, 1, 4}) ? 0.0f : i == 3 ? -0.5f : -1.3f;
    case Kind::DressBottom:
      if (i == 0) return 0.7f;
      if (In(i, {2, 3, 4})) return 1.0f;
      if (i == 6) return 0.8f;
      if (i == 7) return 0.9f;
      if (i == 8) return 0.64f;
      return 0.0f;
    case Kind::DressTop:
      if (In(i, {0, 1, 2, 4, 7})) return -0.24f;
      return i == 6 ? 0.0f : 0.2f;
    default:
      return 0.0f;
  }
}

void DressScene_Stage_0::OnRelease(TouchDragObject* input) {
  if (!DroppedOn(input, {Kind::DressTop, Kind::DressBottom, Kind::DressDress}, kDressBoxCollider)) return;
  CountHit();
  // Reached only by an accepted drop: new clothes reset the hair accessory flag and the hand item,
  // while a missed drop leaves both as they were.
  GameData* gd = GameData::Instance();
  gd->isHairAcc = false;
  gd->handItem.clear();

  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  const Kind kind = sticker->stickerType;
  const int index = sticker->index;
  engine::SkeletonAnimation* body = Body();
  // A dress aims at the body's own position, the other kinds at a bone. For bottom 0 the final
  // height is the "bottom" bone's y plus 0.7.
  engine::Vector3 target{};
  if (kind == Kind::DressDress) {
    target = body ? body->transform()->position() : engine::Vector3{};
    PlayKeySound("dress_wear_dress");
  } else {
    target = BonePosition(body, kind == Kind::DressBottom ? "bottom" : "top");
    PlayKeySound("dress_wear_cloth");
  }
  target.y += TargetOffset(kind, index);
  // Kind and index are copied into the callback, so a later change of the selected sticker can't
  // alter which garment is put on.
  JumpOnto(input ? input->transform() : nullptr, target, kJumpScale,
           Bound([kind, index](MiniGameStage& s) { static_cast<DressScene_Stage_0&>(s).PutOn(kind, index); }));
}

void DressScene_Stage_0::PutOn(EStickerType kind, int index) {
  Character* princess = character.Get();
  if (princess) princess->Dress_JoyWinkAni();
  // Base name of the garment; the routines below append "-0", "-1" and so on to name its pieces.
  const std::string n = ProxyItemName(kNameCut);
  const engine::Vector3 at = princess ? princess->transform()->position() : engine::Vector3{};
  if (kind == Kind::DressDress) {
    PutOnDress(index, n);
    PlayEffect(kDressEffect, at);
  } else if (kind == Kind::DressBottom) {
    PutOnBottom(index, n);
    PlayEffect(kBottomEffect, at);
  } else {
    PutOnTop(index, n);
    PlayEffect(kTopEffect, at + kTopEffectOffset);
  }
  AfterPutOn(kParkScale);
}

// A dress covers both halves, so the top, sleeve and bottom slots are all emptied first; a piece
// of the previous outfit would otherwise show wherever this dress has none.
void DressScene_Stage_0::PutOnDress(int i, const std::string& n) {
  Character* princess = character.Get();
  if (!princess) return;
  engine::SkeletonAnimation* body = princess->spineBody.Get();
  engine::SkeletonAnimation* arm = princess->spineArm.Get();
  Empty(body, {"pajamas_top_0", "pajamas_top_1", "pajamas_top_2", "top", "top_arm_r_2", "top_arm_l_2",
               "top_arm_r_2_back", "top_arm_l_2_back"});
  Empty(arm, {"top_arm_r_1", "top_arm_l_1", "top_arm_r_1_back", "top_arm_l_1_back"});
  Empty(body, {"pajamas_bottom_0", "pajamas_bottom_1", "pajamas_bottom_2", "bottom", "bottom_leg_l_1",
               "bottom_leg_r_1", "bottom_pay_1-3", "bottom_pay_1-4", "bottom_back", "dress_reward_5"});
  // The reward dress has fixed attachment names, so n is not used for it.
  if (i == kRewardDress) {
    Put(body, "top", "dress_reward_0");
    Put(body, "top_arm_r_2", "dress_reward_2");
    Put(body, "top_arm_l_2", "dress_reward_1");
    Put(body, "bottom", "dress_reward_3");
    Put(body, "bottom_back", "dress_reward_4");
    Put(body, "dress_reward_5", "dress_reward_5");
  } else {
    Put(body, "top", n + "-0");
    if (i != 0) {
      Put(body, "top_arm_r_2", n + "-2");
      Put(body, "top_arm_l_2", n + "-1");
    }
    // The pieces after the upper sleeves, numbered on from "-3"; the skirt last.
    if (In(i, {2, 3, 6})) {
      Put(arm, "top_arm_r_1", n + "-4");
      Put(arm, "top_arm_l_1", n + "-3");
    }
    if (i == 3) {
      Put(arm, "top_arm_r_1_back", n + "-6");
      Put(arm, "top_arm_l_1_back", n + "-5");
    }
    if (i == 7) {
      Put(body, "top_arm_r_2_back", n + "-4");
      Put(body, "top_arm_l_2_back", n + "-3");
    }
    // The skirt's number depends on how many pieces precede it. Dress 0 has no sleeves and uses
    // "-1"; dress 3 has used "-0" to "-6", so its skirt is "-7".
    if (i == 0) Put(body, "bottom", n + "-1");
    if (In(i, {1, 4, 5, 8})) Put(body, "bottom", n + "-3");
    if (In(i, {2, 6, 7})) Put(body, "bottom", n + "-5");
    if (i == 3) Put(body, "bottom", n + "-7");
  }
  // Dresses 5 and up, the reward dress included, count as long and get the pajama bottoms back
  // under the skirt. This must come after the emptying above, which cleared those slots.
  if (i > 4) {
    princess->isLongDress = true;
    for (const char* slot : {"pajamas_bottom_0", "pajamas_bottom_1", "pajamas_bottom_2"}) Put(body, slot, slot);
  } else {
    princess->isLongDress = false;
  }
  _isBottomDress = true;
}

// Touches only the lower slots, so the current top stays on. One-piece bottoms use the bare name;
// the others start at "-0". Bottom 5, for example, fills the skirt, both legs and two extra slots
// with "-0" to "-4".
void DressScene_Stage_0::PutOnBottom(int i, const std::string& n) {
  Character* princess = character.Get();
  if (!princess) return;
  engine::SkeletonAnimation* body = princess->spineBody.Get();
  Empty(body, {"pajamas_bottom_0", "pajamas_bottom_1", "pajamas_bottom_2", "bottom", "bottom_leg_l_1",
               "bottom_leg_r_1", "bottom_pay_1-3", "bottom_pay_1-4", "bottom_back"});
  if (In(i, {0, 1, 2, 4, 7})) {
    Put(body, "bottom", n);
  } else {
    Put(body, "bottom", n + "-0");
    if (In(i, {3, 5, 8})) {
      Put(body, "bottom_leg_l_1", n + "-1");
      Put(body, "bottom_leg_r_1", n + "-2");
    }
    if (i == 5) {
      Put(body, "bottom_pay_1-3", n + "-3");
      Put(body, "bottom_pay_1-4", n + "-4");
    }
    if (i == 6) Put(body, "bottom_back", n + "-1");
  }
  princess->isLongDress = false;
  _isBottomDress = true;
}

void DressScene_Stage_0::PutOnTop(int i, const std::string& n) {
  Character* princess = character.Get();
  if (!princess) return;
  engine::SkeletonAnimation* body = princess->spineBody.Get();
  engine::SkeletonAnimation* arm = princess->spineArm.Get();
  // The list includes "dress_reward_5", a slot only the reward dress fills, so that piece goes
  // when a top replaces it.
  Empty(body, {"pajamas_top_0", "pajamas_top_1", "pajamas_top_2", "top", "top_arm_r_2", "top_arm_l_2",
               "top_arm_r_2_back", "top_arm_l_2_back", "dress_reward_5"});
  Empty(arm, {"top_arm_r_1", "top_arm_l_1", "top_arm_r_1_back", "top_arm_l_1_back"});
  Put(body, "top", n + "-0");
  Put(body, "top_arm_r_2", n + "-2");
  Put(body, "top_arm_l_2", n + "-1");
  if (In(i, {0, 1, 2, 4, 7})) Put(arm, "top_arm_r_1", n + "-4");
  // Top 3 is in this set but not in the one above, so it gets a left lower sleeve and no right
  // one.
  if (In(i, {0, 1, 2, 3, 4, 7})) Put(arm, "top_arm_l_1", n + "-3");
  if (In(i, {0, 1})) {
    Put(arm, "top_arm_r_1_back", n + "-6");
    Put(arm, "top_arm_l_1_back", n + "-5");
  }
  // Top 6 has no lower sleeves, so "-3" and "-4" name its back pieces here.
  if (i == 6) {
    Put(body, "top_arm_r_2_back", n + "-4");
    Put(body, "top_arm_l_2_back", n + "-3");
  }
  // Once a dress or bottom has been put on, the length it set is kept, because a top doesn't
  // change the lower half.
  if (!_isBottomDress) princess->isLongDress = false;
}

void DressScene_Stage_0::ClearStage() { EndMiddleStage(Hearts(), 1.5f); }

}  // namespace Game::Quilvara::Scripts::Dress
