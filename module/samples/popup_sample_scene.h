// Pavix::Module::Popup::SampleScene: the popup module's sample. Three groups of
// test buttons open every popup type (simpleTestButtons), every ready-made popup
// (extensionTestButtons) and one chain of popups on track 0 (trackTestButtons);
// button i of a group runs entry i of its list, filled at creation in a fixed
// order. OnClickToast shows a toast with one of three texts. Each frame, with
// isAutoHideTestButton, the test canvas hides while a popup is open.
//
// The callbacks handed to the popups are bound to this component: once its scene
// is gone they do nothing. A popup the manager did not make gets no further calls.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace Pavix::Module::Popup {

class SampleScene : public engine::Component {
 public:
  bool isAutoHideTestButton = false;
  engine::Ref<engine::ui::Canvas> testUICanvas;
  std::shared_ptr<engine::Sprite> adsTestSpr;
  std::vector<engine::Ref<engine::ui::Button>> simpleTestButtons;
  std::vector<engine::Ref<engine::ui::Button>> extensionTestButtons;
  std::vector<engine::Ref<engine::ui::Button>> trackTestButtons;
  std::vector<std::function<void()>> simpleTestCallbackList;
  std::vector<std::function<void()>> extensionTestCallbackList;
  std::vector<std::function<void()>> trackTestCallbackList;

  void Awake() override;
  void Update() override;

  void OnClickToast();

 private:
  void EndrollDefaultFuntionEvents();
  void EndrollExtensionFunctionEvents();
  void EndrollTrackFunctioEvents();
  void BindGroup(const std::vector<engine::Ref<engine::ui::Button>>& buttons,
                 const std::vector<std::function<void()>>& entries);
  void OpenSimple(int type, const char* handler);
  void OnClickSettingTrack0();
};

}  // namespace Pavix::Module::Popup
