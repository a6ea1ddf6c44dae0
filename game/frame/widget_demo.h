// WidgetDemo: the director of the scene "Demo_Widgets", where every touch guide
// and widget of the frame plays: a drag tool on a hose line (the hose end
// follows the tool's "LinePos"; the tool flies home when dropped), the group
// hint over the tool and three targets, the rotate hint, a looping guide
// circle, a vertical and a horizontal gauge that fill a step a second, and the
// check box, which slides in again after each time it is pressed and released.
#pragma once

#include <memory>

#include "engine/core/core.h"
#include "game/frame/check_box.h"
#include "game/frame/draw_bezier.h"
#include "game/frame/group_touch_guide.h"
#include "game/frame/rotate_guide.h"
#include "game/frame/touch_drag_object.h"
#include "game/frame/ui_gauge.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class WidgetDemo : public engine::Component {
 public:
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundData;
  engine::Ref<TouchDragObject> tool;
  engine::Ref<DrawBezier> hose;
  engine::Ref<engine::Transform> hoseEnd;
  engine::Ref<engine::Transform> linePos;
  engine::Ref<CheckBox> checkBox;
  engine::Ref<GroupTouchGuide> groupGuide;
  engine::Ref<engine::GameObject> targets;
  engine::Ref<RotateGuide> rotateGuide;
  engine::Ref<UIGauge> gaugeVertical;
  engine::Ref<UIGauge> gaugeHorizontal;
  float checkDelay = 1.0f;

  static constexpr float kGaugeSteps = 10.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CheckBoxIn();
  void OnToolRelease(TouchDragObject* t);

  float _clock = 0.0f;
  float _count = 0.0f;
  float _nextStep = 1.0f;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
