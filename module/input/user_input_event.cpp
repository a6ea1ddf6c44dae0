#include "module/input/user_input_event.h"

#include "module/input/user_input.h"

namespace Pavix::Module::Input {

void UserInputEvent::Invoke(UserInput* sender) {
  // A Ref, so a sender destroyed by a listener reads as null to the next one.
  const engine::Ref<UserInput> alive(sender);
  for (size_t i = 0, n = persistent.size(); i < n && i < persistent.size(); ++i) {
    const engine::PersistentCall call = persistent[i];
    InvokePersistentWith(call, alive.Get());
  }
  InvokeRuntime(alive.Get());
}

}  // namespace Pavix::Module::Input
