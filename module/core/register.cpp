/*
 * Ties string names to C++ types and member pointers in the registry that the engine owns. A
 * lookup of CustomUIButton tells whether an earlier call has already filled this registry; if so,
 * nothing is added. Otherwise UIButtonState goes in ahead of the button that names it as its base.
 */
#include "module/core/register.h"

#include "engine/core/engine.h"
#include "module/core/back_key.h"
#include "module/core/custom_ui_button.h"
#include "module/core/demo_completion_label.h"
#include "module/core/ui_button_state.h"

namespace Pavix::Module::Core {

void RegisterCoreTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // CustomUIButton stands for the whole set here: once it is found, the other three types are
  // skipped as well, so a repeated call on one engine adds no name twice.
  if (types.Find(typeid(CustomUIButton))) return;
  types.Add<UIButtonState>("UIButtonState");
  // The strings repeat the members' spelling exactly, "Interactouble" and "SetScaleAcitve"
  // included. Changing one still compiles but changes the name the member is registered under.
  types.Add<CustomUIButton>("CustomUIButton")
      .Base<UIButtonState>()
      .Field("SCALING_DURATION", &CustomUIButton::SCALING_DURATION)
      .Field("scaleTarget", &CustomUIButton::scaleTarget)
      .Field("audioSource", &CustomUIButton::audioSource)
      .Field("clip", &CustomUIButton::clip)
      .Field("isBasedScale", &CustomUIButton::isBasedScale)
      .Field("once", &CustomUIButton::once)
      .Field("Interactouble", &CustomUIButton::Interactouble)
      .Field("inactiveSize", &CustomUIButton::inactiveSize)
      .Field("activeSize", &CustomUIButton::activeSize)
      .Field("onPress", &CustomUIButton::onPress)
      .Field("onRelease", &CustomUIButton::onRelease)
      .Field("onComplete", &CustomUIButton::onComplete)
      .Field("pressAllowElapsedMilliSec", &CustomUIButton::pressAllowElapsedMilliSec)
      .Property("PlayedOnce", &CustomUIButton::PlayedOnce, &CustomUIButton::SetPlayedOnce)
      .Method("OnComplete", &CustomUIButton::OnComplete)
      .Method("PlayInstanceSound", &CustomUIButton::PlayInstanceSound)
      .Method("SetScaleAcitve", &CustomUIButton::SetScaleAcitve);
  types.Add<BackKey>("BackKey").Method("AddBackKey", &BackKey::AddBackKey).Method("RemoveBackKey", &BackKey::RemoveBackKey);
  types.Add<DemoCompletionLabel>("DemoCompletionLabel")
      .Field("label", &DemoCompletionLabel::label)
      .Field("count", &DemoCompletionLabel::count)
      .Method("Count", &DemoCompletionLabel::Count);
}

}  // namespace Pavix::Module::Core
