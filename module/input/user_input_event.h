// UserInputEvent: the press, drag and release events of a touch target.
//
// Every listener receives the UserInput that raised the event. Listeners bound in
// scene data (a target object and a registered method name) run first, in their
// order, then the code listeners. A scene-data listener without "arg" passes the
// sender to a method registered with a UserInput* parameter; one with "arg" passes
// its text. A listener that destroys the sender leaves null to the listeners after
// it. Changes to the list while it fires follow engine::Event's rules.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/field_codecs.h"

namespace Pavix::Module::Input {

class UserInput;

class UserInputEvent : public engine::Event<UserInput*> {
 public:
  void Invoke(UserInput* sender);
  void operator()(UserInput* sender) { Invoke(sender); }
};

}  // namespace Pavix::Module::Input

// Scene data fills the event like any engine event: a list of persistent calls.
template <>
struct engine::FieldCodec<Pavix::Module::Input::UserInputEvent>
    : engine::FieldCodec<engine::Event<Pavix::Module::Input::UserInput*>> {};
