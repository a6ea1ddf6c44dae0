// UserInputEvent: the press, drag and release events of a touch target.
//
// Listeners added by code receive the UserInput that raised the event. Listeners
// bound in scene data (a target object and a registered method name) run first,
// in their order, then the code listeners; a registered method reaches the target
// that raised the event through UserInputEvent::Sender() for the length of the
// call. Changes to the list while it fires follow engine::Event's rules.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace Pavix::Module::Input {

class UserInput;

class UserInputEvent : public engine::Event<UserInput*> {
 public:
  // Scene-data listeners, then code listeners, with `sender` as the argument.
  void Invoke(UserInput* sender);
  void operator()(UserInput* sender) { Invoke(sender); }

  // The target whose event is firing (innermost when events nest); null outside.
  static UserInput* Sender();
};

}  // namespace Pavix::Module::Input

// Scene data fills the event like any engine event: a list of persistent calls.
template <>
struct engine::FieldCodec<Pavix::Module::Input::UserInputEvent>
    : engine::FieldCodec<engine::Event<Pavix::Module::Input::UserInput*>> {};
