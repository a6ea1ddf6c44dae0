/*
 * Plays the attendance board in one of two ways, chosen in Show by whether a destination is given.
 * Without one the board opens and waits for its close button. With one it runs by itself as a
 * chain of tween completions: the day's cell blinks, its picture moves to the middle, the board
 * hides, the picture flies to the destination and the end callback runs. The callback is handed
 * from step to step, and a step that finds its cell, picture or destination gone still sees that
 * it is called, because the caller may be waiting for it.
 */
#include "scenes/lobby/lobby_scene_attendence_popup.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

using Tavoli::Quilvara::Scripts::Common::GamePopup;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
namespace tw = engine::tween;
using tw::Ease;
using tw::LoopType;

constexpr float kBlinkSeconds = 0.5f;
// Counts single legs of the yoyo, so the outline goes 0, 1, 0, 1, 0 in two seconds and ends
// transparent. An odd count would leave it lit.
constexpr int kBlinkLoops = 4;
constexpr float kPopSeconds = 0.5f;
constexpr float kPunchSeconds = 0.3f;
constexpr float kPresentSeconds = 1.0f;
// Even for the same reason: four one-second legs between 1 and 1.1 end at scale 1, from which the
// flight then shrinks the picture.
constexpr int kPresentLoops = 4;
constexpr float kPresentScale = 1.1f;
constexpr float kFlightSeconds = 0.7f;
constexpr float kFlightScale = 0.1f;
constexpr float kJumpPower = 2.0f;
constexpr float kFlashLifetime = 3.0f;
constexpr float kPressScale = 0.8f;
constexpr float kPressSeconds = 0.3f;
const engine::Vector3 kPunch{0.1f, 0.1f, 0.0f};
const engine::Vector3 kCentreFlashAt{0.0f, -2.7f, 0.0f};
const engine::Vector3 kLandingLift{0.0f, 2.0f, 0.0f};
constexpr std::string_view kClone = "(Clone)";

// Cuts the suffix so that the atlas is asked for the plain name: "star(Clone)" becomes "star". A
// missing renderer or sprite gives an empty string, which GetEffect checks for.
std::string SpriteName(const engine::SpriteRenderer* r) {
  if (!r || !r->sprite()) return {};
  std::string name = r->sprite()->name();
  if (name.ends_with(kClone)) name.erase(name.size() - kClone.size());
  return name;
}

