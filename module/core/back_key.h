// BackKey: lets the device's back key (Escape) complete a button.
//
// Put beside a CustomUIButton. While enabled, the button sits on one back-key
// stack shared by every scene (enabling pushes it, disabling removes it); when
// the back key is released, only the button on top of the stack, the one enabled
// last, completes through CustomUIButton::OnComplete. That path skips the
// repeated-press guard, the click sound, onPress, onRelease, the tweens and
// Interactouble; it obeys `once`.
//
// Update phase. One release completes one button, even when completing it
// disables that button and so puts another on top in the same frame. Entries
// whose button was destroyed without being disabled are dropped as they are met.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "module/core/custom_ui_button.h"

namespace Pavix::Module::Core {

class BackKey : public engine::Component {
 public:
  void OnEnable() override { AddBackKey(); }
  void OnDisable() override { RemoveBackKey(); }
  void Update() override;

  // Pushes this object's button on the stack / removes its first occurrence.
  void AddBackKey();
  void RemoveBackKey();

  // The button on top of the stack (null when it is empty).
  static CustomUIButton* Top();
  static size_t Count();

 private:
  static void DropDeadEntries();
  static inline std::vector<engine::Ref<CustomUIButton>> _backKeys;
  engine::Ref<CustomUIButton> _backButton;
};

}  // namespace Pavix::Module::Core
