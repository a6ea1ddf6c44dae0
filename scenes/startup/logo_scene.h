// LogoScene: the first scene of the app. At start it starts the analytics
// service and asks the native plugin to play the intro video; when the plugin
// reports the video's end it loads `nextScene` (scene data) directly, with no
// transition. The intro-video listener is held while the component is enabled
// and removed again when it is disabled, so the kept "AndroidManager" never
// calls into a logo scene that is gone.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "module/native/native_event.h"

namespace Pavix::Module::CommonScene {

class LogoScene : public engine::Component {
 public:
  std::string nextScene;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The intro-video listener: loads nextScene (once).
  void OnIntroVideoFinish();

 private:
  engine::Ref<Native::NativeEvent> _nativeEvent;
  Native::NativeEvent::ListenerId _listener = 0;
  bool _leaving = false;
};

}  // namespace Pavix::Module::CommonScene
