// PrivacyPolicyScene: the stand-alone consent step, for scene data that puts it
// into the start-up road. At start it opens its agreement panel with the terms
// and privacy addresses of the init reply and loads `nextScene` in the
// background, held before activation; confirming stores the consent under `Id`
// and lets that load finish (once). It does not read the stored key itself:
// whether it stands in the road is the scene data's choice.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneLoadOperation;
}

namespace Pavix::Module::CommonScene {

class PrivacyPolicyPopup;

class PrivacyPolicyScene : public engine::Component {
 public:
  // The stored consent: 1 once the terms and the privacy policy were confirmed.
  static constexpr const char* Id = "privacy_policy_scene_player_prefabs_id";

  engine::Ref<PrivacyPolicyPopup> popup;
  std::string nextScene;

  void Start() override;
  void OnButtonConfirm();

  bool loadPending() const { return _asyncOperation != nullptr; }

 private:
  std::shared_ptr<engine::SceneLoadOperation> _asyncOperation;
};

}  // namespace Pavix::Module::CommonScene
