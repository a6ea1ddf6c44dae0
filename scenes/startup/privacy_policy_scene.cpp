/*
 * Holds the next scene's background load until consent is given. The load operation doubles as the
 * once-only flag: while the pointer is set a confirm counts, and confirming clears it.
 */
#include "scenes/startup/privacy_policy_scene.h"

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "module/server/server_manager.h"
#include "scenes/startup/privacy_policy_popup.h"

namespace Pavix::Module::CommonScene {

void PrivacyPolicyScene::Start() {
  const auto& res = Server::ServerManager::Instance()->initResponse();
  // Without a reply or its data both addresses are empty, and the panel still opens.
  const std::string serviceUrl = res && res->data ? res->data->service_url : std::string();
  const std::string privacyUrl = res && res->data ? res->data->privacy_url : std::string();
  if (PrivacyPolicyPopup* panel = popup.Get())
    panel->Open(serviceUrl, privacyUrl, engine::BindTo(this, [this] { OnButtonConfirm(); }));
  else
    engine::LogError("STARTUP: the consent scene has no agreement panel");
  if (nextScene.empty()) {
    engine::LogError("STARTUP: the consent scene names no next scene");
    return;
  }
  _asyncOperation = engine::Engine::Current()->scenes().LoadSceneAsync(nextScene);
  // Set straight after the request, so the new scene cannot take over before the confirm.
  if (_asyncOperation) _asyncOperation->allowSceneActivation = false;
}

void PrivacyPolicyScene::OnButtonConfirm() {
  // Also true before Start has run or when no load was made; then no consent is stored.
  if (!_asyncOperation) return;
  engine::PlayerPrefs::SetInt(Id, 1);
  _asyncOperation->allowSceneActivation = true;
  _asyncOperation.reset();
}

}  // namespace Pavix::Module::CommonScene
