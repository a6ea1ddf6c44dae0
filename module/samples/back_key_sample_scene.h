// Pavix::Module::Core::BackKeySampleScene: the back key's sample. The test popups
// start hidden; open button i shows popup i, close button i hides it on release.
// The close buttons carry BackKey, so the back key closes the popup shown last.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "module/core/custom_ui_button.h"

namespace Pavix::Module::Core {

class BackKeySampleScene : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> testPopups;
  std::vector<engine::Ref<CustomUIButton>> popupCloseBtns;
  std::vector<engine::Ref<engine::ui::Button>> popupOpenBtns;

  void Awake() override;

  void OpenTestPopup(int index);
  void CloseTestPopup(int index);
};

}  // namespace Pavix::Module::Core
