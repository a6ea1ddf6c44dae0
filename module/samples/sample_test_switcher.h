// (File named apart from the class: a name ending "_test" is taken for a test source.)
// SampleTest: the scene switcher of the screen-effect samples ("SampleScene1" to
// "SampleScene3"). Its previous and next buttons move to the neighbouring sample
// through the transition chosen in its drop-down; the choice is kept in
// ScreenData::curScreenEffectType, so it carries over to the next sample scene.
//
// A button that would leave the name list is hidden: previous shows above index
// 0, next below the last index; a scene not in the list (index -1) shows next,
// which leads to the first name. OnMoveToScene ignores an index outside the list
// with a log line. With the effect None the buttons do nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "module/effects/screen_data.h"

namespace Pavix::Module::ScreenEffect {

class SampleTest : public engine::Component {
 public:
  std::vector<std::string> sampleSceneNames{"SampleScene1", "SampleScene2", "SampleScene3"};
  engine::Ref<engine::ui::Dropdown> dropdown;
  engine::Ref<engine::ui::Button> prevButton;
  engine::Ref<engine::ui::Button> nextButton;
  std::string _curSceneName;
  int _curSceneIndex = -1;
  ScreenData::ScreenEffectType _curScreenEffectType = ScreenData::ScreenEffectType::None;

  void Awake() override;
  void Start() override;

  void OnDropDownChanged(engine::ui::Dropdown* dropdown);
  void OnMoveToScene(int sceneIndex);
};

}  // namespace Pavix::Module::ScreenEffect
