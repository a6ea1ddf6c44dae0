/*
 * Turns one leaf of the album book and fills its photo slots. SetBasePageData has to run before
 * SetImages, because it sets the photo range that SetImages reads. Update then drives each touch:
 * a press reports a photo or starts a drag, FollowPointer turns the pointer's x into an angle, and
 * Settle tweens to the nearer side. MovePageAnimation feeds a tweened x through the same
 * FollowPointer. During a turn eCurrentPage keeps the side the leaf started on, and after it
 * _isMovingEnd holds touches off until the rest timer has run.
 */
#include "scenes/album/page_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/util.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"
#include "scenes/album/book_manager.h"

namespace N03::Game::Sketchbook::Scripts::Book::Core {

namespace {

namespace Store = N01::Common::Scripts::Core;

struct Range {
  int start, end;
};
// Slot i of a leaf shows photo start + i, so slot 3 of leaf 2 shows photo 9. The ranges must stay
// contiguous, or a photo is skipped or shown twice.
constexpr Range kRanges[PageController::kPageCount] = {{0, 2}, {2, 6}, {6, 10}, {10, 14}, {14, 18}, {18, 20}};

void PlaySound(const std::string& key) {
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key, {});
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

void PageController::Awake() {
  _spriteRenderers.clear();
  for (const auto& slot : objImages) {
    engine::GameObject* go = slot.Get();
    // A missing slot still adds a null entry, so one index means the same slot in
    // _spriteRenderers, objImages and objEdges.
    _spriteRenderers.emplace_back(go ? go->GetComponent<engine::SpriteRenderer>() : nullptr);
  }
  _sortingGroup = engine::Ref<engine::SortingGroup>(GetComponent<engine::SortingGroup>());
  // Must be read before SetBasePageData, whose refresh already writes this value back to a leaf
  // lying right.
  if (engine::SortingGroup* group = _sortingGroup.Get()) _defaultSortingOrder = group->sortingOrder();
  SetBasePageData();
  SetImages();
}

void PageController::SetBasePageData() {
  if (pageIndex < 0 || pageIndex >= kPageCount) {
    engine::LogWarning("PageController : pageIndex " + std::to_string(pageIndex) + " of " + name() +
                       " is not a leaf of the book; it shows no photos");
    _sprStartIndex = _sprEndIndex = 0;
  } else {
    _sprStartIndex = kRanges[pageIndex].start;
    _sprEndIndex = kRanges[pageIndex].end;
  }
  KillTurnTweens();
  if (pageIndex == 0) {
    _useTouchDrag = false;
    SetActive(objBack, true);
    SetActive(objFront, false);
    SetAngle(180.0f);
    eCurrentPage = EPage::Left;
  } else {
    SetActive(objFront, pageIndex == 1);
    SetActive(objBack, false);
    SetAngle(0.0f);
    eCurrentPage = EPage::Right;
    if (pageIndex == kPageCount - 1) _useTouchDrag = false;
  }
  for (const auto& renderer : _spriteRenderers)
    if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(nullptr);
  for (const auto& edge : objEdges) SetActive(edge, false);
  RefreshSortingOrder();
}

void PageController::SetImages() {
  Store::Util* store = Store::Util::Instance();
  std::vector<std::string> files;
  store->GetSketchbookFiles(files);
  store->GetSketchbookSprites(_sprites, _sprStartIndex, _sprEndIndex);

  // With 11 files leaf 3 lists min(11, 14) - 10 = 1 photo; leaf 4 gets 11 - 14 = -3, raised to 0.
  const int listed = std::max(0, std::min(static_cast<int>(files.size()), _sprEndIndex) - _sprStartIndex);
  for (int i = 0; i < listed && i < static_cast<int>(_spriteRenderers.size()); ++i) {
    const std::string& file = files[static_cast<size_t>(_sprStartIndex + i)];
    // Matched by name, not by position, so a photo that fails to load empties only its own slot
    // and does not shift the later ones.
    auto found = std::find_if(_sprites.begin(), _sprites.end(), [&](const auto& s) { return s && s->name() == file; });
    if (found == _sprites.end()) {
      engine::LogWarning("PageController : the album photo " + file + " does not load; slot " + std::to_string(i) +
                         " of leaf " + std::to_string(pageIndex) + " stays empty");
      continue;
    }
    engine::SpriteRenderer* renderer = _spriteRenderers[static_cast<size_t>(i)].Get();
    if (!renderer) continue;
    renderer->SetSprite(*found);
    if (i < static_cast<int>(objEdges.size())) SetActive(objEdges[static_cast<size_t>(i)], true);
    engine::GameObject* slot = renderer->gameObject();
    if (!slot->GetComponent<engine::BoxCollider2D>()) slot->AddComponent<engine::BoxCollider2D>();
    slot->SetName(file);
  }
  _photoCount = listed;
  hasImage = listed > 0;
  hasImageFront = hasImage && pageIndex != 0;
  // On leaves 1 to 5 the first two slots are the front, so the back starts at the third photo.
  // With 7 files leaf 2 lists one photo: its back is empty, and OnPress refuses to drag it off the
  // right side.
  hasImageBack = pageIndex == 0 ? hasImage : listed > 2;
}

// Unlike Reset, this keeps the leaf's side, angle and drag setting.
void PageController::ReloadImages() {
  for (const auto& renderer : _spriteRenderers)
    if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(nullptr);
  for (const auto& edge : objEdges) SetActive(edge, false);
  SetImages();
}

void PageController::SetPage(EPage side) {
  eCurrentPage = side;
  KillTurnTweens();
  SetAngle(side == EPage::Right ? 0.0f : 180.0f);
  SetActive(objFront, side == EPage::Right);
  SetActive(objBack, side == EPage::Left);
  RefreshSortingOrder();
}

void PageController::SetBookCollider(bool enable) {
  for (const auto& renderer : _spriteRenderers)
    if (engine::SpriteRenderer* r = renderer.Get())
      if (auto* box = r->gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(enable);
}

void PageController::SetUseTouchDrag(bool enable) {
  _useTouchDrag = enable && pageIndex != 0 && pageIndex != kPageCount - 1;
}

// Clearing the flag does not switch the colliders back on; that takes a separate
// SetBookCollider(true).
void PageController::SetShowPopUp(bool show) {
  _showPopup = show;
  if (show) SetBookCollider(false);
}

void PageController::Reset() {
  SetBasePageData();
  SetImages();
}

void PageController::SetPageSortingOrder(int order) {
  if (engine::SortingGroup* group = _sortingGroup.Get()) group->SetSortingOrder(order);
}

int PageController::SortingOrder() const {
  const engine::SortingGroup* group = _sortingGroup.Get();
  return group ? group->sortingOrder() : 0;
}

// On the left, higher leaves lie on top: leaf 1 gets 5 + 1 = 6 and leaf 2 gets 7. On the right the
// scene's own order returns.
void PageController::RefreshSortingOrder() {
  SetPageSortingOrder(eCurrentPage == EPage::Left ? _initSortingOrder + pageIndex : _defaultSortingOrder);
}

// ---------------------------------------------------------------- touches

float PageController::PointerX(float screenX) { return screenX - static_cast<float>(engine::Screen::width()) * 0.5f; }

bool PageController::BookBlocksTouch() const {
  const Book::BookManager* book = _bookManager.Get();
  return book && book->TouchBlock();
}

void PageController::Update() {
  if (_isMovingEnd || _showPopup || BookBlocksTouch()) return;
  if (!_isDrag) {
    if (engine::Input::GetMouseButtonDown(0)) OnPress();
    return;
  }
  // Tests whether the button is held, not the moment of release, so a release during a blocked
  // frame is still noticed afterwards if the button stays up.
  if (!engine::Input::GetMouseButton(0)) {
    Settle();
    return;
  }
  FollowPointer(PointerX(engine::Input::mousePosition().x));
}

PageController::EPage PageController::CheckTouch(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return EPage::Nothing;
  const engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(cam->ScreenPointToRay({screen.x, screen.y, 0}));
  engine::Collider2D* collider = hit.collider.Get();
  if (!collider) return EPage::Nothing;
  const std::string& name = collider->name();
  if (name == "BookRight") return EPage::Right;
  if (name == "BookLeft") return EPage::Left;
  if (name.find("sketch_") != std::string::npos) {
    auto* renderer = collider->GetComponent<engine::SpriteRenderer>();
    // An emptied slot keeps its name and collider, so only the sprite tells whether there is a
    // photo to report.
    if (renderer && renderer->sprite()) {
      _sprRenderClicked = engine::Ref<engine::SpriteRenderer>(renderer);
      _strImageClicked = name;
      return EPage::Image;
    }
  }
  return EPage::Nothing;
}

void PageController::OnPress() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  _ePage = CheckTouch({pointer.x, pointer.y});
  if (_ePage == EPage::Image) {
    SetBookCollider(false);
    _showPopup = true;
    onImageClicked.Invoke(_sprRenderClicked.Get(), _strImageClicked, engine::Vector2{0, 0});
    return;
  }
  if (_ePage != eCurrentPage || !_useTouchDrag) return;
  if (eCurrentPage == EPage::Right && !hasImageBack) return;
  // A finger drag gets a 10 degree head start. MovePageAnimation sets this to 0, so each drag has
  // to restore it.
  _interpolationTouchX = 10;
  // The formulas divide by the press's distance from the centre column: keep it
  // at least a pixel on the leaf's own side.
  const float x = PointerX(pointer.x);
  _firstInputX = eCurrentPage == EPage::Right ? std::max(x, 1.0f) : std::min(x, -1.0f);
  onPageClicked.Invoke(pageIndex, eCurrentPage);
  _isDrag = true;
  PlaySound(kTurnSound);
}

// The formula depends on the side the turn began on. With f = 500 on the right, x = 250 gives 250
// / 500 * 90 + 10 = 55 degrees, and x = -500 gives 190, clamped to 180. With f = -500 on the left,
// x = 0 gives 0.5 * 180 - 10 = 80. A pointer on the outer side of the press point leaves the angle
// as it was.
void PageController::FollowPointer(float x) {
  const float f = _firstInputX, i = static_cast<float>(_interpolationTouchX);
  if (eCurrentPage == EPage::Right) {
    if (x <= f) SetAngle(std::min((f - x) / f * 90.0f + i, 180.0f));
  } else if (eCurrentPage == EPage::Left) {
    if (x >= f) SetAngle(std::max((1.0f - (f - x) / (2.0f * f)) * 180.0f - i, 0.0f));
  }
  ApplyFoldSqueeze();
}

// At exactly 90 degrees both faces are hidden and the x scale is at its smallest, 0.4. At 137
// degrees b is 43 and the scale about 0.71.
void PageController::ApplyFoldSqueeze() {
  const float a = _angle;
  SetActive(objFront, a < 90.0f);
  SetActive(objBack, a > 90.0f);
  const float b = a < 90.0f ? a : 180.0f - a;
  transform()->SetLocalScale({std::fabs(1.0f - 0.6f * b / 90.0f), 1.0f, 1.0f});
}

void PageController::SetAngle(float degrees) {
  _angle = degrees;
  transform()->SetLocalEulerAngles({0.0f, degrees, 0.0f});
}

void PageController::KillTurnTweens() { engine::tween::Tweens().KillTarget(transform()); }

// The target is this component, not the transform, so KillTurnTweens, which SetPage also calls,
// does not cancel a pending rest timer.
void PageController::After(float seconds, std::function<void()> fn) {
  engine::tween::Tweens()
      .Sequence({.target = engine::Ref<engine::Object>(this), .onComplete = std::move(fn)})
      .AppendInterval(seconds);
}

// ---------------------------------------------------------------- turns

void PageController::Settle() {
  _isDrag = false;
  _isMovingEnd = true;
  // The angle alone decides, whichever side the leaf came from: a left leaf released at 137
  // degrees returns to 180, one released at 80 goes on to 0.
  const bool over = _angle >= 90.0f;
  KillTurnTweens();
  engine::Transform* t = transform();
  engine::tween::Tweens().To<float>(
      [this] { return _angle; }, [this](float a) { SetAngle(a); }, over ? 180.0f : 0.0f,
      {.duration = kSettleSeconds, .target = engine::Ref<engine::Object>(t), .onComplete = [this, over] {
         EPage side = eCurrentPage;
         if (over && side == EPage::Right) side = EPage::Left;
         if (!over && side == EPage::Left) side = EPage::Right;
         SetPage(side);
         // Sets full width outright, so the resting leaf does not depend on the separate width
         // tween having finished.
         transform()->SetLocalScale({1, 1, 1});
         onPageCompleted.Invoke(pageIndex, side);
         // Repeated after the event, so an order that a listener gave the leaf does not outlast
         // the turn.
         RefreshSortingOrder();
         After(kRestSeconds, [this] { _isMovingEnd = false; });
       }});
  engine::tween::ScaleX(t, 1.0f, {.duration = kSettleSeconds});
}

void PageController::MovePageAnimation() {
  _interpolationTouchX = 0;
  _isMovingEnd = true;
  _isDrag = false;
  KillTurnTweens();
  const float w = static_cast<float>(engine::Screen::width());
  const bool right = eCurrentPage == EPage::Right;
  const float from = right ? 0.95f * w : 100.0f;
  const float to = right ? 50.0f : 0.95f * w;
  // Stands in for a press 100 pixels inside the screen edge. On a 1280 pixel screen f is 540 and a
  // right leaf's x runs from 576 to -590: it stays flat down to 540 and reaches 180 degrees at
  // -540. The sweep must pass -f, or the turn would stop short before SetPage snaps it over.
  _firstInputX = right ? 0.5f * w - 100.0f : -(0.5f * w - 100.0f);
  _ePage = eCurrentPage;
  engine::tween::Tweens().Value(
      from, to, [this](float value) { FollowPointer(PointerX(value)); },
      {.duration = kAutoTurnSeconds,
       .target = engine::Ref<engine::Object>(transform()),
       .onStart = [this] { onPageClicked.Invoke(pageIndex, eCurrentPage); },
       .onComplete = [this] {
         const EPage side = eCurrentPage == EPage::Right ? EPage::Left : EPage::Right;
         SetPage(side);
         transform()->SetLocalScale({1, 1, 1});
         onPageCompleted.Invoke(pageIndex, side);
         RefreshSortingOrder();
         After(kRestSeconds, [this] {
           // A popup flag still set when the rest ends is dropped here and the colliders come
           // back, before _isMovingEnd lets touches in again.
           if (_showPopup) {
             SetBookCollider(true);
             _showPopup = false;
           }
           _isMovingEnd = false;
         });
       }});
}

// Reports at most one slot. Unlike OnPress, it neither raises the popup flag nor switches the
// colliders off itself.
void PageController::SendNewImageData() {
  if (!Store::GameData::SaveNewImage) return;
  const std::string newest = Store::GameData::GetLastImageName();
  if (newest.empty()) return;
  for (const auto& ref : _spriteRenderers) {
    engine::SpriteRenderer* renderer = ref.Get();
    if (!renderer || !renderer->sprite() || renderer->sprite()->name() != newest) continue;
    // SetPage turns a leaf at once, so the slot already stands where the open
    // spread shows it.
    const engine::Vector3 p = renderer->transform()->position();
    onImageClicked.Invoke(renderer, newest, engine::Vector2{p.x, p.y});
    return;
  }
}

}  // namespace N03::Game::Sketchbook::Scripts::Book::Core
