// Toast: a short message bubble (an image with a text child) under the popup
// canvas's toast root, off the popup stack.
//
// CreateToast, optional chained setters, Build, Show. Show waits the show
// duration, fades the image and the text to alpha 0 together over 1 s, runs
// the end callback and destroys the toast. The fade is one sequence whose id is
// the toast's instance id and whose target is the toast, so a toast destroyed
// early ends it quietly (no callback). A toast missing its image or text is not
// built, but still shows, fades what it has and ends. `_fadeOutDuration` is
// kept and settable; the fade itself takes kFadeSeconds.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "module/popup/define.h"

namespace Pavix::Module::Popup {

class Toast : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  void Awake() override;

  Toast& SetBackgroundColor(engine::Color32 color);
  Toast& SetTextColor(engine::Color32 color);
  Toast& SetFontSize(int size);
  Toast& SetDuration(float seconds);
  Toast& SetFadeOutDuration(float seconds);
  Toast& Build();
  void Show(const std::string& message, std::function<void()> endCallback = {});
  void Show(const std::string& message, float duration, std::function<void()> endCallback = {});

  bool isInit() const { return _isInit; }
  float showDuration() const { return _showDuration; }
  float fadeOutDuration() const { return _fadeOutDuration; }
  engine::ui::Image* background() const { return _background.Get(); }
  engine::ui::Text* messageText() const { return _msgText.Get(); }

 private:
  void FadeOut(std::function<void()> endCallback);

  engine::Ref<engine::ui::Image> _background;
  engine::Ref<engine::ui::Text> _msgText;
  float _showDuration = Define::TOAST_DURATION;
  float _fadeOutDuration = Define::TOAST_FADEOUT_DURATION;
  bool _isInit = false;
};

}  // namespace Pavix::Module::Popup
