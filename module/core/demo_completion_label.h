// DemoCompletionLabel: the demo scenes' counter. Each Count() call (bound to a
// button's onComplete in scene data) adds one and writes "Completed: N" into
// `label`. Update-phase callers only; a missing label just counts.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace Pavix::Module::Core {

class DemoCompletionLabel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> label;
  int count = 0;

  void Start() override { Show(); }
  void Count() {
    ++count;
    Show();
  }

 private:
  void Show() {
    if (engine::ui::Text* t = label.Get()) t->SetText("Completed: " + std::to_string(count));
  }
};

}  // namespace Pavix::Module::Core
