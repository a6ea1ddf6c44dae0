/*
 * Ties the reward components and their fields to the names the type registry knows them by, one
 * chain of calls for each type. The strings stand apart from the C++ members: a member can be
 * renamed here freely while its string stays, but a changed string no longer matches data that
 * uses the old one. HeartEffect's running counts are not registered and start from their
 * initializers in the class.
 */
#include "game/frame/reward/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/reward/heart_effect.h"
#include "game/frame/reward/reward_demo.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/reward/tuffaloo_popup.h"

namespace Tavoli::Quilvara::Scripts::Common {

void RegisterRewardTypes(engine::TypeRegistry& types) {
  types.Add<HeartEffect>("HeartEffect")
      .Field("hearts", &HeartEffect::hearts)
      .Field("middleDests", &HeartEffect::middleDests)
      .Field("dest", &HeartEffect::dest)
      .Field("heartText", &HeartEffect::heartText)
      .Field("heartWorldText", &HeartEffect::heartWorldText);
  types.Add<Tuffaloo>("Tuffaloo").Field("spineTuffaloo", &Tuffaloo::spineTuffaloo);
  types.Add<TuffalooPopup>("TuffalooPopup")
      .Field("spineTuffaloo", &TuffalooPopup::spineTuffaloo)
      .Field("back", &TuffalooPopup::back)
      .Field("particle", &TuffalooPopup::particle);
  types.Add<GamePopup>("GamePopup").Field("back", &GamePopup::back).Field("popupBack", &GamePopup::popupBack);
  // The one type here that also registers methods, which makes PlayReward and TogglePopup
  // reachable by name as well as from code.
  types.Add<RewardDemo>("RewardDemo")
      .Field("soundData", &RewardDemo::soundData)
      .Field("heartEffect", &RewardDemo::heartEffect)
      .Field("tuffaloo", &RewardDemo::tuffaloo)
      .Field("tuffalooPopup", &RewardDemo::tuffalooPopup)
      .Field("gamePopup", &RewardDemo::gamePopup)
      .Field("race", &RewardDemo::race)
      .Field("aniPrefix", &RewardDemo::aniPrefix)
      .Field("narration", &RewardDemo::narration)
      .Field("count", &RewardDemo::count)
      .Method("PlayReward", &RewardDemo::PlayReward)
      .Method("TogglePopup", &RewardDemo::TogglePopup);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
