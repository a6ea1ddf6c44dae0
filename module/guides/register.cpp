/*
 * Binds string names to the members of the guide classes in the engine's type registry. The shared
 * base goes in first, then each kind passes through AddKind, which links it to that base and adds
 * its start and stop methods, and the chained calls add the kind's own fields. The strings are the
 * keys that scene data uses, so renaming a member must not change its string unless the data
 * changes too.
 */
#include "module/guides/register.h"

#include "engine/core/engine.h"
#include "engine/tween/scene_fields.h"
#include "module/guides/hands_guide_all_side.h"
#include "module/guides/hands_guide_circle.h"
#include "module/guides/hands_guide_drag.h"
#include "module/guides/hands_guide_drag_two_side.h"
#include "module/guides/hands_guide_hold.h"
#include "module/guides/hands_guide_touch.h"

namespace Pavix::Module::HandsGuide::Scripts {

namespace {

// Does the part common to every kind, then hands back the builder so that the caller can chain the
// kind's fields in the same statement. T must derive from HandsGuide and have both methods.
template <class T>
engine::TypeRegistry::Builder<T> AddKind(engine::TypeRegistry& types, const char* name) {
  auto b = types.Add<T>(name);
  // The word `template` is required because the type of b depends on T; without it the `<` would
  // be read as less-than.
  b.template Base<HandsGuide>()
      .Method("StartHandGuide", &T::StartHandGuide)
      .Method("StopHandGuide", &T::StopHandGuide);
  return b;
}

}  // namespace

void RegisterHandsGuideTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // HandsGuide stands for the whole set: once it is known, a repeated call for the same engine
  // adds nothing. Registering it elsewhere beforehand would therefore leave out all the kinds.
  if (types.Find(typeid(HandsGuide))) return;
  // These settings are registered once, on the base, and are not repeated by the kinds below.
  types.Add<HandsGuide>("HandsGuide")
      .Field("playOnWake", &HandsGuide::playOnWake)
      .Field("loop", &HandsGuide::loop)
      .Field("loopInterval", &HandsGuide::loopInterval)
      .Field("startDelay", &HandsGuide::startDelay)
      .Field("animationCurve", &HandsGuide::animationCurve)
      .Method("StartHandGuide", &HandsGuide::StartHandGuide)
      .Method("StopHandGuide", &HandsGuide::StopHandGuide);
  // The only kind without an audioClip, as it plays no sound.
  AddKind<HandsGuideAllSide>(types, "HandsGuideAllSide")
      .Field("radius", &HandsGuideAllSide::radius)
      .Field("rotateDuration", &HandsGuideAllSide::rotateDuration)
      .Field("rotateAngle", &HandsGuideAllSide::rotateAngle)
      .Field("circle", &HandsGuideAllSide::circle)
      .Field("pivot", &HandsGuideAllSide::pivot)
      .Field("handle", &HandsGuideAllSide::handle);
  // Has the same six fields as the all-side kind, but each class declares its own members, so both
  // lists have to be kept up separately.
  AddKind<HandsGuideCircle>(types, "HandsGuideCircle")
      .Field("radius", &HandsGuideCircle::radius)
      .Field("rotateDuration", &HandsGuideCircle::rotateDuration)
      .Field("rotateAngle", &HandsGuideCircle::rotateAngle)
      .Field("circle", &HandsGuideCircle::circle)
      .Field("pivot", &HandsGuideCircle::pivot)
      .Field("handle", &HandsGuideCircle::handle)
      .Field("trailRenderer", &HandsGuideCircle::trailRenderer)
      .Field("audioClip", &HandsGuideCircle::audioClip);
  AddKind<HandsGuideDrag>(types, "HandsGuideDrag")
      .Field("moveDuration", &HandsGuideDrag::moveDuration)
      .Field("moveStartDelay", &HandsGuideDrag::moveStartDelay)
      .Field("spriteChangeDelay", &HandsGuideDrag::spriteChangeDelay)
      .Field("fadeOutDuration", &HandsGuideDrag::fadeOutDuration)
      .Field("startSpot", &HandsGuideDrag::startSpot)
      .Field("endSpot", &HandsGuideDrag::endSpot)
      .Field("basicSpr", &HandsGuideDrag::basicSpr)
      .Field("holdSpr", &HandsGuideDrag::holdSpr)
      .Field("handle", &HandsGuideDrag::handle)
      .Field("trailRenderer", &HandsGuideDrag::trailRenderer)
      .Field("audioClip", &HandsGuideDrag::audioClip);
  // The drag kind's fields except fadeOutDuration: this hand rests at both ends and moves back
  // instead of fading out and starting over.
  AddKind<HandsGuideDragTwoSide>(types, "HandsGuideDragTwoSide")
      .Field("moveDuration", &HandsGuideDragTwoSide::moveDuration)
      .Field("moveStartDelay", &HandsGuideDragTwoSide::moveStartDelay)
      .Field("spriteChangeDelay", &HandsGuideDragTwoSide::spriteChangeDelay)
      .Field("startSpot", &HandsGuideDragTwoSide::startSpot)
      .Field("endSpot", &HandsGuideDragTwoSide::endSpot)
      .Field("basicSpr", &HandsGuideDragTwoSide::basicSpr)
      .Field("holdSpr", &HandsGuideDragTwoSide::holdSpr)
      .Field("handle", &HandsGuideDragTwoSide::handle)
      .Field("trailRenderer", &HandsGuideDragTwoSide::trailRenderer)
      .Field("audioClip", &HandsGuideDragTwoSide::audioClip);
  // `pointEffectSRrs` is a list of points, while the touch kind's `pointEffectSRr` is a single
  // mark; the two strings differ by one letter.
  AddKind<HandsGuideHold>(types, "HandsGuideHold")
      .Field("pointSpriteChangeInterval", &HandsGuideHold::pointSpriteChangeInterval)
      .Field("afterDelay", &HandsGuideHold::afterDelay)
      .Field("fadeInDuration", &HandsGuideHold::fadeInDuration)
      .Field("basicSpr", &HandsGuideHold::basicSpr)
      .Field("holdSpr", &HandsGuideHold::holdSpr)
      .Field("pointEffectSRrs", &HandsGuideHold::pointEffectSRrs)
      .Field("handle", &HandsGuideHold::handle)
      .Field("audioClip", &HandsGuideHold::audioClip);
  // In the touch kind fadeInDuration is the length of the fade to alpha 0. The public `_cPlayAuto`
  // is not registered, since it is the handle of the running routine and not a setting.
  AddKind<HandsGuideTouch>(types, "HandsGuideTouch")
      .Field("afterDelay", &HandsGuideTouch::afterDelay)
      .Field("spriteChangeDelay", &HandsGuideTouch::spriteChangeDelay)
      .Field("fadeInDuration", &HandsGuideTouch::fadeInDuration)
      .Field("basicSpr", &HandsGuideTouch::basicSpr)
      .Field("holdSpr", &HandsGuideTouch::holdSpr)
      .Field("handle", &HandsGuideTouch::handle)
      .Field("pointEffectSRr", &HandsGuideTouch::pointEffectSRr)
      .Field("audioClip", &HandsGuideTouch::audioClip);
}

}  // namespace Pavix::Module::HandsGuide::Scripts
