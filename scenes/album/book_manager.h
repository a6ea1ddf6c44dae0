// BookManager: the album book of "99.QV_BookPageScene": six leaves
// (PageController) over the photo store's photos, two page arrows, and a zoom view
// that shows one photo enlarged and can delete it.
//
// Spread k (0 to 4) is the back of leaf k on the left and the front of leaf k + 1
// on the right: photos 4k to 4k + 3. The book opens at the spread holding the
// newest photos (SetPageStatus); a leaf counts as shown while its object is
// active. The arrows turn the top leaf of their side by itself; a finger turns a
// leaf by its own drag. A turn runs from the leaf's onPageClicked to 0.5 s after
// its onPageCompleted; touches of the book wait until then.
//
// The zoom view: a press on a photo flies a copy of it to the middle over a dimmer
// and brings in the close ("BtnPopupClose") and delete ("BtnPopupTrash") buttons;
// a button acts on a release over it (a release elsewhere cancels the press).
// Closing flies the copy back; deleting removes the file through the photo store,
// reloads every leaf and lays the pages out again. The back key closes the view.
//
// New-photo mode (N01::...::GameData::SaveNewImage, set by every capture): on
// arrival the newest photo's zoom opens by itself without buttons, closes itself
// after 2 s and ends the mode. When the newest photo is not in the album the mode
// ends at once (logged).
//
// Touches are read in Update from the pointer; hits come from a ray of the main
// camera through the pointer (CheckColliderTouch). Timers are tweens targeted at
// this component. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "module/core/custom_ui_button.h"
#include "scenes/album/page_controller.h"

namespace N03::Game::Sketchbook::Scripts::Book {

class BookManager : public engine::Component {
 public:
  using PageController = Core::PageController;
  using EPage = PageController::EPage;

  static constexpr float kArrowShift = 2.0f;   // how far an arrow slides as it hides
  static constexpr float kArrowSeconds = 0.5f;
  static constexpr int kCopySortingOrder = 31;
  static constexpr float kDimAlpha = 0.6f;
  static constexpr float kNewPhotoSeconds = 2.0f;  // the new photo's zoom closes itself

  engine::Ref<Pavix::Module::Core::CustomUIButton> btnBack;
  std::vector<engine::Ref<engine::GameObject>> objPages;    // the leaves, by pageIndex
  std::vector<engine::Ref<engine::GameObject>> objButtons;  // [0] left arrow, [1] right arrow
  engine::Ref<engine::GameObject> objPopUpBack;             // the dimmer (a sprite)
  engine::Ref<engine::GameObject> objPopUpClose;
  engine::Ref<engine::GameObject> objPopUpTrash;
  engine::Ref<engine::GameObject> objCopyImage;
  engine::Ref<engine::GameObject> particle;                 // the new photo's effect, copied
  std::vector<engine::Ref<engine::BoxCollider2D>> colliderPageDragAreas;

  // Gathers the leaves, the arrows' colliders (switched off) and the copy's renderer.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Music, the opening spread, touches, arrows; new-photo mode.
  void Start() override;
  void Update() override;

  bool TouchBlock() const { return _isTouchBlock; }

  void SetPageStatus();
  void SetPageTouchEnable(bool enable);
  void SetButtonStatus();
  void LoadPageStage();
  void SetPageImageEnable(bool enable);
  void OnRightButtonClicked();
  void OnLeftButtonClicked();
  void OnPageClicked(int index, EPage side);
  void OnPageComplete(int index, EPage side);
  void OnImageClicked(engine::SpriteRenderer* renderer, const std::string& name, engine::Vector2 position);
  void ShowPopUp();
  void HidePopUp(bool isClose, std::function<void()> next);
  void OnPopUpCloseClicked();
  void OnPopUpTrashClicked();
  void PopUpButtonScaleAnimation(bool isClose, bool isDown);
  // The name of the 2D collider under a screen point; "" when none or no main camera.
  std::string CheckColliderTouch(engine::Vector2 screen) const;
  void ReLoadPage();
  void AfterAd();

  // State, for the scene and tests.
  int ImageCount() const { return _imgCount; }
  bool IsShowPopUp() const { return _isShowPopUp; }
  bool IsDragging() const { return _isDragging; }
  bool IsAnimating() const { return _isAnimating; }
  const std::string& ImageFile() const { return _strImageFile; }
  int StartPageForLoading() const { return _startPageForLoading; }
  PageController* Page(int index) const;

 private:
  bool Shown(int index) const;
  // The shown leaf on top of a side: the highest lying left, the lowest lying right.
  PageController* TopShown(EPage side) const;
  void SetArrow(int index, bool wanted);
  void SetArrowColliders(bool enable);
  void SetDragAreas(bool enable);
  void TurnTop(EPage side);
  void OnPress();
  void OnRelease();
  // The copy flies back to its slot; then the book is usable again.
  void ReturnCopy();
  void Delete();
  void EndZoom();
  // Every leaf's photos, the arrows and the drag areas take touches again.
  void ReopenBook();
  // The slot shows again; the copy is emptied and hidden; no zoom button is held.
  void PutCopyAway();
  void After(float seconds, std::function<void()> fn);

  std::vector<engine::Ref<PageController>> _pageControllers;
  std::vector<engine::Ref<engine::BoxCollider2D>> _boxColliderButtons;
  int _imgCount = 0;
  engine::Ref<engine::SpriteRenderer> _sprRenderFromBook;
  engine::Vector2 _imgPosition;
  engine::Vector2 _imgScale{1, 1};
  engine::Ref<engine::SpriteRenderer> _sprCopyRender;
  std::string _strImageFile;
  int _startPageForLoading = 0;
  bool _isPressCancel = false;
  bool _isPressTrash = false;
  bool _isShowPopUp = false;
  bool _isAnimating = false;
  bool _isTouchBlock = false;
  bool _isDragging = false;

  // Where each arrow stands when shown, and whether it is (or is going) shown.
  std::array<float, 2> _arrowShownX{};
  std::array<bool, 2> _arrowShown{};
  struct Subscription {
    engine::Ref<PageController> page;
    engine::Event<int, EPage>::Id clicked = 0, completed = 0;
    engine::Event<engine::SpriteRenderer*, std::string, engine::Vector2>::Id image = 0;
  };
  std::vector<Subscription> _subscriptions;
};

}  // namespace N03::Game::Sketchbook::Scripts::Book
