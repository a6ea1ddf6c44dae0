/*
 * Takes a tappable box through one round: In slides it into view and then enables input, a press
 * stops the guide and the pulse, and a release sends it home and reports through the out callback.
 * Until the press, Update blinks the guide particles. Start has to run before Out, since it stores
 * the home position. Callbacks that outlive a call hold a Ref and check it, so they do nothing
 * once the box is gone.
 */
#include "game/frame/check_box.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;
using engine::tween::Tweens;

engine::Ref<engine::AudioSource> CheckBox::MakeSource(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(clip);
  return engine::Ref<engine::AudioSource>(source);
}

void CheckBox::PlaySource(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get(); s && s->clip()) s->Play();
}

void CheckBox::SetInput(bool on) {
  if (auto* button = checkBox.Get()) button->SetEnabled(on);
}

void CheckBox::Start() {
  // Input stays off until the slide in In completes.
  SetInput(false);
  _startPos = transform()->position();
  _audioSource_In = MakeSource(audioClip_In);
  _audioSource_Out = MakeSource(audioClip_Out);
  _audioSource_Press = MakeSource(audioClip_Press);
  UISetter::SetActive(touchGuideParticle.Get(), false);
  _touchGuiceParticleSystemEmi.Collect(touchGuideParticle.Get());
  _playGuide = isTouchGuide;
}

void CheckBox::OnEnable() {
  auto* button = checkBox.Get();
  if (!button) return;
  engine::Ref<CheckBox> self(this);
  button->onPress.AddListener([self](Pavix::Module::Input::UserInput*) {
    if (CheckBox* box = self.Get()) box->OnPressHandler();
  });
  button->onRelease.AddListener([self](Pavix::Module::Input::UserInput*) {
    if (CheckBox* box = self.Get()) box->OnReleaseHandler();
  });
}

void CheckBox::OnDisable() {
  // Pairs with OnEnable: without it, enabling the box again would add the handlers twice and one
  // press would run them twice. It clears the button's other listeners too.
  if (auto* button = checkBox.Get()) button->RemoveAllListeners();
}

void CheckBox::Update() {
  if (!_playGuide) return;
  // One timer serves both phases, so each switch sets it back to zero: the on phase lasts
  // kGuideOnSeconds, the off phase Interval.
  _waitingTime += engine::Time::deltaTime();
  if (_touchGuiceParticleSystemEmi.FirstOn()) {
    if (_waitingTime >= kGuideOnSeconds) {
      _touchGuiceParticleSystemEmi.SetAll(false);
      _waitingTime = 0.0f;
    }
  } else if (_waitingTime >= Interval) {
    UISetter::SetActive(touchGuideParticle.Get(), true);
    _touchGuiceParticleSystemEmi.SetAll(true);
    _waitingTime = 0.0f;
  }
}

void CheckBox::In(float posY, Callback inCallback, Callback outCallback, Callback pressCallback,
                  Callback releaseCallback, float delay) {
  // These three are kept for later events and replace those of an earlier In; inCallback is needed
  // once, so it moves into the completion handler.
  _outCallback = std::move(outCallback);
  _pressCallback = std::move(pressCallback);
  _releaseCallback = std::move(releaseCallback);
  _playGuide = isTouchGuide;
  engine::Ref<CheckBox> self(this);
  UISetter::ObjectIn(gameObject(), posY, true, 0.7f)
      .SetDelay(delay)
      .OnStart([self] {
        CheckBox* box = self.Get();
        if (!box) return;
        // Update may already have counted during the delay, so the guide is hidden and its wait
        // restarted as the slide begins.
        UISetter::SetActive(box->touchGuideParticle.Get(), false);
        box->_waitingTime = 0.0f;
        PlaySource(box->_audioSource_In);
      })
      .OnComplete([self, inCallback = std::move(inCallback)] {
        CheckBox* box = self.Get();
        if (!box) return;
        box->SetInput(true);
        // An endless pulse, which runs until OnPressHandler kills it.
        if (auto* button = box->checkBox.Get())
          engine::tween::Scale(button->transform(), 1.05f,
                               {.duration = 1.5f, .ease = Ease::Linear, .loops = -1,
                                .loopType = engine::tween::LoopType::Yoyo});
        if (inCallback) inCallback();
      });
}

void CheckBox::OnPressHandler() {
  if (_pressCallback) _pressCallback();
  PlaySource(_audioSource_Press);
  auto* button = checkBox.Get();
  // Tweens are killed before the scales are reset; a pulse still running would overwrite the reset
  // on its next step.
  if (button) Tweens().KillTarget(button->transform(), false);
  Tweens().KillTarget(transform(), false);
  _playGuide = false;
  _waitingTime = 0.0f;
  UISetter::SetActive(touchGuideParticle.Get(), false);
  if (button) button->transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalScale({1, 1, 1});
  // Relative to the current height: a box at local y 2.0 sinks to 1.85.
  engine::tween::LocalMoveY(transform(), -0.15f, {.duration = 0.2f, .ease = Ease::Linear, .relative = true});
}

void CheckBox::OnReleaseHandler() {
  if (_releaseCallback) _releaseCallback();
  Out();
}

void CheckBox::Out() {
  PlaySource(_audioSource_Out);
  // Input goes off before the slide home, so a second press can't interrupt it.
  SetInput(false);
  engine::Ref<CheckBox> self(this);
  // Back to where it stood at start: the local y of the remembered world position
  // (the same number when the box's parent stands at the origin).
  engine::Transform* parent = transform()->parent();
  // With an unrotated, unscaled parent at y 3, a start at world y 5 gives a local y of 2.
  const float homeY = parent ? parent->InverseTransformPoint(_startPos).y : _startPos.y;
  engine::tween::LocalMoveY(transform(), homeY, {.duration = 0.4f, .ease = Ease::Linear}).OnComplete([self] {
    // Runs when the box has arrived home, 0.4 seconds after the move starts, not at the release
    // itself.
    if (CheckBox* box = self.Get(); box && box->_outCallback) box->_outCallback();
  });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
