// LoadingSpine: the skeletal loading view of the screen-effect canvas. Its
// skeleton (set in the template) has the animations "open" and "close".
//
// PlayAnimation plays one animation once on track 0, replacing what plays there
// (a replaced animation never completes, so its callback never runs), and calls
// back when it completes. An animation the skeleton lacks is logged and counts
// as completed at once, inside the call, so the view never stays busy. The
// skeletal graphic is taken from the view's own object when it wakes. Main
// thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace Pavix::Module::ScreenEffect {

class LoadingSpine : public engine::Component {
 public:
  using Callback = std::function<void()>;

  void Awake() override;

  void PlayAnimation(const std::string& key, Callback endCallback = {});
  bool IsPlaying() const { return _isPlaying; }

  engine::SkeletonGraphic* skeletonGraphic() const { return _skeletonGraphic.Get(); }

 private:
  void Completed(const Callback& endCallback);

  engine::Ref<engine::SkeletonGraphic> _skeletonGraphic;
  bool _isPlaying = false;
};

}  // namespace Pavix::Module::ScreenEffect
