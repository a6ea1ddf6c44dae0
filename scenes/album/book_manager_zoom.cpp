// The book's zoom view: opening on a photo, its two buttons, closing and deletion.
#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/util.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"
#include "scenes/album/book_manager.h"

namespace N03::Game::Sketchbook::Scripts::Book {

namespace {

namespace Store = N01::Common::Scripts::Core;
namespace tw = engine::tween;

// Does nothing when the sound manager has no extension, so the zoom works without sound.
void PlaySound(const std::string& key) {
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key, {});
}

engine::SpriteRenderer* RendererOf(const engine::Ref<engine::GameObject>& go) {
  engine::GameObject* g = go.Get();
  return g ? g->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Scales to `peak` and then to `end`; onComplete after both.
tw::SequenceHandle Pop(engine::Transform* t, float peak, float toPeak, float end, float toEnd,
                       tw::TweenCallback onComplete = {}) {
  // The sequence is targeted at the transform, which lets callers stop a running pop with
  // KillTarget on that transform before they start another.
  tw::SequenceHandle s = tw::Tweens().Sequence({.target = engine::Ref<engine::Object>(t), .onComplete = onComplete});
  s.Append(tw::Scale(t, peak, {.duration = toPeak})).Append(tw::Scale(t, end, {.duration = toEnd}));
  return s;
}

}  // namespace

// Starts the zoom: freezes the leaves, arrows and drag areas, swaps the slot for the copy and
// sends the copy to the middle. ReopenBook and PutCopyAway undo these steps, so whatever is
// switched off here must be switched on again there.
void BookManager::OnImageClicked(engine::SpriteRenderer* renderer, const std::string& name, engine::Vector2 position) {
  engine::GameObject* copy = objCopyImage.Get();
  engine::SpriteRenderer* copyRenderer = _sprCopyRender.Get();
  // This test has to come before the one below. That one thaws the leaves, which would make the
  // book usable under an open zoom. The active copy covers the times when _isShowPopUp is false
  // although a zoom is running: the first 0.3 s of the flight out and the flight back.
  if (_isShowPopUp || (copy && copy->activeSelf())) return;  // a zoom is already under way
  if (_isTouchBlock || _isDragging || !renderer || !copy || !copyRenderer) {
    // Ignored: the leaf that reported the photo froze itself for a zoom that does
    // not come, so it takes touches again.
    for (const auto& ref : _pageControllers)
      if (PageController* page = ref.Get(); page && page->ShowPopUp()) {
        page->SetShowPopUp(false);
        page->SetBookCollider(true);
      }
    return;
  }
  const bool newPhoto = Store::GameData::SaveNewImage;
  SetDragAreas(false);
  for (const auto& ref : _pageControllers)
    if (PageController* page = ref.Get()) page->SetShowPopUp(true);
  SetArrowColliders(false);

  _strImageFile = name;
  // Kept because the slot is hidden below and PutCopyAway needs it to show the photo on the page
  // again.
  _sprRenderFromBook = engine::Ref<engine::SpriteRenderer>(renderer);
  engine::Transform* slot = renderer->transform();
  const engine::Vector3 slotPos = slot->position();
  const engine::Vector3 slotScale = slot->localScale();
  renderer->gameObject()->SetActive(false);
  copyRenderer->SetSprite(renderer->sprite());
  copyRenderer->SetSortingOrder(kCopySortingOrder);
  engine::Transform* ct = copy->transform();
  // A new photo starts from the position the caller passes; a pressed photo starts exactly over
  // its slot.
  ct->SetPosition(newPhoto ? engine::Vector3{position.x, position.y, 0} : slotPos);
  ct->SetLocalScale(slotScale);
  copy->SetActive(true);

  // ReturnCopy flies to this position and to _imgScale, so both are taken before the copy moves.
  _imgPosition = newPhoto ? position : engine::Vector2{slotPos.x, slotPos.y};
  if (!newPhoto) {
    PlaySound("album_photo_select");
    engine::Log("Sound : ImageClick");
  }
  _imgScale = {slotScale.x, slotScale.y};

  tw::Tweens().KillTarget(ct);
  tw::SequenceHandle fly = tw::Tweens().Sequence({.target = engine::Ref<engine::Object>(ct)});
  // The copy grows to 0.91 while it moves (0 to 0.2 s), rests until 0.3 s, then settles at 0.86 by
  // 0.4 s. ShowPopUp is inserted at 0.3 s, so the dimmer and buttons come in while the copy
  // settles.
  fly.Append(tw::Scale(ct, 0.91f, {.duration = 0.2f}))
      .Join(tw::Move(ct, {0.0f, 0.37f, 0.0f}, {.duration = 0.2f}))
      .AppendInterval(0.1f)
      .Append(tw::Scale(ct, 0.86f, {.duration = 0.1f}))
      .InsertCallback(0.3f, [this] { ShowPopUp(); });
}

void BookManager::ShowPopUp() {
  if (auto* back = btnBack.Get()) back->SetEnabled(false);
  _isShowPopUp = true;
  if (engine::GameObject* dim = objPopUpBack.Get()) {
    dim->SetActive(true);
    if (engine::SpriteRenderer* r = RendererOf(objPopUpBack)) tw::Fade(r, kDimAlpha, {.duration = 0.1f});
  }
  // New-photo mode skips this branch: its buttons stay hidden and the timer below closes the view
  // instead.
  if (!Store::GameData::SaveNewImage) {
    for (const auto* button : {&objPopUpClose, &objPopUpTrash})
      if (engine::GameObject* go = button->Get()) {
        go->SetActive(true);
        tw::Tweens().KillTarget(go->transform());
        Pop(go->transform(), 1.1f, 0.2f, 1.0f, 0.1f);
      }
    return;
  }
  for (const auto* button : {&objPopUpClose, &objPopUpTrash})
    if (engine::GameObject* go = button->Get()) go->SetActive(false);
  // Both timers count from ShowPopUp, which itself runs 0.3 s into the flight: the effect appears
  // at about 0.5 s and the close starts at about 2.3 s.
  After(0.2f, [this] {
    PlaySound("album_last_photo");
    engine::GameObject* effect = particle.Get();
    engine::GameObject* copy = objCopyImage.Get();
    if (!effect || !copy) return;
    engine::GameObject* made = engine::Instantiate(effect, copy->transform()->position(), engine::Quaternion::Identity());
    made->SetActive(true);
    engine::Destroy(made, 3.0f);
  });
  After(kNewPhotoSeconds, [this] {
    if (!_isShowPopUp || _isAnimating) return;
    _isAnimating = true;
    OnPopUpCloseClicked();
  });
}

// Fades the dimmer and shrinks the buttons, then runs `next` (ReturnCopy or Delete) once. With
// buttons that is 0.3 s later (0.1 s up to 1.1, 0.2 s down to 0); in new-photo mode, or without a
// delete button, it is at once.
void BookManager::HidePopUp(bool isClose, std::function<void()> next) {
  if (engine::SpriteRenderer* r = RendererOf(objPopUpBack)) tw::Fade(r, 0.0f, {.duration = 0.1f});
  auto finish = [this, isClose, next = std::move(next)] {
    if (isClose) {
      PlaySound(Store::GameData::SaveNewImage ? "album_last_photo_move" : "album_photo_reset");
      engine::Log("Sound : ClosedImage");
    }
    // Runs before the flag is cleared and the back button enabled, so `next` still sees the view
    // as open.
    if (next) next();
    _isShowPopUp = false;
    if (auto* back = btnBack.Get()) back->SetEnabled(true);
  };
  if (Store::GameData::SaveNewImage) {
    finish();
    return;
  }
  engine::GameObject* close = objPopUpClose.Get();
  if (close) {
    tw::Tweens().KillTarget(close->transform());
    Pop(close->transform(), 1.1f, 0.1f, 0.0f, 0.2f);
  }
  engine::GameObject* trash = objPopUpTrash.Get();
  if (!trash) {
    finish();
    return;
  }
  tw::Tweens().KillTarget(trash->transform());
  // Only the delete button's pop carries `finish`. Giving it to the close button's pop as well
  // would run `next` twice.
  Pop(trash->transform(), 1.1f, 0.1f, 0.0f, 0.2f, std::move(finish));
}

void BookManager::OnPopUpCloseClicked() {
  HidePopUp(true, [this] { ReturnCopy(); });
}

void BookManager::OnPopUpTrashClicked() {
  HidePopUp(false, [this] { Delete(); });
}

// A press shrinks the button to 0.8 and a release grows it back to full size. _isAnimating is
// cleared only when the growth ends, or at once when the button is missing, since no tween would
// then clear it.
void BookManager::PopUpButtonScaleAnimation(bool isClose, bool isDown) {
  engine::GameObject* go = (isClose ? objPopUpClose : objPopUpTrash).Get();
  if (!go) {
    if (!isDown) _isAnimating = false;
    return;
  }
  engine::Transform* t = go->transform();
  tw::Tweens().KillTarget(t);
  if (isDown) {
    tw::Scale(t, 0.8f, {.duration = 0.2f});
    return;
  }
  tw::Scale(t, 1.0f, {.duration = 0.2f, .onComplete = [this] { _isAnimating = false; }});
}

void BookManager::ReturnCopy() {
  for (const auto* go : {&objPopUpBack, &objPopUpClose, &objPopUpTrash})
    if (engine::GameObject* g = go->Get()) g->SetActive(false);
  engine::GameObject* copy = objCopyImage.Get();
  // Without a copy there is no flight whose end could call EndZoom, so it is called here;
  // otherwise the leaves would stay frozen.
  if (!copy) {
    EndZoom();
    return;
  }
  engine::Transform* ct = copy->transform();
  tw::Tweens().KillTarget(ct);
  tw::SequenceHandle back = tw::Tweens().Sequence({.target = engine::Ref<engine::Object>(ct),
                                                   .onComplete = [this] { EndZoom(); }});
  back.Append(tw::Scale(ct, {_imgScale.x, _imgScale.y, 1.0f}, {.duration = 0.3f}))
      .Join(tw::Move(ct, {_imgPosition.x, _imgPosition.y, 0.0f}, {.duration = 0.3f}));
}

void BookManager::ReopenBook() {
  for (const auto& ref : _pageControllers)
    if (PageController* page = ref.Get()) {
      page->SetBookCollider(true);
      page->SetShowPopUp(false);
    }
  SetArrowColliders(true);
  SetDragAreas(true);
}

void BookManager::PutCopyAway() {
  if (engine::SpriteRenderer* slot = _sprRenderFromBook.Get()) slot->gameObject()->SetActive(true);
  if (engine::SpriteRenderer* r = _sprCopyRender.Get()) r->SetSprite(nullptr);
  if (engine::GameObject* copy = objCopyImage.Get()) copy->SetActive(false);
  _isPressCancel = _isPressTrash = false;
}

void BookManager::EndZoom() {
  ReopenBook();
  PutCopyAway();
  _isAnimating = false;
  if (Store::GameData::SaveNewImage) {
    // Cleared only after the flight back, because HidePopUp reads the flag to choose its sound and
    // to skip the button animation.
    Store::GameData::SaveNewImage = false;
    SetPageTouchEnable(true);
  }
}

void BookManager::Delete() {
  PlaySound("album_photo_delete");
  for (const auto* go : {&objPopUpBack, &objPopUpClose, &objPopUpTrash})
    if (engine::GameObject* g = go->Get()) g->SetActive(false);

  // The first shown leaf, one back when it loses the only photo of its back.
  int first = 0;
  while (first < static_cast<int>(_pageControllers.size()) && !Shown(first)) ++first;
  // Counted before the file goes, as the reload changes it. A leaf from 1 on holds two photos on
  // its front and up to two on its back, so 3 means a single photo on the left page. With 5
  // photos, leaf 1 holds photos 2 to 4; deleting photo 4 gives 1 - 1 = 0, the spread before.
  const int before = first < static_cast<int>(_pageControllers.size()) ? Page(first)->PhotoCount() : 0;
  Store::Util::Instance()->DeleteImageFile(_strImageFile);
  _startPageForLoading = std::max(0, before == 3 ? first - 1 : first);

  for (const auto& ref : _pageControllers)
    if (PageController* page = ref.Get()) page->ReloadImages();
  SetPageStatus();
  LoadPageStage();
  SetButtonStatus();

  engine::GameObject* copy = objCopyImage.Get();
  // The book takes touches again 0.2 s after the copy is put away, 0.4 s after the pages were laid
  // out when the copy shrinks first.
  auto done = [this] {
    _isAnimating = false;
    PutCopyAway();
    After(0.2f, [this] {
      SetPageTouchEnable(true);
      ReopenBook();
    });
  };
  if (!copy) {
    done();
    return;
  }
  tw::Tweens().KillTarget(copy->transform());
  tw::Scale(copy->transform(), 0.3f, {.duration = 0.2f, .onComplete = std::move(done)});
}

}  // namespace N03::Game::Sketchbook::Scripts::Book
