/*
 * Describes the particle components to the type registry, so that their fields and methods can be
 * reached by string name. The strings are given apart from the member pointers: renaming a C++
 * member leaves its registered name as it was, and data using that name keeps working only while
 * the string stays. Members without an entry can be used from C++ only.
 */
#include "module/particles/register.h"

#include "engine/core/engine.h"
#include "module/particles/change_color.h"
#include "module/particles/follow_effect.h"
#include "module/particles/particle_controller.h"
#include "module/particles/particle_prefabs.h"
#include "module/particles/particle_scaler.h"
#include "module/particles/start_effect.h"
#include "module/particles/tail_effect.h"
#include "module/particles/ui_particle_controller.h"
#include "module/particles/ui_selector_controller.h"

namespace Pavix::Module::Particles {

void RegisterParticlesTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // ParticleScaler stands for the whole set, so a repeated call adds nothing. It has to be
  // registered here together with the others; if it were added elsewhere first, the rest would be
  // skipped.
  if (types.Find(typeid(ParticleScaler))) return;
  // Start reads particleSortingOrder once; a later change goes through ParticleSortingOrderChange,
  // which takes the order as an argument and leaves the field alone. A new scaleSize shows after
  // ParticleScaleChange, while UpdateParticleScaleByCamera overwrites it.
  types.Add<ParticleScaler>("ParticleScaler")
      .Field("scaleSize", &ParticleScaler::scaleSize)
      .Field("cameraDefaultSize", &ParticleScaler::cameraDefaultSize)
      .Field("particleSortingOrder", &ParticleScaler::particleSortingOrder)
      .Method("ParticleSortingOrderChange", &ParticleScaler::ParticleSortingOrderChange)
      .Method("ParticleScaleChange", &ParticleScaler::ParticleScaleChange)
      .Method("UpdateParticleScaleByCamera", &ParticleScaler::UpdateParticleScaleByCamera);
  types.Add<ChangeColor>("ChangeColor")
      .Field("midpoint", &ChangeColor::midpoint)
      .Field("StartColor", &ChangeColor::StartColor)
      .Field("ChangedColor", &ChangeColor::ChangedColor);
  // The size limits and colors are read once, in Start; the three speeds are read in Update, so
  // changing them affects a running effect.
  types.Add<StartEffect>("StartEffect")
      .Field("moveSpeed", &StartEffect::moveSpeed)
      .Field("sizeSpeed", &StartEffect::sizeSpeed)
      .Field("colorSpeed", &StartEffect::colorSpeed)
      .Field("colors", &StartEffect::colors)
      .Field("minSize", &StartEffect::minSize)
      .Field("maxSize", &StartEffect::maxSize);
  types.Add<TailEffect>("TailEffect")
      .Field("objStart", &TailEffect::objStart)
      .Field("objEnd", &TailEffect::objEnd)
      .Field("objParticle", &TailEffect::objParticle)
      .Field("startDelayTime", &TailEffect::startDelayTime)
      .Field("moveSpeed", &TailEffect::moveSpeed)
      .Field("curveAngle", &TailEffect::curveAngle)
      .Field("currentType", &TailEffect::currentType)
      .Field("isRepeat", &TailEffect::isRepeat)
      .Method("PlayEffect", &TailEffect::PlayEffect)
      .Method("Reset", &TailEffect::Reset)
      .Method("RepeatAction", &TailEffect::RepeatAction);
  // PlayEffect is also a TailEffect method name: a method is identified by its type and name
  // together.
  types.Add<FollowEffect>("FollowEffect")
      .Field("objMain", &FollowEffect::objMain)
      .Method("SetInit", &FollowEffect::SetInit)
      .Method("PlayEffect", &FollowEffect::PlayEffect);
  types.Add<ParticleController>("ParticleController")
      .Field("objParticles", &ParticleController::objParticles)
      .Method("Reset", &ParticleController::Reset)
      .Method("StartSplash", &ParticleController::StartSplash)
      .Method("StartTwinkle", &ParticleController::StartTwinkle)
      .Method("StartSpin", &ParticleController::StartSpin)
      .Method("StartBurst", &ParticleController::StartBurst)
      .Method("StartTouch", &ParticleController::StartTouch)
      .Method("StartSteam", &ParticleController::StartSteam)
      .Method("StartFlyUp", &ParticleController::StartFlyUp)
      .Method("StartFlyDown", &ParticleController::StartFlyDown)
      .Method("StartTrail", &ParticleController::StartTrail)
      .Method("StartFollow", &ParticleController::StartFollow)
      .Method("StartPattern", &ParticleController::StartPattern);
  // Properties, not fields, because the data holds paths while the members of the same names hold
  // loaded templates. Setting "objMiniParticles" calls SetMiniPaths, which runs Load(0, ...) and
  // replaces that list; reading it returns the paths last set, not the templates.
  types.Add<ParticlePrefabs>("ParticlePrefabs")
      .Property("objMiniParticles", &ParticlePrefabs::MiniPaths, &ParticlePrefabs::SetMiniPaths)
      .Property("objFullParticles", &ParticlePrefabs::FullPaths, &ParticlePrefabs::SetFullPaths)
      .Property("objWaterParticles", &ParticlePrefabs::WaterPaths, &ParticlePrefabs::SetWaterPaths)
      .Property("objEtcParticles", &ParticlePrefabs::EtcPaths, &ParticlePrefabs::SetEtcPaths);
  // MakeParticle has no entry, so callers reach it through the C++ class, as the viewer tests do.
  types.Add<UIParticleController>("UIParticleController")
      .Field("btnPlay", &UIParticleController::btnPlay)
      .Field("toggleLooping", &UIParticleController::toggleLooping)
      .Method("PlayParticle", &UIParticleController::PlayParticle)
      .Method("OnToggleLooping", &UIParticleController::OnToggleLooping);
  // objUISelector refers to the object that carries the UIParticleController.
  types.Add<UISelectorController>("UISelectorController")
      .Field("btnLink", &UISelectorController::btnLink)
      .Field("txtInfo", &UISelectorController::txtInfo)
      .Field("dropdownParent", &UISelectorController::dropdownParent)
      .Field("dropdownChild", &UISelectorController::dropdownChild)
      .Field("objPrefabs", &UISelectorController::objPrefabs)
      .Field("objUISelector", &UISelectorController::objUISelector)
      .Field("arrStrParent", &UISelectorController::arrStrParent)
      .Method("SetMainDropDown", &UISelectorController::SetMainDropDown)
      .Method("SetSubDropDown", &UISelectorController::SetSubDropDown)
      .Method("SetParticle", &UISelectorController::SetParticle)
      .Method("OpenLink", &UISelectorController::OpenLink);
}

}  // namespace Pavix::Module::Particles
