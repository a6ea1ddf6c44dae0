// The book's layout, arrows, turns and touches; the zoom view is in
// book_manager_zoom.cpp.
#include "scenes/album/book_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/util.h"
#include "module/services/admob_controller.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace N03::Game::Sketchbook::Scripts::Book {

namespace {

namespace Store = N01::Common::Scripts::Core;

// Without an Extension the sound is skipped and the caller goes on as usual.
void PlaySound(const std::string& key) {
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key, {});
}

}  // namespace

void BookManager::Awake() {
  _pageControllers.clear();
  for (const auto& page : objPages) {
    engine::GameObject* go = page.Get();
    // A missing page still gets a null entry, so an index means the same leaf here and in
    // objPages. Code that walks the list has to test for null.
    _pageControllers.emplace_back(go ? go->GetComponent<PageController>() : nullptr);
    if (!go || !go->GetComponent<PageController>())
      engine::LogWarning("BookManager : objPages entry " + std::to_string(_pageControllers.size() - 1) +
                         " has no PageController");
  }
  _boxColliderButtons.clear();
  // Entry 0 is the left arrow and entry 1 the right one; the shown flag and shown position are
  // kept for these two.
  for (size_t i = 0; i < objButtons.size() && i < 2; ++i) {
    engine::GameObject* go = objButtons[i].Get();
    auto* box = go ? go->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (box) box->SetEnabled(false);
    _boxColliderButtons.emplace_back(box);
    // An arrow starts hidden where its hide leaves it, or shown where it stands.
    const float x = go ? go->transform()->localPosition().x : 0.0f;
    const float hiddenShift = i == 0 ? kArrowShift : -kArrowShift;
    _arrowShown[i] = go && go->activeSelf();
    // Undoes the shift that SetArrow adds: a left arrow found hidden at x belongs at x -
    // kArrowShift, a right one at x + kArrowShift.
    _arrowShownX[i] = _arrowShown[i] ? x : x - hiddenShift;
  }
  if (engine::GameObject* copy = objCopyImage.Get())
    _sprCopyRender = engine::Ref<engine::SpriteRenderer>(copy->GetComponent<engine::SpriteRenderer>());
}

// Needs the list that Awake fills. The three listener handles are stored together with their page,
// because OnDisable must hand the same handles back to the same page.
void BookManager::OnEnable() {
  _subscriptions.clear();
  for (const auto& ref : _pageControllers) {
    PageController* page = ref.Get();
    if (!page) continue;
    Subscription s{ref};
    s.clicked = page->onPageClicked.AddListener([this](int i, EPage side) { OnPageClicked(i, side); }, this);
    s.completed = page->onPageCompleted.AddListener([this](int i, EPage side) { OnPageComplete(i, side); }, this);
    s.image = page->onImageClicked.AddListener(
        [this](engine::SpriteRenderer* r, std::string name, engine::Vector2 p) { OnImageClicked(r, name, p); }, this);
    _subscriptions.push_back(s);
  }
}

void BookManager::OnDisable() {
  for (const Subscription& s : _subscriptions) {
    PageController* page = s.page.Get();
    if (!page) continue;
    page->onPageClicked.RemoveListener(s.clicked);
    page->onPageCompleted.RemoveListener(s.completed);
    page->onImageClicked.RemoveListener(s.image);
  }
  _subscriptions.clear();
}

void BookManager::Start() {
  PlaySound("bgm_album");
  // The order matters: the layout decides which leaves are active, and both the touch setup and
  // the arrows are worked out from the active leaves.
  SetPageStatus();
  SetPageTouchEnable(true);
  SetButtonStatus();
  if (!Store::GameData::SaveNewImage) return;
  for (const auto& ref : _pageControllers)
    if (PageController* page = ref.Get(); page && page->gameObject()->activeSelf()) page->SendNewImageData();
  // An active copy object after SendNewImageData is the sign that a leaf had the new photo to
  // present.
  engine::GameObject* copy = objCopyImage.Get();
  if (!copy || !copy->activeSelf()) {
    // Nothing to present (the newest photo was deleted or does not load): the
    // album is usable as in any other visit.
    engine::LogWarning("BookManager : the newest photo \"" + Store::GameData::GetLastImageName() +
                       "\" is not in the album; no new photo to show");
    // Left on, the flag would keep Escape from closing the zoom view and AfterAd from hiding the
    // banner.
    Store::GameData::SaveNewImage = false;
  }
}

