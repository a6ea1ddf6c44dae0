// TransitionTour: the driver of the screen-effect test scenes (module test data,
// "Effects_TourA" and "Effects_TourB"): each scene waits 1.5 s, then moves to
// the other one through the next transition of the tour, so playing either scene
// shows every transition in turn, over and over:
//   0 white fade in, load, fade out          4 frame view with text: show, load, hide after 1 s
//   1 black fade in, load, black fade out    5 skeletal view: open, load, close after 1 s
//   2 progress view: show, load, hide after 1 s   6 focus in on the centre, load, focus out
//   3 frame view: show, load, hide after 1 s
// The step lives for the whole run (NextStep), so it survives the scene loads.
// `title` shows the transition about to run. Callbacks handed to the manager hold
// a Ref to this driver and do nothing once its scene is gone.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace Pavix::Module::ScreenEffect {

class TransitionTour : public engine::Component {
 public:
  static constexpr int kSteps = 7;
  // The wait at each scene start, longer than the 1 s hides of the loading views.
  static constexpr float kSettleSeconds = 1.5f;

  std::string nextScene;
  engine::Ref<engine::ui::Text> title;

  void Start() override;

  // The transition the next scene start runs (tests set it to begin elsewhere).
  static int NextStep() { return s_step; }
  static void SetNextStep(int step) { s_step = ((step % kSteps) + kSteps) % kSteps; }
  static const char* StepName(int step);

 private:
  engine::Routine Run(int step);
  void LoadNext();

  static inline int s_step = 0;
  static inline bool s_focusClosed = false;
};

}  // namespace Pavix::Module::ScreenEffect
