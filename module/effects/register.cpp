/*
 * Adds the module's component types to the engine's type registry, each under a string name, and
 * lists for some of them the fields that can be reached by name. Fields a component fills by
 * itself in Awake or while running are left out of those lists.
 */
#include "module/effects/register.h"

#include "engine/core/engine.h"
#include "engine/tween/scene_fields.h"
#include "module/effects/fade.h"
#include "module/effects/focus.h"
#include "module/effects/loading_progress.h"
#include "module/effects/loading_spine.h"
#include "module/effects/loading_sprite.h"
#include "module/effects/loading_sprite_no_bg.h"
#include "module/effects/screen_data.h"
#include "module/effects/screen_effect_manager.h"
#include "module/effects/screen_extension.h"
#include "module/effects/transition_tour.h"

namespace Pavix::Module::ScreenEffect {

void RegisterScreenEffectTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // One type stands for the whole set: once ScreenEffectManager is found, a repeated call on the
  // same engine adds nothing.
  if (types.Find(typeid(ScreenEffectManager))) return;
  // No fields are listed, since the manager fills its references in Awake and when a view is first
  // read.
  types.Add<ScreenEffectManager>("ScreenEffectManager");
  types.Add<ScreenExtension>("ScreenExtension");
  types.Add<Fade>("Fade");
  types.Add<Focus>("Focus")
      .Field("_material", &Focus::_material)
      .Field("_easeType", &Focus::_easeType)
      .Field("_animationCurve", &Focus::_animationCurve)
      .Field("_texture2D", &Focus::_texture2D)
      .Field("_isEaseType", &Focus::_isEaseType);
  types.Add<LoadingProgress>("LoadingProgress")
      .Field("backGroundImage", &LoadingProgress::backGroundImage)
      .Field("animationSprites", &LoadingProgress::animationSprites)
      .Field("animationImage", &LoadingProgress::animationImage)
      .Field("slider", &LoadingProgress::slider)
      .Field("FrameRate", &LoadingProgress::FrameRate)
      .Field("SliderMoveAmount", &LoadingProgress::SliderMoveAmount);
  // _backgroundImage is not listed because Awake takes it from the view's own object.
  types.Add<LoadingSprite>("LoadingSprite")
      .Field("animationSprites", &LoadingSprite::animationSprites)
      .Field("animationImage", &LoadingSprite::animationImage)
      .Field("FrameRate", &LoadingSprite::FrameRate);
  // This class lives in the global namespace, hence the leading ::. animationStrings is not
  // listed, so its texts come from the initializer in the class.
  types.Add<::LoadingSpriteNoBG>("LoadingSpriteNoBG")
      .Field("animationSprites", &::LoadingSpriteNoBG::animationSprites)
      .Field("animationImage", &::LoadingSpriteNoBG::animationImage)
      .Field("loadingText", &::LoadingSpriteNoBG::loadingText)
      .Field("FrameRate", &::LoadingSpriteNoBG::FrameRate);
  // Awake looks up the skeletal graphic, so there is no field to list.
  types.Add<LoadingSpine>("LoadingSpine");
  types.Add<TransitionTour>("TransitionTour")
      .Field("nextScene", &TransitionTour::nextScene)
      .Field("title", &TransitionTour::title);
}

}  // namespace Pavix::Module::ScreenEffect
