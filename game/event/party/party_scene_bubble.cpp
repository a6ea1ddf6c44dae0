/*
 * Runs one bubble from its pop to its end through tween callbacks, with no per-frame update. Show
 * starts the sequence; then either its last callback reaches Hide or a press reaches OnPress.
 * Whichever comes first sets _done and the other returns at once, so a bubble counts as caught or
 * missed, not both. Callbacks that touch the bubble hold a Ref and check it, since it may be
 * destroyed before they run.
 */
#include "game/event/party/party_scene_bubble.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Party {

namespace {

using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using engine::tween::Ease;

}  // namespace

float PartyScene_Bubble::TapWait(int n) {
  if (n <= 6) return 2.5f;
  if (n <= 20) return 2.0f;
  return 1.0f;
}

void PartyScene_Bubble::OnEnable() {
  if (UserInput* input = bubbleInput.Get()) {
    const engine::Ref<PartyScene_Bubble> self(this);
    input->onPress.AddListener(
        [self](UserInput* sender) {
          if (PartyScene_Bubble* bubble = self.Get()) bubble->OnPress(sender);
        },
        this);
  }
}

void PartyScene_Bubble::OnDisable() {
  if (UserInput* input = bubbleInput.Get()) input->RemoveAllListeners();
}

void PartyScene_Bubble::SetInput(bool on) {
  if (UserInput* input = bubbleInput.Get()) input->SetEnabled(on);
}

void PartyScene_Bubble::Show(int cnt, Action get, Action hide) {
  PlayKeySound("party_heart_appear");
  _getCallback = std::move(get);
  _hideCallback = std::move(hide);
  _bubbleCnt = cnt;
  _done = false;
  SetInput(false);
  // The wait starts when the pop ends: bubble 7 gets 2 s, so Hide comes 2.5 s after Show.
  _duration = TapWait(cnt);

  engine::Transform* t = transform();
  const engine::Ref<PartyScene_Bubble> self(this);
  _showSequence = engine::tween::Tweens().Sequence({.target = engine::Ref<engine::Object>(t)});
  _showSequence
      .Append(engine::tween::Scale(t, {1.0f, 1.0f, 1.0f},
                                   {.duration = kPopSeconds, .ease = Ease::OutBack,
                                    .fromValue = engine::Vector3{0.0f, 0.0f, 0.0f}}))
      .AppendCallback([self] {
        PartyScene_Bubble* bubble = self.Get();
        if (!bubble) return;
        bubble->SetInput(true);
        // Started as a tween of its own: appended to the sequence, an endless loop would keep the
        // wait and Hide from being reached. Killing _showSequence alone therefore does not stop
        // it.
        engine::tween::Scale(bubble->transform(), {kPulseScale, kPulseScale, kPulseScale},
                             {.duration = kPulseSeconds, .ease = Ease::Linear, .loops = -1,
                              .loopType = engine::tween::LoopType::Yoyo});
      })
      .AppendInterval(_duration)
      .AppendCallback([self] {
        if (PartyScene_Bubble* bubble = self.Get()) bubble->Hide();
      });
}

void PartyScene_Bubble::Hide() {
  if (_done) return;
  _done = true;
  SetInput(false);
  engine::Transform* t = transform();
  // Stops the pulse, which would fight the shrink over the scale. It has to come before the shrink
  // starts, or it would kill that too.
  engine::tween::Tweens().KillTarget(t);
  Action hide = _hideCallback;
  const engine::Ref<engine::GameObject> self(gameObject());
  engine::tween::Scale(t, {0.0f, 0.0f, 0.0f}, {.duration = kHideSeconds, .ease = Ease::InBack, .onComplete = [hide, self] {
                                                 if (hide) hide();
                                                 if (engine::GameObject* obj = self.Get()) engine::Destroy(obj);
                                               }});
}

void PartyScene_Bubble::OnPress(UserInput* input) {
  static_cast<void>(input);
  if (_done) return;
  _done = true;
  SetInput(false);
  _showSequence.Kill();
  engine::tween::Tweens().KillTarget(transform());
  // Only the sprite goes now; the object must live until Arrived, which still needs its callback
  // and effects.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  PlayKeySound("party_heart_pop");
  UISetter::SetActive(particle_0.Get(), true);
  engine::GameObject* heart = particle_1.Get();
  engine::GameObject* target = dest.Get();
  // With no heart or no `dest` there is nothing to fly, but the catch still counts, without the
  // jump.
  if (!heart || !target) {
    Arrived();
    return;
  }
  heart->SetActive(true);
  // A heart at y 0.4 jumps 1.4 high; at y -3 the height is raised to 1, at y 1.8 it is cut to 2.
  const float height = std::clamp(heart->transform()->position().y + 1.0f, 1.0f, 2.0f);
  const engine::Ref<PartyScene_Bubble> self(this);
  engine::tween::Jump(heart->transform(), target->transform()->position(), height, 1,
                      {.duration = kJumpSeconds, .ease = Ease::Linear, .onComplete = [self] {
                         if (PartyScene_Bubble* bubble = self.Get()) bubble->Arrived();
                       }});
}

void PartyScene_Bubble::Arrived() {
  engine::GameObject* target = dest.Get();
  if (engine::GameObject* sparkle = particle_2.Get()) {
    // Moved out to the bubble's parent, keeping its world place, so that it does not go with the
    // bubble destroyed below.
    sparkle->transform()->SetParent(transform()->parent(), true);
    if (target) sparkle->transform()->SetPosition(target->transform()->position());
    sparkle->SetActive(true);
  }
  // Copied because the squash ends after the bubble is gone.
  Action get = _getCallback;
  engine::Destroy(gameObject());
  PlayKeySound("party_heart_get");
  if (!target) {
    if (get) get();
    return;
  }
  UISetter::Ggulung(target).OnComplete([get] {
    if (get) get();
  });
}

}  // namespace Game::Quilvara::Scripts::Party
