// The lobby's princess: taken from her parking place (or made) at the lobby's
// start, shown on the map, animated with her hand item, and handed over to the
// content the child enters.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/slot_snapshot.h"
#include "game/frame/ui_setter.h"
#include "module/services/firebase_manager.h"
#include "scenes/lobby/lobby_scene.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::SlotSnapshot;
using Tavoli::Quilvara::Scripts::Common::UISetter;

// Local values, so where she stands on screen depends on the parent that TakeCharacter put her
// under.
const engine::Vector3 kMapPosition{0.0f, 2.6f, 0.0f};
const engine::Vector3 kMapScale{0.23f, 0.23f, 1.0f};
constexpr int kMapOrder = 6;

// An empty reference and an animation without a skeleton both come back as null, so callers need a
// single check.
engine::skeleton::Skeleton* SkeletonOf(const engine::Ref<engine::SkeletonAnimation>& spine) {
  engine::SkeletonAnimation* s = spine.Get();
  return s ? s->Skeleton() : nullptr;
}

// Empties or fills a slot the skeleton has; a missing slot is left alone.
void SetIfPresent(engine::skeleton::Skeleton& skeleton, const char* slot, const std::string& attachment) {
  if (skeleton.FindSlot(slot)) skeleton.SetAttachment(slot, attachment);
}

// What every slot of a skeleton shows now: copies, so emptying them later
// never touches the princess on screen.
std::vector<SlotSnapshot> Snapshot(const engine::Ref<engine::SkeletonAnimation>& spine) {
  std::vector<SlotSnapshot> out;
  engine::skeleton::Skeleton* skeleton = SkeletonOf(spine);
  // The empty list still replaces what GameData held for this layer, so HandOverCharacter does not
  // leave an older look behind.
  if (!skeleton) {
    engine::LogWarning("GAME: LobbyScene: a princess layer without a skeleton; its look is not saved");
    return out;
  }
  out.reserve(skeleton->Slots().size());
  for (const auto& slot : skeleton->Slots()) out.push_back({slot->name(), slot->attachmentName(), slot->color});
  return out;
}

// The hand item in the arm's "item" slot instead of the bare hand.
void ShowHandItem(engine::skeleton::Skeleton& arm, const std::string& item) {
  // The hand slot is emptied along with this, because otherwise the bare hand and the item would
  // both be drawn.
  arm.SetAttachment("item", item);
  SetIfPresent(arm, "pri_hand_r", "");
}

// ParkWithLook reparents her under GameData and saves the slots of three layers, ParkHidden leaves
// the move to MoveCharacterDonDestroy, and Drop clears the carried look instead of keeping her.
enum class Handling { ParkWithLook, ParkHidden, Drop };

}  // namespace

// Looks for a princess under GameData first and asks GetCharacter for one when there is none, or
// when the object of that name has no Character component. The result may still be empty, which is
// why the other methods test _character before using it.
void LobbyScene::TakeCharacter() {
  GameData& gd = *GameData::Instance();
  engine::Transform* parked = gd.transform()->Find("Character");
  Character* cha = parked ? parked->gameObject()->GetComponent<Character>() : nullptr;
  if (parked && !cha) engine::LogWarning("GAME: LobbyScene: the parked \"Character\" is no princess; a new one is made");
  if (cha) {
    // The "CharacterRoot" found under the map is preferred, and the characterRoot field is the
    // fallback. With neither she keeps her parent under GameData but is still activated and used.
    engine::Transform* place = sceneRoot ? sceneRoot->transform()->Find("CharacterRoot") : nullptr;
    if (!place && characterRoot) place = characterRoot->transform();
    if (!place) engine::LogWarning("GAME: LobbyScene: no \"CharacterRoot\" under the map; the princess stays parked");
    else cha->transform()->SetParent(place);
    // She may come back inactive, as after the album, so she is switched on whichever parent she
    // got.
    cha->gameObject()->SetActive(true);
    gd._character = engine::Ref<Character>(cha);
  } else {
    cha = gd.GetCharacter(characterRoot ? characterRoot->transform() : nullptr);
    // The name matters: the search at the top finds a parked princess by "Character", so one
    // without it would be passed over at the next lobby.
    if (cha) cha->gameObject()->SetName("Character");
  }
  _character = engine::Ref<Character>(cha);
}

