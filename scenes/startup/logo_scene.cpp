/*
 * Lets the intro video decide when the first scene ends: enabling subscribes to its end event,
 * Start launches it, and the event's handler loads the next scene.
 */
#include "scenes/startup/logo_scene.h"

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "module/native/native_manager.h"
#include "module/services/firebase_manager.h"

namespace Pavix::Module::CommonScene {

void LogoScene::OnEnable() {
  Native::NativeEvent* events = Native::NativeManager::NativeEvent();
  if (!events) return;
  // Kept so that OnDisable removes the listener from the same object it was added to.
  _nativeEvent = engine::Ref<Native::NativeEvent>(events);
  _listener = events->AddIntroVideoListener(engine::BindTo(this, [this] { OnIntroVideoFinish(); }));
}

void LogoScene::OnDisable() {
  if (Native::NativeEvent* events = _nativeEvent.Get()) events->RemoveIntroVideoListener(_listener);
  _nativeEvent = {};
}

void LogoScene::Start() {
  FirebaseManager::Instance()->Init();
  Native::NativeManager::NativeBridge()->ShowIntroVideo();
}

void LogoScene::OnIntroVideoFinish() {
  if (_leaving) return;
  // Returns before _leaving is set, so a later event would check the name again.
  if (nextScene.empty()) {
    engine::LogWarning("STARTUP: the logo scene names no next scene; it stays");
    return;
  }
  _leaving = true;
  engine::Engine::Current()->scenes().LoadScene(nextScene);
}

}  // namespace Pavix::Module::CommonScene
