// TextEllipsis: a text-measuring test tool. At start it takes the UI text of its
// object; each frame, while there is one, it logs the text's preferred width.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class TextEllipsis : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textUI;

  void Start() override;
  void Update() override;
};