BookManager::PageController* BookManager::Page(int index) const {
  if (index < 0 || index >= static_cast<int>(_pageControllers.size())) return nullptr;
  return _pageControllers[static_cast<size_t>(index)].Get();
}

bool BookManager::Shown(int index) const {
  const PageController* page = Page(index);
  return page && page->gameObject()->activeSelf();
}

// Finds the uppermost active leaf of one pile. Leaves pile up by index on the left and the other
// way round on the right, so the left search runs down from the highest index and the right search
// up from the lowest.
BookManager::PageController* BookManager::TopShown(EPage side) const {
  const int n = static_cast<int>(_pageControllers.size());
  if (side == EPage::Left) {
    for (int i = n - 1; i >= 0; --i)
      if (Shown(i) && Page(i)->eCurrentPage == EPage::Left) return Page(i);
  } else {
    for (int i = 0; i < n; ++i)
      if (Shown(i) && Page(i)->eCurrentPage == EPage::Right) return Page(i);
  }
  return nullptr;
}

// ---------------------------------------------------------------- layout

void BookManager::SetPageStatus() {
  _imgCount = Store::Util::Instance()->GetSketchbookFileSize();
  const int n = _imgCount;
  // The leaf lying left on the opening spread, and whether its right page shows.
  const int left = n <= 4 ? 0 : std::min((n - 1) / 4, 4);
  // A spread takes four photos, two a page. With n = 6, left is 5 / 4 = 1 and 6 - 4 = 2 photos
  // remain, so leaf 1 lies alone; a seventh photo brings in leaf 2. From 17 photos on, left stays
  // 4 and leaf 5 is shown too. An empty album shows leaf 0 alone.
  const bool right = left == 4 || n - 4 * left >= 3;
  for (int i = 0; i < static_cast<int>(_pageControllers.size()); ++i) {
    PageController* page = Page(i);
    if (!page) continue;
    page->gameObject()->SetActive(i == left || (right && i == left + 1));
    // Leaf 0 keeps the side it already has; the others up to the opening leaf go left and the rest
    // right.
    if (i == 0) continue;
    page->SetPage(i <= left ? EPage::Left : EPage::Right);
  }
}

// Dragging follows whether a leaf is shown, not the argument, so this must run after leaves are
// switched on or off. The argument sets the book colliders and, inverted, the pop-up flag.
void BookManager::SetPageTouchEnable(bool enable) {
  for (int i = 0; i < static_cast<int>(_pageControllers.size()); ++i) {
    PageController* page = Page(i);
    if (!page) continue;
    page->SetUseTouchDrag(Shown(i));
    page->SetBookCollider(enable);
    page->SetShowPopUp(!enable);
  }
}

// Touches the book colliders alone; the drag and pop-up flags of SetPageTouchEnable stay as they
// are.
void BookManager::SetPageImageEnable(bool enable) {
  for (const auto& ref : _pageControllers)
    if (PageController* page = ref.Get()) page->SetBookCollider(enable);
}

// Opens the book at a given leaf instead of at the newest photos. With a start of 2, leaves 0 to 2
// lie left, the rest lie right, and just 2 and 3 are active.
void BookManager::LoadPageStage() {
  const int start = _startPageForLoading;
  for (int i = 0; i < static_cast<int>(_pageControllers.size()); ++i) {
    PageController* page = Page(i);
    if (!page) continue;
    page->gameObject()->SetActive(i == start || i == start + 1);
    page->SetPage(i <= start ? EPage::Left : EPage::Right);
  }
}

void BookManager::ReLoadPage() {
  // Images are reloaded on hidden leaves too, and before the layout, since the number of photos
  // may have changed and a different spread may open.
  for (const auto& ref : _pageControllers)
    if (PageController* page = ref.Get()) page->ReloadImages();
  SetPageStatus();
  SetPageTouchEnable(true);
  SetButtonStatus();
}

void BookManager::AfterAd() {
  // The banner stays as it is while the zoom view is up or a new photo is being presented.
  if (_isShowPopUp || Store::GameData::SaveNewImage) return;
  AdmobController::HideBannerAds();
}

// ---------------------------------------------------------------- arrows

void BookManager::SetButtonStatus() {
  // An arrow is wanted when the leaf it would turn has a photo on the face that the turn brings
  // up: the front of the top left leaf, the back of the top right one.
  const PageController* left = TopShown(EPage::Left);
  const PageController* right = TopShown(EPage::Right);
  SetArrow(0, left && left->hasImageFront);
  SetArrow(1, right && right->hasImageBack);
}