engine::SpriteRenderer* RendererAt(engine::Transform* parent, std::string_view path) {
  engine::Transform* t = parent ? parent->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// Runs again at each Show. The order in which GetComponentsInChildren returns the cells decides
// their days, entry 0 being day 1, and the true argument takes in inactive cells. Missing parts
// are logged here and the steps that use them have their own fallbacks.
void LobbyScene_AttendencePopup::LookUp() {
  engine::GameObject* go = gameObject();
  _gamePopup = engine::Ref<GamePopup>(go->GetComponent<GamePopup>());
  _items.clear();
  for (Item* item : go->GetComponentsInChildren<Item>(true)) _items.emplace_back(item);
  _getItemImageBack = engine::Ref<engine::SpriteRenderer>(RendererAt(transform(), "GetItemBack"));
  _getItemImage = engine::Ref<engine::SpriteRenderer>(RendererAt(transform(), "GetItem"));
  engine::GameObject* body = _gamePopup ? _gamePopup->popupBack.Get() : nullptr;
  engine::Transform* close = body ? body->transform()->Find("CloseButton") : nullptr;
  _closeButton = engine::Ref<UserInput>(close ? close->gameObject()->GetComponent<UserInput>() : nullptr);
  if (!_gamePopup) engine::LogWarning("GAME: LobbyScene_AttendencePopup: no GamePopup on \"" + go->name() + "\"");
  if (!_getItemImage) engine::LogWarning("GAME: LobbyScene_AttendencePopup: no \"GetItem\"");
  if (!_closeButton) engine::LogWarning("GAME: LobbyScene_AttendencePopup: no \"CloseButton\" under the body");
}

void LobbyScene_AttendencePopup::Show(int day, engine::GameObject* destContent, Action callback) {
  _dest = engine::Ref<engine::GameObject>(destContent);
  _idx = day - 1;
  _endCallback = std::move(callback);
  LookUp();

  // Cells before the rewarded day get true, that day and later ones false: day 3 gives index 2, so
  // cells 0 and 1 are set. The day's own cell gets its dim and tick later, in GetEffect.
  for (size_t i = 0; i < _items.size(); ++i)
    if (Item* item = _items[i].Get()) item->Set(static_cast<int>(i) < _idx);

  // Without a frame the popup is simply activated and opened runs at once, so both ways reach the
  // same continuation.
  auto popupShow = [this](Action opened) {
    if (GamePopup* frame = _gamePopup.Get()) {
      frame->Show(std::move(opened));
    } else {
      gameObject()->SetActive(true);
      opened();
    }
  };

  if (!_dest) {
    if (UserInput* close = _closeButton.Get()) {
      close->gameObject()->SetActive(true);
      // Stays off until the board has opened, so it can't be closed while still opening. On this
      // path the end callback runs from OnReleaseClose.
      close->SetEnabled(false);
    }
    if (engine::SpriteRenderer* back = _getItemImageBack.Get()) back->gameObject()->SetActive(false);
    popupShow(engine::BindTo(this, [this] {
      if (UserInput* close = _closeButton.Get()) close->SetEnabled(true);
    }));
    return;
  }

  // The size is cast to int so that an index of -1, from day 0, compares as negative. An empty
  // board fails here as well.
  if (_idx < 0 || _idx >= static_cast<int>(_items.size())) {
    // The count stops at the board's last day; a day beyond it has no cell to reward.
    engine::LogError("GAME: LobbyScene_AttendencePopup: no cell for day " + std::to_string(day));
    // The member is emptied before the call, so the callback runs once, and one stored by a nested
    // Show is kept.
    if (_endCallback) std::exchange(_endCallback, {})();
    return;
  }
  // The reward run hides the board itself, so the player gets no button to cut it short.
  if (UserInput* close = _closeButton.Get()) close->gameObject()->SetActive(false);
  if (engine::SpriteRenderer* back = _getItemImageBack.Get()) back->gameObject()->SetActive(true);
  PlayKeySound("narr_princess_06");
  engine::GameObject* body = _gamePopup ? _gamePopup->popupBack.Get() : nullptr;
  if (engine::GameObject* old = _backParticle.Get()) engine::Destroy(old);
  if (engine::GameObject* glow = Effect(0, body ? body->transform()->position() : transform()->position(),
                                        body ? body->transform() : transform(), true))
    _backParticle = engine::Ref<engine::GameObject>(glow);
  popupShow(engine::BindTo(this, [this] { GetEffect(_endCallback); }));
}

// Returns null when the list has no such entry. Without keep the copy is destroyed after three
// seconds; with keep the caller has to remember and destroy it, as Land does with the glow and Fly
// with the sparkle.
engine::GameObject* LobbyScene_AttendencePopup::Effect(size_t i, engine::Vector3 position, engine::Transform* parent,
                                                       bool keep) {
  engine::GameObject* original = i < particleList.size() ? particleList[i].Get() : nullptr;
  if (!original) return nullptr;
  engine::GameObject* go = engine::Instantiate(original, position, engine::Quaternion::Identity(), parent);
  if (!go) return nullptr;
  go->SetActive(true);
  if (!keep) engine::Destroy(go, kFlashLifetime);
  return go;
}

void LobbyScene_AttendencePopup::GetEffect(Action callback) {
  Item* cell = _idx >= 0 && _idx < static_cast<int>(_items.size()) ? _items[_idx].Get() : nullptr;
  if (!cell) {
    if (callback) callback();
    return;
  }
  PlayKeySound("contents_day_bonus");
  Effect(1, cell->transform()->position(), transform());
  // Held as a reference and looked up again in the callbacks, because the cell may be gone by the
  // time the tweens end.
  engine::Ref<Item> c(cell);
  auto blinked = engine::BindTo(this, [this, c, callback = std::move(callback)] {
    Item* item = c.Get();
    engine::SpriteRenderer* picture = _getItemImage.Get();
    if (!item || !picture) {
      if (callback) callback();
      return;
    }
    // The big picture starts as the cell's picture: same place, size and turn.
    engine::SpriteRenderer* small = item->getItem.Get();
    const std::string name = SpriteName(small);
    // With no atlas or no name the sprite is cleared, so a picture from an earlier reward doesn't
    // show up again.
    picture->SetSprite(atlas && !name.empty() ? atlas->GetSprite(name) : nullptr);
    engine::Transform* r = picture->transform();
    if (small) {
      engine::Transform* s = small->transform();
      r->SetLocalScale(s->localScale());
      r->SetPosition(s->position());
      r->SetLocalRotation(s->localRotation());
    }
    picture->gameObject()->SetActive(true);
    // The hop to the middle and the scaling to 1 take the same half second, so the completion of
    // the scaling can stand for both.
    tw::Jump(r, engine::Vector3{0, 0, 0}, kJumpPower, 1, {.duration = kPopSeconds, .ease = Ease::Linear});
    tw::Scale(r, 1.0f,
              {.duration = kPopSeconds, .ease = Ease::Linear, .onComplete = engine::BindTo(this, [this, c, callback] {
                 // Comes before the dim check, so a cell without a dim still gets its reward
                 // shown. The dim and tick play alongside, and nothing waits for them.
                 Present(callback);
                 Item* it = c.Get();
                 engine::SpriteRenderer* dim = it ? it->dim.Get() : nullptr;
                 if (!dim) return;
                 dim->gameObject()->SetActive(true);
                 tw::Fade(dim, kDimAlpha,
                          {.duration = kPunchSeconds, .ease = Ease::Linear, .fromValue = 0.0f,
                           .onComplete = engine::BindTo(this, [c] {
                             Item* i = c.Get();
                             engine::SpriteRenderer* tick = i ? i->check.Get() : nullptr;
                             if (!tick) return;
                             tick->gameObject()->SetActive(true);
                             tw::PunchScale(tick->transform(), kPunch, {.duration = kPunchSeconds}, 1, 1.0f);
                           })});
               })});
  });
  engine::SpriteRenderer* outline = cell->outline.Get();
  if (!outline) {
    // With nothing to blink, the next step runs at once.
    blinked();
    return;
  }
  outline->gameObject()->SetActive(true);
  tw::Fade(outline, 1.0f,
           {.duration = kBlinkSeconds, .ease = Ease::Linear, .loops = kBlinkLoops, .loopType = LoopType::Yoyo,
            .fromValue = 0.0f, .onComplete = std::move(blinked)});
}

// The picture at full size in the middle: flash, sparkle, punch, then shown off.
void LobbyScene_AttendencePopup::Present(Action callback) {
  // Needs a live picture. It is called when the scale tween on that same picture completes.
  engine::SpriteRenderer* picture = _getItemImage.Get();
  engine::Transform* r = picture->transform();
  Effect(2, kCentreFlashAt, transform());
  if (engine::GameObject* old = _sparkle.Get()) engine::Destroy(old);
  _sparkle = engine::Ref<engine::GameObject>(Effect(4, r->position(), transform(), true));
  tw::PunchScale(
      r, kPunch,
      {.duration = kPunchSeconds, .onComplete = engine::BindTo(this, [this, callback = std::move(callback)] {
         if (engine::SpriteRenderer* back = _getItemImageBack.Get())
           tw::Fade(back, kDimAlpha, {.duration = kPunchSeconds, .fromValue = 0.0f});
         engine::SpriteRenderer* pic = _getItemImage.Get();
         if (!pic) {
           if (callback) callback();
           return;
         }
         tw::Scale(pic->transform(), kPresentScale,
                   {.duration = kPresentSeconds, .ease = Ease::Linear, .loops = kPresentLoops,
                    .loopType = LoopType::Yoyo, .onComplete = engine::BindTo(this, [this, callback] {
                      // The picture leaves the popup so that it stays in sight as the frame closes.
                      if (engine::SpriteRenderer* p = _getItemImage.Get())
                        p->transform()->SetParent(transform()->parent(), true);
                      // The flight starts when Hide reports back, so the board is out of the way
                      // first.
                      Hide(engine::BindTo(this, [this, callback] { Fly(callback); }));
                    })});
       })},
      1, 1.0f);
}

void LobbyScene_AttendencePopup::Fly(Action callback) {
  if (engine::SpriteRenderer* back = _getItemImageBack.Get())
    tw::Fade(back, 0.0f, {.duration = kPunchSeconds});
  PlayKeySound("contents_day_bonus_get");
  if (engine::GameObject* sparkle = _sparkle.Get()) engine::Destroy(sparkle);
  _sparkle = {};
  engine::SpriteRenderer* picture = _getItemImage.Get();
  engine::GameObject* dest = _dest.Get();
  if (!picture || !dest) {
    // Land copes with a missing picture or destination, so going there still removes the glow and
    // runs the callback.
    Land(std::move(callback));
    return;
  }
  engine::Transform* r = picture->transform();
  // The target is two units above the destination: one at (3, -1, 0) gives (3, 1, 0). The
  // shrinking to 0.1 takes the same 0.7 seconds, and its completion calls Land.
  tw::Jump(r, dest->transform()->position() + kLandingLift, kJumpPower, 1,
           {.duration = kFlightSeconds, .ease = Ease::Linear});
  tw::Scale(r, kFlightScale,
            {.duration = kFlightSeconds, .ease = Ease::Linear,
             .onComplete = engine::BindTo(this, [this, callback = std::move(callback)] { Land(callback); })});
}

void LobbyScene_AttendencePopup::Land(Action callback) {
  if (engine::GameObject* glow = _backParticle.Get()) engine::Destroy(glow);
  _backParticle = {};
  engine::Vector3 at = transform()->position();
  if (engine::SpriteRenderer* picture = _getItemImage.Get()) {
    engine::Transform* r = picture->transform();
    at = r->position();
    // Puts the picture back under the popup, where the next LookUp searches for "GetItem" and
    // where it is destroyed together with the popup.
    r->SetParent(transform(), true);
    picture->gameObject()->SetActive(false);
  }
  engine::GameObject* dest = _dest.Get();
  if (!dest) {
    // The destination went away during the flight: nothing to land on.
    if (callback) callback();
    return;
  }
  // Parented to the destination, because the popup is hidden by now and a child of it would not be
  // seen.
  Effect(3, at, dest->transform());
  tw::TweenHandle squash = UISetter::Ggulung(dest);
  // No completion can be expected from an inactive tween, so the callback is run here instead.
  if (!squash.IsActive()) {
    if (callback) callback();
    return;
  }
  squash.OnComplete(engine::BindTo(this, [callback = std::move(callback)] {
    if (callback) callback();
  }));
}

// Without a frame the popup is switched off and the callback runs before this method returns; with
// one, the frame is given the callback.
void LobbyScene_AttendencePopup::Hide(Action callback) {
  if (GamePopup* frame = _gamePopup.Get()) {
    frame->Hide(std::move(callback));
    return;
  }
  gameObject()->SetActive(false);
  if (callback) callback();
}

void LobbyScene_AttendencePopup::OnPressClose(UserInput* input) {
  PlayKeySound("contents_button_select");
  if (!input) return;
  tw::Scale(input->transform(), engine::Vector3{kPressScale, kPressScale, 1.0f}, {.duration = kPressSeconds});
}

void LobbyScene_AttendencePopup::OnReleaseClose(UserInput* input) {
  if (input) {
    // Turned off first so that a second release can't start another Hide; Show turns it on again.
    input->SetEnabled(false);
    // The press tween lasts 0.3 seconds and may still be running, in which case it would overwrite
    // the reset to full scale.
    tw::Tweens().KillTarget(input->transform());
    input->transform()->SetLocalScale(engine::Vector3{1, 1, 1});
  }
  Hide(engine::BindTo(this, [this] {
    if (_endCallback) std::exchange(_endCallback, {})();
  }));
}

void LobbyScene_AttendencePopup::OnDestroy() {
  // A reward picture in flight lives outside the popup; it goes with it.
  engine::SpriteRenderer* picture = _getItemImage.Get();
  if (picture && !picture->transform()->IsChildOf(transform())) engine::Destroy(picture->gameObject());
  if (engine::GameObject* sparkle = _sparkle.Get()) engine::Destroy(sparkle);
}

}  // namespace Game::Quilvara::Scripts::Lobby
