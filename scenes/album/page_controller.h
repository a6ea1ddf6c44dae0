// PageController: one of the six leaves of the album book (BookManager).
//
// A leaf carries a fixed range of the album's photos (indices into the photo
// store's listing, oldest first; the end is exclusive) and shows them in its
// photo slots `objImages`, in order, each with its frame in `objEdges`:
//
//   leaf  photos   front (lying right)  back (lying left)  finger turning
//   0     0..2     none                 0, 1               never
//   1     2..6     2, 3                 4, 5               yes
//   2     6..10    6, 7                 8, 9               yes
//   3     10..14   10, 11               12, 13             yes
//   4     14..18   14, 15               16, 17             yes
//   5     18..20   18, 19               none               never
//
// The leaf turns about the vertical axis through the book's spine: 0 degrees
// lies right (its front seen), 180 lies left (its back seen). While it turns its
// width squeezes (x scale |1 - 0.6 b / 90|, b the angle's distance from flat) and
// the face towards the camera shows. A finger press on the side it lies on
// ("BookRight" or "BookLeft", found by a ray from the main camera) starts a drag
// that follows the pointer; the release settles it on the nearer side. The book's
// arrows turn it by itself (MovePageAnimation). A press on one of the album's
// photos ("sketch_..." with a sprite) reports the photo instead.
//
// Events, fired on the main thread from Update or a tween:
//   onPageClicked(pageIndex, side)    a turn starts; side: where it lies before
//   onPageCompleted(pageIndex, side)  a turn has settled; side: where it lies now
//   onImageClicked(renderer, name, p) a photo was pressed (p: (0, 0)) or, in
//                                     new-photo mode, the newest photo is handed
//                                     over with its place on the open spread
//
// Touches are ignored while a settle or an automatic turn runs (and 0.5 s after
// it), while the zoom view is open (ShowPopUp) and while the book blocks touches.
// Timers are tweens targeted at this component, so they end with it and run
// while the leaf is hidden. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace N03::Game::Sketchbook::Scripts::Book {
class BookManager;
}

namespace N03::Game::Sketchbook::Scripts::Book::Core {

class PageController : public engine::Component {
 public:
  enum class EPage { Left = 0, Right = 1, Image = 2, Nothing = 3 };

  static constexpr int kPageCount = 6;
  static constexpr int kTurningSortingOrder = 15;  // the order the book gives a turning leaf
  static constexpr float kSettleSeconds = 0.5f;     // settle of a released drag
  static constexpr float kAutoTurnSeconds = 0.8f;   // an automatic turn
  static constexpr float kRestSeconds = 0.5f;       // touches stay off after a turn
  static constexpr const char* kTurnSound = "album_turn_page";

  engine::Event<int, EPage> onPageClicked;
  engine::Event<int, EPage> onPageCompleted;
  engine::Event<engine::SpriteRenderer*, std::string, engine::Vector2> onImageClicked;

  int pageIndex = 0;  // 0 to 5, set in the scene data
  bool hasImage = false;       // at least one photo
  bool hasImageFront = false;  // photos on the front: one or more, and not leaf 0
  bool hasImageBack = false;   // photos on the back: leaf 0 one or more, the others more than two
  EPage eCurrentPage = EPage::Right;

  engine::Ref<Book::BookManager> _bookManager;
  engine::Ref<engine::GameObject> objFront;
  engine::Ref<engine::GameObject> objBack;
  std::vector<engine::Ref<engine::GameObject>> objEdges;
  std::vector<engine::Ref<engine::GameObject>> objImages;

  // Gathers the slots' renderers and the sorting group, remembers the scene's
  // sorting order, then SetBasePageData and SetImages.
  void Awake() override;
  void Update() override;

  // The leaf's resting state: range, side, faces, rotation; every slot emptied.
  void SetBasePageData();
  // Loads the photos of the range from the photo store into the slots. A listed
  // photo that does not load leaves its slot empty (logged).
  void SetImages();
  // Empties every slot, then SetImages (the book's reload after a deletion).
  void ReloadImages();
  // Lies on `side` at once: rotation 0 (Right) or 180 (Left), that face shown,
  // sorting order refreshed.
  void SetPage(EPage side);
  // Every slot's box collider on or off (slots without one are skipped).
  void SetBookCollider(bool enable);
  // The automatic turn to the other side, as the arrows start it.
  void MovePageAnimation();
  // In new-photo mode: reports the newest photo if this leaf carries it.
  void SendNewImageData();

  // Finger turning as asked, but never for leaves 0 and 5.
  void SetUseTouchDrag(bool enable);
  bool ShowPopUp() const { return _showPopup; }
  // While set, touches are ignored; setting it switches the slot colliders off.
  void SetShowPopUp(bool show);
  void Reset();
  int GetSpriteCount() const { return static_cast<int>(_sprites.size()); }
  // The album photos of this leaf's range, loaded or not.
  int PhotoCount() const { return _photoCount; }
  void SetPageSortingOrder(int order);

  // State, for the book and tests.
  float Angle() const { return _angle; }
  bool IsDrag() const { return _isDrag; }
  bool IsMovingEnd() const { return _isMovingEnd; }
  bool UseTouchDrag() const { return _useTouchDrag; }
  int SpriteStartIndex() const { return _sprStartIndex; }
  int SpriteEndIndex() const { return _sprEndIndex; }
  int SortingOrder() const;
  const std::vector<engine::Ref<engine::SpriteRenderer>>& SlotRenderers() const { return _spriteRenderers; }
  // The hit test of a screen point: Left, Right, Image (remembered) or Nothing.
  EPage CheckTouch(engine::Vector2 screen);

 private:
  // Pointer x in pixels from the screen's centre.
  static float PointerX(float screenX);
  bool BookBlocksTouch() const;
  void OnPress();
  void FollowPointer(float x);
  void ApplyFoldSqueeze();
  void SetAngle(float degrees);
  void Settle();
  void RefreshSortingOrder();
  void KillTurnTweens();
  // Runs `fn` after `seconds` on a tween targeted at this leaf.
  void After(float seconds, std::function<void()> fn);

  EPage _ePage = EPage::Nothing;
  float _firstInputX = 0.0f;
  bool _isDrag = false;
  bool _isMovingEnd = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
  engine::Ref<engine::SortingGroup> _sortingGroup;
  int _sprStartIndex = 0;
  int _sprEndIndex = 0;
  bool _useTouchDrag = true;
  int _initSortingOrder = 5;
  int _defaultSortingOrder = 0;
  int _interpolationTouchX = 10;
  engine::Ref<engine::SpriteRenderer> _sprRenderClicked;
  std::string _strImageClicked;
  bool _showPopup = false;
  int _photoCount = 0;
  float _angle = 0.0f;  // the y rotation in degrees, 0 (right) to 180 (left)
};

}  // namespace N03::Game::Sketchbook::Scripts::Book::Core