void BookManager::SetArrow(int index, bool wanted) {
  if (index >= static_cast<int>(objButtons.size()) || index >= 2) return;
  engine::GameObject* go = objButtons[static_cast<size_t>(index)].Get();
  // _arrowShown holds the state being moved to, not the one reached. Asking again for the same
  // state during a slide therefore changes nothing and does not restart it.
  if (!go || _arrowShown[static_cast<size_t>(index)] == wanted) return;
  _arrowShown[static_cast<size_t>(index)] = wanted;
  engine::BoxCollider2D* box = _boxColliderButtons[static_cast<size_t>(index)].Get();
  if (box) box->SetEnabled(false);
  engine::Transform* t = go->transform();
  // Ends a slide still under way, so that two tweens do not pull the same transform to different
  // places.
  engine::tween::Tweens().KillTarget(t);
  const float shown = _arrowShownX[static_cast<size_t>(index)];
  const float hidden = shown + (index == 0 ? kArrowShift : -kArrowShift);
  engine::Ref<engine::GameObject> arrow(go);
  if (!wanted) {
    engine::tween::LocalMoveX(t, hidden, {.duration = kArrowSeconds, .ease = engine::tween::Ease::InOutBack,
                                          .onComplete = [arrow] {
                                            // The arrow is switched off only at the end, so that
                                            // the slide out can be seen. It is held by Ref because
                                            // it may be gone by then.
                                            if (engine::GameObject* g = arrow.Get()) g->SetActive(false);
                                          }});
    return;
  }
  // A finished hide left the object inactive, so it has to be active again before it slides in.
  go->SetActive(true);
  engine::Ref<engine::BoxCollider2D> collider(box);
  engine::tween::LocalMoveX(t, shown, {.duration = kArrowSeconds, .ease = engine::tween::Ease::InOutBack,
                                       .onComplete = [this, index, collider] {
                                         // The right arrow takes touches half a second after the left.
                                         auto enable = [collider] {
                                           if (engine::BoxCollider2D* c = collider.Get()) c->SetEnabled(true);
                                         };
                                         if (index == 0)
                                           enable();
                                         else
                                           After(0.5f, enable);
                                       }});
}

// Works on the colliders alone: it neither moves an arrow nor looks at _arrowShown.
void BookManager::SetArrowColliders(bool enable) {
  for (const auto& ref : _boxColliderButtons)
    if (engine::BoxCollider2D* box = ref.Get()) box->SetEnabled(enable);
}

void BookManager::SetDragAreas(bool enable) {
  for (const auto& ref : colliderPageDragAreas)
    if (engine::BoxCollider2D* box = ref.Get()) box->SetEnabled(enable);
}

void BookManager::OnRightButtonClicked() { TurnTop(EPage::Right); }
void BookManager::OnLeftButtonClicked() { TurnTop(EPage::Left); }

// Starts a turn from an arrow. Drag areas and both arrows go off first, so no second turn can be
// started from them; OnPageComplete brings them back.
void BookManager::TurnTop(EPage side) {
  SetDragAreas(false);
  SetArrow(0, false);
  SetArrow(1, false);
  PageController* page = TopShown(side);
  // With no leaf to turn, no completion will come to lift the block that OnPress set, so it is
  // lifted here. Otherwise Update would refuse every later press.
  if (!page) {
    engine::LogWarning("BookManager : no leaf to turn from the " + std::string(side == EPage::Left ? "left" : "right"));
    _isTouchBlock = false;
    SetDragAreas(true);
    SetButtonStatus();
    return;
  }
  PlaySound(PageController::kTurnSound);
  page->MovePageAnimation();
}

// ---------------------------------------------------------------- turns

void BookManager::OnPageClicked(int index, EPage side) {
  // Makes Update ignore presses and releases until the pause after OnPageComplete has passed.
  _isDragging = true;
  if (PageController* page = Page(index)) page->SetPageSortingOrder(PageController::kTurningSortingOrder);
  // The side is the one the leaf leaves. Lifting leaf 2 from the right uncovers leaf 3; lifting
  // leaf 1 from the left uncovers leaf 0. The uncovered leaf is switched on only if it has an
  // image.
  const int below = side == EPage::Right ? index + 1 : index - 1;
  PageController* neighbour = Page(below);
  if (!neighbour) return;
  if (neighbour->hasImage) neighbour->gameObject()->SetActive(true);
  SetPageImageEnable(false);
}

