/*
 * Runs one photo from the frame's pop-in to the card landing on its target. OnEnable hooks the
 * inputs and starts the pop-in, whose end turns the inputs on and starts the drift; a press stops
 * the drift, and releasing the shutter starts the save. OnSaved then plays the print sequence or
 * shows the error popup, and both switch the object off before running endCallback, so enabling it
 * again begins a new round. _isMoveable decides whether the frame follows the handle or the handle
 * the frame, and _saving blocks a second shot while one is pending.
 */
#include "game/frame/photo/take_picture.h"

#include <algorithm>

#include "engine/core/bind_to.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_manager.h"
#include "module/services/firebase_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweens;
using Pavix::Module::Input::UserInput;

namespace {

void SetShown(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Null passes through, so SetShown(ObjectOf(x)) does nothing for an unset reference.
template <class C>
engine::GameObject* ObjectOf(C* component) {
  return component ? component->gameObject() : nullptr;
}

void Run(const TakePicture::Callback& cb) {
  if (cb) cb();
}

}  // namespace

// Goes by the object's name, not by the button field: with that object renamed, pressing it would
// count as a drag and releasing it would take no photo.
bool TakePicture::IsShutter(const UserInput* input) { return input && input->gameObject()->name() == "Button"; }

void TakePicture::SetInputs(bool on) {
  if (UserInput* m = moveInput.Get()) m->SetEnabled(on);
  if (UserInput* b = button.Get()) b->SetEnabled(on);
}

void TakePicture::OnEnable() {
  // Listeners and tweens hold this Ref and check it on each call, as they can fire after the
  // component is gone.
  engine::Ref<TakePicture> self(this);
  for (UserInput* input : {moveInput.Get(), button.Get()}) {
    if (!input) continue;
    input->onPress.AddListener([self](UserInput* sender) {
      if (TakePicture* t = self.Get()) t->OnPress(sender);
    });
    input->onRelease.AddListener([self](UserInput* sender) {
      if (TakePicture* t = self.Get()) t->onRelease(sender);
    });
  }
  PlayKeySound("eff_object_appear_02");
  if (engine::SpriteRenderer* w = white.Get()) {
    SetShown(w->gameObject(), false);
    // PlayPrint fades this sprite to alpha 0, so each round has to make it opaque again.
    w->SetColor({1, 1, 1, 1});
  }
  SetShown(ObjectOf(button.Get()), false);
  if (UserInput* m = moveInput.Get()) m->transform()->SetPosition({0, 0.53f, 0});
  engine::GameObject* frame = cameraFrame.Get();
  if (frame) frame->transform()->SetLocalPosition({0, 0.53f, 0});
  if (engine::GameObject* p = phothoFrame.Get()) p->transform()->SetLocalPosition({0, 0.27f, 0});
  _isMoveable = false;
  _saving = false;
  // Off until the pop-in completes: a press kills the tweens on the frame's transform and would
  // stop the pop-in half-way.
  SetInputs(false);
  if (!frame) {
    engine::LogWarning("TakePicture : no cameraFrame on \"" + gameObject()->name() + "\"");
    return;
  }
  // A drift left from an enabling that no press ended would fight the new one.
  Tweens().KillTarget(frame->transform(), false);
  frame->SetActive(true);
  engine::tween::Scale(frame->transform(), 1.0f,
                       {.duration = 0.3f, .ease = Ease::OutBack, .fromValue = Vector3{2, 2, 2},
                        .onComplete = [self] {
                          TakePicture* t = self.Get();
                          if (!t) return;
                          if (UserInput* m = t->moveInput.Get()) m->SetEnabled(true);
                          if (UserInput* b = t->button.Get()) {
                            b->gameObject()->SetActive(true);
                            b->SetEnabled(true);
                          }
                          t->AutoMove();
                        }});
}

void TakePicture::OnDisable() {
  _isMoveable = false;
  // Undoes the AddListener calls of OnEnable; otherwise each new round would add another set and
  // moveEndCallback would run several times per release.
  if (UserInput* m = moveInput.Get()) m->RemoveAllListeners();
  if (UserInput* b = button.Get()) b->RemoveAllListeners();
}

void TakePicture::Update() {
  engine::GameObject* frame = cameraFrame.Get();
  UserInput* handle = moveInput.Get();
  if (!frame || !handle) return;
  engine::Transform* f = frame->transform();
  if (_isMoveable) {
    // At 60 frames a second k is about 0.083, so the frame closes a twelfth of the gap per step.
    // The clamp stops a step longer than 0.2 s from overshooting the handle.
    const float k = std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    const Vector3 from = f->position();
    f->SetPosition(from + (handle->transform()->position() - from) * k);
  } else {
    // Keeps the handle on the drifting frame, so a drag starts without the frame gliding off to an
    // old handle position.
    handle->transform()->SetPosition(f->position());
  }
}

void TakePicture::AutoMove() {
  engine::GameObject* frame = cameraFrame.Get();
  if (!frame) return;
  const Vector3 p = frame->transform()->position();
  // A diamond below the start: from (0, 0.53) through (0.2, 0.33), (0, 0.13) and (-0.2, 0.33).
  // Ending on p lets the loop restart without a jump.
  engine::tween::Path(frame->transform(), {p + Vector3{0.2f, -0.2f, 0}, p + Vector3{0, -0.4f, 0}, p + Vector3{-0.2f, -0.2f, 0}, p},
                      {.duration = kDriftSeconds, .ease = Ease::Linear, .loops = -1,
                       .loopType = engine::tween::LoopType::Restart},
                      {.type = engine::tween::PathType::Linear, .resolution = 10});
}

void TakePicture::OnPress(UserInput* input) {
  if (engine::GameObject* frame = cameraFrame.Get()) Tweens().KillTarget(frame->transform(), false);
  if (IsShutter(input)) {
    engine::tween::Scale(input->transform(), Vector3{0.8f, 0.8f, 1}, {.duration = 0.3f});
    return;
  }
  _isMoveable = true;
}

void TakePicture::onRelease(UserInput* input) {
  _isMoveable = false;
  // Runs for both inputs, the shutter included, and before the save starts.
  Run(moveEndCallback);
  if (!IsShutter(input) || _saving) return;
  PlayKeySound("photo_6_shutter");
  // Both inputs stay off until the save answers (the next frame or two).
  SetInputs(false);
  // Set before the save is requested, because the answer can arrive within that call and clears
  // the flag.
  _saving = true;
  FirebaseManager::Instance()->ContentsClick("Camera_shutter");
  N01::Common::Scripts::Core::CaptureCamera* camera = captureCamera.Get();
  auto done = engine::BindTo(this, [this](std::shared_ptr<engine::Sprite> sprite) { OnSaved(std::move(sprite)); });
  if (!camera) {
    engine::LogError("TakePicture : no captureCamera on \"" + gameObject()->name() + "\"");
    // Takes the same way as a failed write: OnSaved clears _saving and shows the popup, so the
    // round still ends.
    done(nullptr);
    return;
  }
  camera->SaveCanvasByCamera(std::move(done));
}

void TakePicture::OnSaved(std::shared_ptr<engine::Sprite> sprite) {
  _saving = false;
  // Also done with a null sprite, so a failed save does not leave the previous photo on the card.
  if (engine::SpriteRenderer* p = photo.Get()) p->SetSprite(sprite);
  if (!sprite) {
    ShowSaveError();
    return;
  }
  if (UserInput* b = button.Get()) {
    // The press's shrink may still be running: stop it, or it would end at 0.8.
    Tweens().KillTarget(b->transform(), false);
    b->transform()->SetLocalScale({1, 1, 1});
  }
  Run(takeCallback);
  SetShown(cameraFrame.Get(), false);
  SetShown(phothoFrame.Get(), true);
  SetShown(ObjectOf(white.Get()), true);
  PlayPrint();
}

void TakePicture::ShowSaveError() {
  using namespace Pavix::Module::Popup;
  PopupManager* popups = PopupManager::Instance();
  PopupBase* popup = popups->CreatePopup(
      EType::SimpleOneButton, [](PopupBase*) { engine::Log("OnClickSimpleOneButton onCreateed"); }, -1, false);
  if (popup) {
    popup->AddListenerButton1([](PopupBase*) { PopupManager::Instance()->DestroyPopup(); });
    const auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
    popup->SetTitleText(texts->GetStringByKey("album_error"));
    popup->SetButton1Text(texts->GetStringByKey("confirm"));
    popup->SetActiveExitButton(false);
  }
  // The round ends without waiting for the popup's button, whose listener needs nothing from this
  // object. Here takeCallback runs with the object already off; after a good save it runs while it
  // is still on.
  gameObject()->SetActive(false);
  Run(takeCallback);
  Run(endCallback);
}

// An index past the list or an empty entry spawns nothing. Without a position the copy is made
// with no placement given; it is switched on explicitly, so the original may be kept inactive.
void TakePicture::SpawnParticle(size_t index, const Vector3* at) {
  if (index >= particleList.size()) return;
  engine::GameObject* original = particleList[index].Get();
  if (!original) return;
  engine::GameObject* copy = at ? engine::Instantiate(original, *at, engine::Quaternion::Identity())
                                : engine::Instantiate(original);
  if (copy) copy->SetActive(true);
}

void TakePicture::PlayPrint() {
  engine::GameObject* card = phothoFrame.Get();
  engine::GameObject* target = photoMoveTarget.Get();
  // The photo is already saved and takeCallback has run, so only the show is skipped; endCallback
  // must still run, or a caller waiting for it would hang.
  if (!card || !target) {
    engine::LogWarning("TakePicture : no phothoFrame or photoMoveTarget on \"" + gameObject()->name() + "\"");
    gameObject()->SetActive(false);
    Run(endCallback);
    return;
  }
  engine::Ref<TakePicture> self(this);
  engine::Transform* c = card->transform();
  // The steps take 3 s in all: flash fade to 0.5, card pop to 1.0, hold to 2.2, flight to 2.7,
  // punch to 3.0.
  engine::tween::SequenceHandle s = Tweens().Sequence({.target = engine::Ref<engine::Object>(transform())});
  s.Append(engine::tween::Fade(white.Get(), 0.0f, {.duration = 0.5f, .ease = Ease::Linear}));
  s.AppendCallback([self] {
    PlayKeySound("photo_6_photo_particle");
    if (TakePicture* t = self.Get()) t->SpawnParticle(0, nullptr);
  });
  s.Append(engine::tween::Scale(c, 1.0f, {.duration = 0.5f, .ease = Ease::OutBack, .fromValue = Vector3{0, 0, 0}}));
  s.AppendInterval(1.2f);
  s.AppendCallback([] { PlayKeySound("photo_6_photo_stick"); });
  s.Append(engine::tween::Scale(c, 0.1f, {.duration = 0.5f, .ease = Ease::Linear}));
  // Joined, so the card shrinks while it flies. The landing point is read as the sequence is
  // built, but the burst reads it again on landing, so a target moved in between gets the burst
  // and not the card.
  s.Join(engine::tween::Jump(c, target->transform()->position(), 1.0f, 1, {.duration = 0.5f, .ease = Ease::Linear}));
  s.AppendCallback([self] {
    TakePicture* t = self.Get();
    if (!t) return;
    if (engine::GameObject* to = t->photoMoveTarget.Get()) {
      const Vector3 at = to->transform()->position();
      t->SpawnParticle(1, &at);
    }
    SetShown(t->phothoFrame.Get(), false);
  });
  s.Append(engine::tween::PunchScale(target->transform(), {0.1f, -0.1f, 0}, {.duration = 0.3f}, 1, 1.0f));
  s.AppendCallback([self] {
    TakePicture* t = self.Get();
    if (!t) return;
    // Off first, so that an endCallback that enables the tool again is not undone.
    t->gameObject()->SetActive(false);
    Run(t->endCallback);
  });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
