// GameData's shared princess: made on demand, parked under the kept GameData
// object between scenes, and handed part by part to and from a scene's copy.
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/frame/character/character.h"
#include "game/frame/game_data.h"
#include "game/frame/painting.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace {

constexpr const char* kCharacterTemplate = "Prefabs/Character";

// Every paint layer under the rig's hair objects stops taking strokes.
void HairTouchOff(const Character::Character& cha) {
  // Passing true reaches paint layers under hidden hairs too; entries whose object is gone are
  // skipped.
  for (const auto& hair : cha.hairs)
    if (engine::GameObject* go = hair.Get())
      for (Painting* p : go->GetComponentsInChildren<Painting>(true)) p->SetTouchEnable(false);
}

// `part` takes the place of `place` (its parent, local position and scale, no
// rotation) and `place` is destroyed. False, logged, when either is missing.
bool TakePlace(engine::GameObject* part, engine::GameObject* place, const char* what) {
  if (!part || !place) {
    engine::LogWarning(std::string("GAME: GameData CopyCharacterParts: no ") + what + " to move" +
                       (part ? " into" : "") + "; the part stays as it is");
    return false;
  }
  // Without this return the part would be destroyed below as its own place.
  if (part == place) return true;
  engine::Transform* from = part->transform();
  engine::Transform* to = place->transform();
  // The parent changes first, then the local values of the old place are copied, so the part lands
  // exactly where the other stood: a face that stood at height 2.5 is replaced by one at 2.5.
  from->SetParent(to->parent(), false);
  from->SetLocalPosition(to->localPosition());
  from->SetLocalScale(to->localScale());
  from->SetLocalRotation(engine::Quaternion::Identity());
  // Comes last because the parent, position and scale are read from this object above.
  engine::Destroy(place);
  return true;
}

}  // namespace

// The reference reads empty once the princess has been destroyed, so the same test covers the
// first call and a princess lost with her scene.
Character::Character* GameData::GetCharacter(engine::Transform* parent) {
  Character::Character* cha = _character.Get();
  if (!cha) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate(kCharacterTemplate);
    engine::GameObject* go = tpl ? engine::Instantiate(tpl) : nullptr;
    cha = go ? go->GetComponent<Character::Character>() : nullptr;
    if (!cha) {
      engine::LogError(std::string("GAME: GameData GetCharacter: \"") + kCharacterTemplate +
                       "\" gives no princess; there is none to show");
      // An instance without the component would otherwise stay in the scene as a stray object.
      if (go) engine::Destroy(go);
      return nullptr;
    }
    go->SetName("Character");
    _character = cha;
    // Runs only for a new princess: a later change of selectRace shows after DestroyCharacter and
    // another GetCharacter, not on the one already made.
    cha->Init(selectRace, EBasicCostumeType::Dress, true);
  }
  cha->transform()->SetParent(parent);
  cha->gameObject()->SetActive(true);
  return cha;
}

void GameData::MoveCharacterDonDestroy() {
  Character::Character* cha = _character.Get();
  if (!cha) {
    engine::LogWarning("GAME: GameData MoveCharacterDonDestroy: no shared princess to park");
    return;
  }
  cha->gameObject()->SetActive(false);
  cha->transform()->SetParent(transform());
  // GetCharacter does not turn touch on again; a scene that wants strokes on her hair enables it
  // itself.
  HairTouchOff(*cha);
}

void GameData::CopyCharacterParts(Character::Character* cha, ECharacterPartsType partsType, bool moveToLobby) {
  // Comes before the check of cha, so even a call with null leaves a shared princess behind when
  // the template is there.
  if (!_character) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate(kCharacterTemplate);
    engine::GameObject* go = tpl ? engine::Instantiate(tpl, transform()) : nullptr;
    Character::Character* made = go ? go->GetComponent<Character::Character>() : nullptr;
    if (!made) {
      engine::LogError(std::string("GAME: GameData CopyCharacterParts: \"") + kCharacterTemplate +
                       "\" gives no princess; nothing is handed over");
      if (go) engine::Destroy(go);
      return;
    }
    go->SetName("Character");
    _character = made;
    made->Init(selectRace, EBasicCostumeType::Dress, true);
  }
  if (!cha) {
    engine::LogWarning("GAME: GameData CopyCharacterParts: no princess to hand parts with");
    return;
  }
  Character::Character& source = moveToLobby ? *cha : *_character.Get();
  Character::Character& target = moveToLobby ? *_character.Get() : *cha;
  // When cha is the shared princess herself there is nothing to hand over.
  if (&source == &target) return;
  switch (partsType) {
    case ECharacterPartsType::Makeup:
      // Leaving here keeps the target's references on its own face, since nothing has moved.
      if (!TakePlace(source.face.Get(), target.face.Get(), "face")) return;
      // The target's old skeletons and sprites went with its old face, so each reference is set to
      // the moved object. The source keeps its references as well, and both now name the same
      // objects.
      target.face = source.face;
      target.spineEye = source.spineEye;
      target.spineMouth = source.spineMouth;
      target.spriteEyeBrowR = source.spriteEyeBrowR;
      target.spriteEyeBrowL = source.spriteEyeBrowL;
      target.spriteEyeLashR = source.spriteEyeLashR;
      target.spriteEyeLashL = source.spriteEyeLashL;
      target.spriteEyeLidR = source.spriteEyeLidR;
      target.spriteEyeLidL = source.spriteEyeLidL;
      target.spriteEyeDoubleLidR = source.spriteEyeDoubleLidR;
      target.spriteEyeDoubleLidL = source.spriteEyeDoubleLidL;
      target.spriteCheekR = source.spriteCheekR;
      target.spriteCheekL = source.spriteCheekL;
      target.spriteLips = source.spriteLips;
      // The source has just given its face away, so its front hair is hidden.
      source.Hair_FrontOnOff(false);
      // Must follow the new spineEye, so that the target reacts to the moved eye and not to the
      // destroyed one.
      target.SetHandler();
      break;
    case ECharacterPartsType::Hair:
      if (!TakePlace(source.attachHair.Get(), target.attachHair.Get(), "hair container")) return;
      target.attachHair = source.attachHair;
      // The hair objects and the current hair moved with their container: the
      // target's own list would point at the destroyed ones.
      target.hairs = source.hairs;
      // The current hair and its indices go along, so that the target reports the hair it now
      // shows: with hair 10 handed over, its GetHairIdx gives 10.
      target._hair = source._hair;
      target._hairIdx = source._hairIdx;
      target._colorIdx = source._colorIdx;
      target.isInitPainting = source.isInitPainting;
      // The source's list still names the moved hair objects, so this switches off touch on the
      // hair the target now wears.
      HairTouchOff(source);
      break;
    case ECharacterPartsType::Dress:
      break;
  }
}

// The reference is not cleared by hand; it reads empty after the destroy, and a second call finds
// nothing to do.
void GameData::DestroyCharacter() {
  if (Character::Character* cha = _character.Get()) engine::Destroy(cha->gameObject());
}

}  // namespace Tavoli::Quilvara::Scripts::Common