void BookManager::OnPageComplete(int index, EPage side) {
  // Here the side is the one where the leaf came to rest, and the leaf it now covers is switched
  // off. Leaf 2 landing on the left hides leaf 1, while leaf 3 stays as the new right page. If
  // leaf 2 falls back to the right, leaf 3 is hidden again.
  const int other = side == EPage::Right ? index + 1 : index - 1;
  if (PageController* page = Page(other)) page->gameObject()->SetActive(false);
  SetPageTouchEnable(true);
  SetButtonStatus();
  // The flags and drag areas wait for the rest time, so a press right after landing cannot start
  // another turn.
  After(PageController::kRestSeconds, [this] {
    SetPageImageEnable(true);
    _isTouchBlock = false;
    _isDragging = false;
    SetDragAreas(true);
  });
}

// ---------------------------------------------------------------- touches

std::string BookManager::CheckColliderTouch(engine::Vector2 screen) const {
  engine::Camera* cam = engine::Camera::main();
  // No camera reads the same as no collider under the point: an empty name, which matches none of
  // the buttons.
  if (!cam) return {};
  const engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(cam->ScreenPointToRay({screen.x, screen.y, 0}));
  const engine::Collider2D* collider = hit.collider.Get();
  return collider ? collider->name() : std::string();
}

void BookManager::Update() {
  // Escape is handled first and ends the frame's input, whether or not it closes anything. It is
  // refused for a new photo and during an animation; setting _isAnimating before the close keeps a
  // second Escape from closing twice.
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
    if (_isShowPopUp && !Store::GameData::SaveNewImage && !_isAnimating) {
      _isAnimating = true;
      OnPopUpCloseClicked();
    }
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    if (!_isDragging && !_isAnimating && !_isTouchBlock) OnPress();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    if (!_isDragging) OnRelease();
  }
}

// Arrows act on the press itself. The two pop-up buttons only shrink or grow here and remember the
// press in a flag; their action waits for OnRelease.
void BookManager::OnPress() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const std::string name = CheckColliderTouch({pointer.x, pointer.y});
  if ((name == "ButtonRight" || name == "ButtonLeft") && !_isShowPopUp) {
    // Stays set through the whole turn; OnPageComplete clears it after its pause, or TurnTop when
    // there is no leaf.
    _isTouchBlock = true;
    PlaySound("album_arrow_select");
    if (name == "ButtonRight") {
      engine::Log("Sound : LeftButton");
      OnRightButtonClicked();
    } else {
      engine::Log("Sound : RightButton");
      OnLeftButtonClicked();
    }
  } else if (name == "BtnPopupClose" && !_isPressCancel) {
    _isPressCancel = true;
    PopUpButtonScaleAnimation(true, true);
    PlaySound("album_photo_zoom");
    engine::Log("Sound : CloseImageButton");
  } else if (name == "BtnPopupTrash" && !_isPressTrash) {
    _isPressTrash = true;
    PopUpButtonScaleAnimation(false, true);
    PlaySound("album_arrow_select");
    engine::Log("Sound : TrashImageButton");
  }
}

void BookManager::OnRelease() {
  const bool close = _isPressCancel;
  if (!close && !_isPressTrash) return;
  if (_isAnimating) return;
  // Set for every outcome below, a cancelled press included, and not cleared here. Whatever
  // animation follows has to clear it, or Update takes no more presses.
  _isAnimating = true;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const std::string over = CheckColliderTouch({pointer.x, pointer.y});
  // The action runs only if the pointer is still over the button that was pressed. Pressing close
  // and letting go over trash does neither: the press is forgotten and the button scales back.
  if (close && over == "BtnPopupClose") {
    OnPopUpCloseClicked();
  } else if (!close && over == "BtnPopupTrash") {
    OnPopUpTrashClicked();
  } else {
    (close ? _isPressCancel : _isPressTrash) = false;
    PopUpButtonScaleAnimation(close, false);
  }
}

// Uses a sequence holding nothing but an interval as a timer, with the function as its completion
// and the book as its target.
void BookManager::After(float seconds, std::function<void()> fn) {
  engine::tween::Tweens()
      .Sequence({.target = engine::Ref<engine::Object>(this), .onComplete = std::move(fn)})
      .AppendInterval(seconds);
}

}  // namespace N03::Game::Sketchbook::Scripts::Book
