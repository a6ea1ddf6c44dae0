/*
 * Makes Character and PrincessDemo known to the engine's type registry under string names. Each
 * field is a pair of a name and a member pointer, and the name repeats the member's spelling
 * exactly, odd spellings included. PrincessDemo also offers one method by name.
 */
#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/frame/character/character.h"
#include "game/frame/character/princess_demo.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

// Has to run on the registry before something looks up either type by name. A member that is not
// listed here cannot be reached through the registry.
void RegisterCharacterFields(engine::TypeRegistry& types) {
  // The underscored state is listed next to the wired objects. _isSetRace matters most: Init puts
  // the race look on only while it is false, so a value set through this field decides whether
  // that happens.
  types.Add<Character>("Character")
      .Field("atalsCommonPrincess", &Character::atalsCommonPrincess)
      .Field("atalsMakeupPrincess", &Character::atalsMakeupPrincess)
      .Field("spineBody", &Character::spineBody)
      .Field("spineEye", &Character::spineEye)
      .Field("spineArm", &Character::spineArm)
      .Field("spineMouth", &Character::spineMouth)
      .Field("spineWing", &Character::spineWing)
      .Field("spineHairAcc", &Character::spineHairAcc)
      .Field("spriteEyeBrowR", &Character::spriteEyeBrowR)
      .Field("spriteEyeBrowL", &Character::spriteEyeBrowL)
      .Field("spriteEyeLashR", &Character::spriteEyeLashR)
      .Field("spriteEyeLashL", &Character::spriteEyeLashL)
      .Field("spriteEyeLidR", &Character::spriteEyeLidR)
      .Field("spriteEyeLidL", &Character::spriteEyeLidL)
      .Field("spriteEyeDoubleLidR", &Character::spriteEyeDoubleLidR)
      .Field("spriteEyeDoubleLidL", &Character::spriteEyeDoubleLidL)
      .Field("spriteCheekR", &Character::spriteCheekR)
      .Field("spriteCheekL", &Character::spriteCheekL)
      .Field("spriteLips", &Character::spriteLips)
      .Field("attachHair", &Character::attachHair)
      .Field("hairs", &Character::hairs)
      .Field("isInitPainting", &Character::isInitPainting)
      .Field("spriteHairBand", &Character::spriteHairBand)
      .Field("face", &Character::face)
      .Field("isLongDress", &Character::isLongDress)
      .Field("teaCupName", &Character::teaCupName)
      .Field("itemName", &Character::itemName)
      .Field("isCostumDress", &Character::isCostumDress)
      .Field("_hair", &Character::_hair)
      .Field("_hairIdx", &Character::_hairIdx)
      .Field("_colorIdx", &Character::_colorIdx)
      .Field("_isSetRace", &Character::_isSetRace)
      .Field("_raceType", &Character::_raceType);
  // Reroll is registered as a method, so it can be called by its name.
  types.Add<PrincessDemo>("PrincessDemo")
      .Field("races", &PrincessDemo::races)
      .Field("randomLook", &PrincessDemo::randomLook)
      .Method("Reroll", &PrincessDemo::Reroll);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
