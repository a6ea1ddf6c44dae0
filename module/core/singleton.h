// Singleton bases of the module library.
//
// Singleton<T>: a component registers itself as Instance when it is created (Awake);
// a second live one destroys its own component at once (its object stays). Instance
// is cleared when the registered one is destroyed. Exist is true only while the
// registered component lives: one the engine destroyed reads as absent. Reading
// Instance creates nothing.
//
// PersistentSingleton<T>: the base of every manager. Reading Instance while none
// lives creates an object named after T's simple type name ("SoundManager") with a
// T on it; the object survives scene loads (also a duplicate's object, whose
// component destroyed itself).
//
// Instance is held as a Ref, so a manager destroyed with its object (or left over
// from an engine a test has finished with) reads as missing, never dangling.
// Managers overriding Awake call the base Awake first, then do their own set-up,
// and return early when `IsAlive()` is false (the duplicate case).
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/core.h"

namespace Pavix::Module::Core {

// The class name without namespaces ("Pavix::Module::Sound::SoundManager" -> "SoundManager").
template <class T>
std::string SimpleTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
  size_t lt = full.find('<');
  size_t cut = full.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }
  static void SetInstance(T* value) { instance_ = engine::Ref<T>(value); }
  static bool Exist() { return instance_.Get() != nullptr; }

  void Awake() override {
    if (Exist()) {
      engine::Destroy(this);  // the duplicate removes its component, not its object
      return;
    }
    SetInstance(static_cast<T*>(this));
  }

  void OnDestroy() override {
    if (instance_.handle() == handle()) instance_.Reset();
  }

 private:
  static inline engine::Ref<T> instance_;
};

template <class T>
class PersistentSingleton : public Singleton<T> {
 public:
  static T* Instance() {
    if (!Singleton<T>::Exist()) {
      engine::GameObject* go = engine::GameObject::Create(SimpleTypeName<T>());
      T* made = go->AddComponent<T>();
      Singleton<T>::SetInstance(made);
    }
    return Singleton<T>::Instance();
  }

  void Awake() override {
    Singleton<T>::Awake();
    // Set in both branches: a duplicate's object survives scene loads as well.
    engine::DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace Pavix::Module::Core