void LobbyScene::ShowCharacter() {
  Character* cha = _character.Get();
  if (!cha) return;
  const GameData& gd = *GameData::Instance();
  engine::Transform* t = cha->transform();
  // Tweens still running on her transform would go on writing to it and overwrite the position and
  // scale set below.
  engine::tween::Tweens().KillTarget(t);
  if (engine::SkeletonAnimation* body = cha->spineBody.Get()) body->SetMaskInteraction(engine::SpriteMaskInteraction::None);
  t->SetLocalPosition(kMapPosition);
  t->SetLocalScale(kMapScale);
  if (auto* group = cha->gameObject()->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(kMapOrder);
  cha->Hair_FrontOnOff(true);
  UISetter::SetActive(cha->spriteHairBand.Get(), false);
  // The accessory is only ever switched on here; when the flag is false its state is left as it
  // came.
  if (gd.isHairAcc) UISetter::SetActive(cha->spineHairAcc.Get(), true);
  if (engine::skeleton::Skeleton* arm = SkeletonOf(cha->spineArm); arm && !gd.handItem.empty())
    ShowHandItem(*arm, gd.handItem);

  engine::skeleton::Skeleton* body = SkeletonOf(cha->spineBody);
  if (!body) return;
  // The general shadow is cleared first, since one of the two specific shadows below takes its
  // place.
  SetIfPresent(*body, "princess_shadow", "");
  // An empty "bottom" slot means no long dress is worn, whatever the flag says. This must come
  // before the flag is read: with isLongDress true and the slot empty, the flag turns false,
  // "princess_shadow_nomal" is filled and "princess_shadow_dress" is emptied. The flag is not
  // raised here.
  if (engine::skeleton::Slot* bottom = body->FindSlot("bottom"); bottom && bottom->attachmentName().empty())
    cha->isLongDress = false;
  const bool longDress = cha->isLongDress;
  SetIfPresent(*body, "princess_shadow_nomal", longDress ? "" : "princess_shadow_nomal");
  SetIfPresent(*body, "princess_shadow_dress", longDress ? "princess_shadow_dress" : "");
}

// Without a princess the callback is dropped, not run, so a chain waiting for it ends there.
void LobbyScene::CharacterSetAni(const std::string& aniName, bool loop, Action callback) {
  Character* cha = _character.Get();
  if (!cha) return;
  if (!GameData::Instance()->handItem.empty()) {
    if (engine::skeleton::Skeleton* arm = SkeletonOf(cha->spineArm)) {
      // Zero width folds the hand away while the height keeps the bone's setup value. This is
      // repeated at every animation start, so PrincessAni and the photo poses get it without doing
      // anything themselves.
      if (engine::skeleton::Bone* hand = arm->FindBone("pri_hand_r"))
        hand->scaleOverride = engine::Vector2{0.0f, hand->data().scaleY};
      else
        engine::LogWarningOnce("lobby:hand_bone", "GAME: LobbyScene: the arm has no bone \"pri_hand_r\" to fold away");
      SetIfPresent(*arm, "pri_hand_r", "");
    }
  }
  cha->SetAni(aniName, loop, std::move(callback));
}

void LobbyScene::HandOverCharacter(const std::string& sceneName) {
  GameData& gd = *GameData::Instance();
  struct Target {
    // A reference into GameData's own scene names, which outlive this local table.
    const std::string& scene;
    Handling handling;
    const char* click;
  };
  const Target targets[] = {
      {gd.Hair, Handling::ParkWithLook, "Hair"},       {gd.Makeup, Handling::ParkWithLook, "Make_up"},
      {gd.Dress, Handling::ParkWithLook, "Dress"},     {gd.Spa, Handling::ParkHidden, "Spa"},
      {gd.Nail, Handling::ParkHidden, "Nail"},         {gd.AfternoonTea_OP, Handling::Drop, "Tea"},
      {gd.Party_OP, Handling::Drop, "Party"},
  };
  const Target* target = nullptr;
  // The loop does not stop at a match, so if two entries shared a scene name the later one would
  // win.
  for (const Target& t : targets)
    if (t.scene == sceneName) target = &t;
  if (!target) return;  // a scene the lobby does not know: no hand-over, no analytics

  Character* cha = _character.Get();
  switch (target->handling) {
    case Handling::ParkWithLook:
      // Leaving the switch here still reaches the warning and the analytics call below.
      if (!cha) break;
      cha->transform()->SetParent(gd.transform());  // parked, and still shown until the scene changes
      gd.originBodySlots = Snapshot(cha->spineBody);
      gd.originArmSlots = Snapshot(cha->spineArm);
      gd.originEyeSlots = Snapshot(cha->spineEye);
      break;
    case Handling::ParkHidden:
      if (!cha) break;
      // GameData's reference is set before the move, in the same order as OnAlbum uses.
      gd._character = engine::Ref<Character>(cha);
      gd.MoveCharacterDonDestroy();
      break;
    // Works on GameData alone and so needs no princess. Clearing the flag, the item and the three
    // slot lists keeps the old look from reaching the next content.
    case Handling::Drop:
      // She ends with the lobby; the chain's princess starts from its first scene.
      gd.isHairAcc = false;
      gd.handItem.clear();
      gd.originBodySlots.clear();
      gd.originArmSlots.clear();
      gd.originEyeSlots.clear();
      break;
  }
  // Drop is left out because it hands nobody over, so a missing princess is no problem there.
  if (!cha && target->handling != Handling::Drop)
    engine::LogWarning("GAME: LobbyScene: no princess to hand over to " + sceneName);
  FirebaseManager::Instance()->ContentsClick(target->click);
}

}  // namespace Game::Quilvara::Scripts::Lobby
