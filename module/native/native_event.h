// NativeEvent: the holder of the intro-video listeners, on the object that
// receives the plugin's messages. The bridge raises introVideoEvent when the
// plugin reports the end of the intro video (a message delivered between
// frames, main thread). Listeners run in the order they were added and may add
// or remove listeners while it fires.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Pavix::Module::Native {

class NativeEvent : public engine::Component {
 public:
  using ListenerId = engine::Event<>::Id;

  // The returned id removes the listener again; removing an absent one does nothing.
  ListenerId AddIntroVideoListener(std::function<void()> cb) { return introVideoEvent.AddListener(std::move(cb)); }
  void RemoveIntroVideoListener(ListenerId id) { introVideoEvent.RemoveListener(id); }

 protected:
  NativeEvent() = default;
  void RaiseIntroVideoEvent() {
    if (!introVideoEvent.Empty()) introVideoEvent.Invoke();
  }

  engine::Event<> introVideoEvent;
};

}  // namespace Pavix::Module::Native
