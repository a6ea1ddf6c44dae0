// Define: the popup module's shared constants (caption colours of the send
// button, the toast's look and timing). Never instantiated.
#pragma once

#include "engine/core/math.h"

namespace Pavix::Module::Popup {

class Define {
 public:
  Define() = delete;

  static constexpr engine::Color32 ACTIVE_TEXT_COLOR{72, 42, 20, 255};
  static constexpr engine::Color32 INACTIVE_TEXT_COLOR{129, 129, 129, 255};
  static constexpr engine::Color32 TOAST_TEXT_COLOR{255, 255, 255, 255};
  static constexpr engine::Color32 TOAST_BACKGROUND_COLOR{0, 0, 0, 178};
  static constexpr float TOAST_DURATION = 2.0f;
  static constexpr float TOAST_FADEOUT_DURATION = 0.3f;
  static constexpr int TOAST_FONT_SIZE = 26;
  static constexpr float TOAST_BOTTOM_PADDING = 48.5f;

  // An 8-bit colour as a UI colour (each channel over 255).
  static constexpr engine::Color ToColor(engine::Color32 c) { return engine::Color::FromBytes(c.r, c.g, c.b, c.a); }
};

}  // namespace Pavix::Module::Popup
