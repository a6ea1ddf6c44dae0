// The princess's start and her first look: the race once, then a basic outfit.
#include "game/frame/character/character.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

void Character::Start() { SetHandler(); }

void Character::Init(ERaceType race, EBasicCostumeType costume, bool setHair) {
  _raceType = race;
  // The race look goes on once: a later Init keeps skins, face sprites and hair.
  if (!_isSetRace) {
    SetRace(race, setHair);
    _isSetRace = true;
  }
  if (isCostumDress) return;
  switch (costume) {
    case EBasicCostumeType::Pajama:
      SetPajama();
      break;
    case EBasicCostumeType::Dress:
      SetBasicDress();
      isLongDress = true;
      break;
    case EBasicCostumeType::Gown:
      break;
  }
  UISetter::SetActive(spineWing.Get(), false);
  UISetter::SetActive(spineHairAcc.Get(), false);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
