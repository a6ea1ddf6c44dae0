// DataInitializer: the one-time start-up set-up, run by the first scene that
// carries it (when the component wakes); later instances do nothing.
//
//   1. the ad ids from the settings "ads.app_id", "ads.banner_id" and
//      "ads.interstitial_id" into NativeManager (empty: the bridge's test ids);
//   2. multi-touch off (one touch is reported);
//   3. room for 1250 tweens and 312 sequences;
//   4. the server client's version code from the native bridge.
//
// "Once" is once per engine: the flag lives with the running engine, so a new
// engine (a test, a restart of the app) starts unset. Main thread only.
#pragma once

#include "engine/core/component.h"

class DataInitializer : public engine::Component {
 public:
  static constexpr int kTweenCapacity = 1250;
  static constexpr int kSequenceCapacity = 312;

  void Awake() override;

  // Whether the set-up has run in the current engine.
  static bool _init();
};
