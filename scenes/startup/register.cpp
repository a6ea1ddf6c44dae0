/*
 * Gives the start-up components' members the text names by which the registry knows them, so that
 * scene data can fill the fields. The strings are separate from the C++ identifiers: renaming a
 * member leaves its registered name as it was, while changing a string breaks whatever still uses
 * the old one.
 */
#include "scenes/startup/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scenes/startup/logo_scene.h"
#include "scenes/startup/privacy_policy_popup.h"
#include "scenes/startup/privacy_policy_scene.h"
#include "scenes/startup/splash_scene.h"

namespace Pavix::Module::CommonScene {

void RegisterStartupTypes(engine::TypeRegistry& types) {
  // LogoScene is the first type added below and marks the whole group as done, so a type added to
  // this function is covered by the same test.
  if (types.Find(typeid(LogoScene))) return;
  types.Add<LogoScene>("LogoScene")
      .Field("nextScene", &LogoScene::nextScene)
      .Method("OnIntroVideoFinish", &LogoScene::OnIntroVideoFinish);
  // The splash's progress flags are left out, since they are run-time state that Awake and the
  // later steps set.
  types.Add<SplashScene>("SplashScene")
      .Field("bg", &SplashScene::bg)
      .Field("loadingBar", &SplashScene::loadingBar)
      .Field("loadingbarBack", &SplashScene::loadingbarBack)
      .Field("loadingbarFront", &SplashScene::loadingbarFront)
      .Field("nextScene", &SplashScene::nextScene)
      .Method("OnInternetConnectOk", &SplashScene::OnInternetConnectOk)
      .Method("LoadNextScene", &SplashScene::LoadNextScene)
      .Method("Quit", &SplashScene::Quit);
  // The pending load is not a field either; Start creates it from nextScene.
  types.Add<PrivacyPolicyScene>("PrivacyPolicyScene")
      .Field("popup", &PrivacyPolicyScene::popup)
      .Field("nextScene", &PrivacyPolicyScene::nextScene)
      .Method("OnButtonConfirm", &PrivacyPolicyScene::OnButtonConfirm);
  // The addresses, the confirm action and the on-count are not listed: the first two arrive
  // through Open and the count follows the toggles.
  types.Add<PrivacyPolicyPopup>("PrivacyPolicyPopup")
      .Field("service", &PrivacyPolicyPopup::service)
      .Field("policy", &PrivacyPolicyPopup::policy)
      .Field("serviceRead", &PrivacyPolicyPopup::serviceRead)
      .Field("policyRead", &PrivacyPolicyPopup::policyRead)
      .Field("btnOk", &PrivacyPolicyPopup::btnOk)
      .Field("okText", &PrivacyPolicyPopup::okText)
      .Field("canvasGroup", &PrivacyPolicyPopup::canvasGroup)
      .Field("isUpdateRefresh", &PrivacyPolicyPopup::isUpdateRefresh)
      .Field("bg", &PrivacyPolicyPopup::bg)
      .Field("serviceForm", &PrivacyPolicyPopup::serviceForm)
      .Field("serviceText", &PrivacyPolicyPopup::serviceText)
      .Field("privacyForm", &PrivacyPolicyPopup::privacyForm)
      .Field("privacyText", &PrivacyPolicyPopup::privacyText)
      .Field("activeTextColor", &PrivacyPolicyPopup::activeTextColor)
      .Field("inactiveTextColor", &PrivacyPolicyPopup::inactiveTextColor)
      .Method("OnValueChangeToggle", &PrivacyPolicyPopup::OnValueChangeToggle)
      .Method("OnButtonOk", &PrivacyPolicyPopup::OnButtonOk)
      .Method("OpenURL", &PrivacyPolicyPopup::OpenURL);
}

}  // namespace Pavix::Module::CommonScene
