// FollowRectTransformSize: every frame (LateUpdate, before the UI layout pass)
// sets its own rectangle's size to `target`'s width and height, per axis when
// `followWidth` / `followHeight` (both on by default), keeping its own size on
// the other axis.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace MoreApp {

class FollowRectTransformSize : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> target;
  bool followWidth = true;
  bool followHeight = true;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::ui::RectTransform> _myRectTransform;
};

}  // namespace MoreApp
