#include "module/native/native_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "module/native/android_manager.h"

namespace Pavix::Module::Native {

INativeMessageBridge* NativeManager::NativeBridge() {
  if (!_nativeBridge) Init();
  return dynamic_cast<INativeMessageBridge*>(_nativeBridge.Get());
}

::Pavix::Module::Native::NativeEvent* NativeManager::NativeEvent() {
  if (!_nativeEvent) Init();
  return _nativeEvent.Get();
}

void NativeManager::Init() {
  // The plugin sends its messages to the object by name: when only the component
  // went, its object is reused, so no second "AndroidManager" takes them.
  engine::GameObject* go = engine::GameObject::Find(kObjectName);
  if (!go) {
    go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
  }
  AndroidManager* manager = go->GetComponent<AndroidManager>();
  if (!manager) manager = go->AddComponent<AndroidManager>();
  _nativeBridge = engine::Ref<engine::Component>(manager);
  _nativeEvent = engine::Ref<::Pavix::Module::Native::NativeEvent>(manager);
}

}  // namespace Pavix::Module::Native
