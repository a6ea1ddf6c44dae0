#include "module/input/user_input_event.h"

#include "module/input/user_input.h"

namespace Pavix::Module::Input {

namespace {
// A Ref, so a sender destroyed by a listener reads as null to the next one.
engine::Ref<UserInput> g_sender;
}  // namespace

UserInput* UserInputEvent::Sender() { return g_sender.Get(); }

void UserInputEvent::Invoke(UserInput* sender) {
  const engine::Ref<UserInput> outer = g_sender;
  g_sender = engine::Ref<UserInput>(sender);
  // By index over the count at entry: a listener may change the list.
  for (size_t i = 0, n = persistent.size(); i < n && i < persistent.size(); ++i) {
    const engine::PersistentCall call = persistent[i];
    engine::InvokePersistentCall(call);
  }
  // Null to the code listeners when a scene-data listener destroyed the sender.
  engine::Event<UserInput*>::Invoke(g_sender.Get());
  g_sender = outer;
}

}  // namespace Pavix::Module::Input
