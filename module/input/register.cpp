/*
 * Publishes the pointer manager and the touch target to the type registry under string names,
 * which are separate from the C++ identifiers. One chained declaration per type lists what can be
 * reached by name, and a lookup at the top makes repeated calls harmless.
 */
#include "module/input/register.h"

#include "engine/core/engine.h"
#include "module/input/input_manager.h"
#include "module/input/user_input.h"

namespace Pavix::Module::Input {

void RegisterInputTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // UserInput is registered last, so finding it means InputManager went in as well and one lookup
  // covers both.
  if (types.Find(typeid(UserInput))) return;
  types.Add<InputManager>("InputManager").Method("InputRelease", &InputManager::InputRelease);
  // The start position and the computed paddings are not listed, since Awake and
  // RefreshColliderData derive them from the fields below. touchCollider and colliderType have to
  // agree, or RefreshColliderData uses the custom paddings alone.
  types.Add<UserInput>("UserInput")
      .Field("onPress", &UserInput::onPress)
      .Field("onRelease", &UserInput::onRelease)
      .Field("onDrag", &UserInput::onDrag)
      .Field("useClick", &UserInput::useClick)
      .Field("useDrag", &UserInput::useDrag)
      .Field("touchCollider", &UserInput::touchCollider)
      .Field("colliderType", &UserInput::colliderType)
      .Field("customPaddingLeft", &UserInput::customPaddingLeft)
      .Field("customPaddingRight", &UserInput::customPaddingRight)
      .Field("customPaddingTop", &UserInput::customPaddingTop)
      .Field("customPaddingBottom", &UserInput::customPaddingBottom)
      .Field("boundraryScreen", &UserInput::boundraryScreen)
      .Field("allowXAxis", &UserInput::allowXAxis)
      .Field("allowLeft", &UserInput::allowLeft)
      .Field("allowRight", &UserInput::allowRight)
      .Field("allowYAxis", &UserInput::allowYAxis)
      .Field("allowUp", &UserInput::allowUp)
      .Field("allowDown", &UserInput::allowDown)
      .Field("addBannerHeight", &UserInput::addBannerHeight)
      .Field("interactable", &UserInput::interactable)
      .Method("RefreshColliderData", &UserInput::RefreshColliderData)
      .Method("SaveStartPosition", &UserInput::SaveStartPosition)
      .Method("SetActive", &UserInput::SetActive)
      .Method("SetInteractable", &UserInput::SetInteractable)
      .Method("RemoveAllListeners", &UserInput::RemoveAllListeners);
}

}  // namespace Pavix::Module::Input
