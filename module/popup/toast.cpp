/*
 * Shows a message, waits, fades it out and destroys its own object. Awake finds the image and text
 * and applies the defaults, the chained setters override them, and Show hands the rest to one
 * tween sequence. Build creates nothing: it checks the parts and sets a flag that Show uses only
 * for a warning.
 */
#include "module/popup/toast.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/graphics/ui_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::Popup {

void Toast::Awake() {
  // Both parts must be found before the setters below, which skip a missing part without a
  // message.
  _background = GetComponent<engine::ui::Image>();
  _msgText = GetComponentInChildren<engine::ui::Text>();
  SetBackgroundColor(Define::TOAST_BACKGROUND_COLOR);
  SetTextColor(Define::TOAST_TEXT_COLOR);
  SetFontSize(Define::TOAST_FONT_SIZE);
  _showDuration = Define::TOAST_DURATION;
  _fadeOutDuration = Define::TOAST_FADEOUT_DURATION;
}

Toast& Toast::SetBackgroundColor(engine::Color32 color) {
  if (engine::ui::Image* image = _background.Get()) image->SetColor(Define::ToColor(color));
  return *this;
}

Toast& Toast::SetTextColor(engine::Color32 color) {
  if (engine::ui::Text* text = _msgText.Get()) text->SetColor(Define::ToColor(color));
  return *this;
}

Toast& Toast::SetFontSize(int size) {
  if (engine::ui::Text* text = _msgText.Get()) text->SetFontSize(size);
  return *this;
}

Toast& Toast::SetDuration(float seconds) {
  _showDuration = seconds;
  return *this;
}

Toast& Toast::SetFadeOutDuration(float seconds) {
  _fadeOutDuration = seconds;
  return *this;
}

Toast& Toast::Build() {
  if (!_background || !_msgText) {
    engine::LogWarning("Toast 생성에 실패 했습니다.");
    return *this;
  }
  if (_isInit) engine::LogWarning("이미 생성되었습니다.");
  _isInit = true;
  return *this;
}

void Toast::Show(const std::string& message, std::function<void()> endCallback) {
  if (!_isInit) engine::LogWarning("Toast를 생성후 호출하세요.");
  if (engine::ui::Text* text = _msgText.Get()) text->SetText(message);
  engine::Log("show toast");
  FadeOut(std::move(endCallback));
}

void Toast::Show(const std::string& message, float duration, std::function<void()> endCallback) {
  // Replaces the stored duration, so it also holds for later calls without one.
  _showDuration = duration;
  Show(message, std::move(endCallback));
}

void Toast::FadeOut(std::function<void()> endCallback) {
  using namespace engine::tween;
  SequenceHandle s = Tweens().Sequence({.id = GetInstanceID(), .target = engine::Ref<engine::Object>(gameObject())});
  // With a duration of 5, the toast stays opaque until 5 s, fades until 6 s, then runs the
  // callback.
  s.AppendInterval(_showDuration);
  engine::ui::Image* image = _background.Get();
  engine::ui::Text* text = _msgText.Get();
  if (image) s.Append(Fade(image, 0.0f, {.duration = kFadeSeconds}));
  if (text) {
    TweenHandle fade = Fade(text, 0.0f, {.duration = kFadeSeconds});
    // Join runs the text fade alongside the image fade. With no image fade to join, the text fade
    // is appended so that it still follows the wait.
    if (image) s.Join(fade);
    else s.Append(fade);
  }
  // Keeps the total time the same with nothing to fade: a 0.5 s duration still ends at 1.5 s.
  if (!image && !text) s.AppendInterval(kFadeSeconds);
  engine::Ref<engine::GameObject> self(gameObject());
  s.AppendCallback([self, endCallback = std::move(endCallback)] {
    if (endCallback) endCallback();
    // Checked after the callback, which may itself have destroyed the toast.
    if (engine::GameObject* go = self.Get()) engine::Destroy(go);
  });
}

}  // namespace Pavix::Module::Popup
