/*
 * Dresses the scene's characters once in Start, and keeps the random look in Reroll so that it can
 * be drawn again at any time.
 */
#include "game/frame/character/princess_demo.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

void PrincessDemo::Start() {
  for (size_t i = 0; i < races.size(); ++i) {
    Character* c = races[i].Get();
    if (!c) continue;
    // The race repeats every three entries: index 3 gets value 0 again.
    c->SetRace(static_cast<GameData::ERaceType>(i % 3), true);
    c->SetBasicDress();
    c->isLongDress = true;
  }
  if (Character* c = randomLook.Get()) c->SetRace(GameData::ERaceType::white, true);
  Reroll();
}

void PrincessDemo::Reroll() {
  if (Character* c = randomLook.Get()) c->SetRandomCustomize();
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
