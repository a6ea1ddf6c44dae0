// StickerBase (the decoration shop's own): one box of the shop's item bar.
//
// A box shows variant `_index` mod 6 of the current category: its picture (the
// category's sprite prefix + variant from `atlas`, at the category's scale and
// local y), its price tag "contents_p_price_tag" (shown only above 0, its label
// the figure) and its frame ("contents_box_on" when it shows the equipped variant,
// else "contents_box_off"). Refresh with the effect shrinks the box to 0 over
// 0.3 s, sets all of it, and grows it back over 0.3 s.
//
// Touch (its UserInput, a click target): a press scales it to 1.2 (0.1 s), keeps
// the pointer's world position, runs the row's press action (which snaps every box
// back to its slot) and places a copy of the press effect, if set, at the box; once
// the pointer has moved more than 0.1 units in x from there the press is a drag;
// the release scales it back to 1 (0.1 s) and, unless it was a drag, runs the
// click action with its index. Boxes never leave their slots. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "module/input/user_input.h"
#include "scenes/lobby/decoration_category.h"

namespace Game::Quilvara::Reward {

class StickerBase : public engine::Component {
 public:
  using UserInput = Pavix::Module::Input::UserInput;
  using ClickAction = std::function<void(int, StickerBase*)>;
  using BoxAction = std::function<void(StickerBase*)>;

  static constexpr float kDragDistance = 0.1f;
  static constexpr float kPressScale = 1.2f;

  int _index = 0;
  engine::Ref<UserInput> _userInput;
  engine::Ref<engine::SpriteRenderer> _spriteBack;  // the frame
  std::shared_ptr<engine::SpriteAtlas> atlas;
  engine::Ref<engine::GameObject> _priceTag;
  engine::Ref<engine::SpriteRenderer> _spriteItem;  // the picture
  engine::Ref<engine::ui::WorldText> _textPrice;
  engine::Ref<engine::GameObject> prefabPressEffect;  // may be absent; a copy removes itself
  int _showingIndex = 0;
  int _category = 0;

  void Awake() override;
  void Update() override;

  void SetCallbackClick(ClickAction action) { _callbackClick = std::move(action); }
  void SetActionOnPress(BoxAction action) { _actionOnPress = std::move(action); }
  void SetActionOnRelease(BoxAction action) { _actionOnRelease = std::move(action); }
  void SetIndex(int index) { _index = index; }
  void SetDirection(StickerBarDirection direction) { _direction = direction; }
  // Its slot in the row (where SetStickerPosition puts it back).
  void SetOriginalLocalPosition(engine::Vector3 p) { _originalLocalPosition = p; }
  void SetStickerPosition();

  void Refresh(int category, const std::vector<int>& prices, const std::vector<int>& selected, bool useEffect);
  void SetPrice(int price);
  void SetSprite();
  void SetSelected(bool selected);
  // The frame is on iff the box shows `variant`.
  void CheckSelected(int variant) { SetSelected(_showingIndex == variant); }
  // The refusal wobble of the picture's parent; `callback` when it ends.
  void ShowInable(std::function<void()> callback = {});
  bool IsDragged() const { return _isDragged; }

  void OnPress(UserInput* input);
  void OnRelease(UserInput* input);

 private:
  void Apply(int price, bool selected);

  ClickAction _callbackClick;
  BoxAction _actionOnPress;
  BoxAction _actionOnRelease;
  engine::Vector3 _positionBefore{};
  engine::Vector3 _originalLocalPosition{};
  StickerBarDirection _direction = StickerBarDirection::Vertical;
  bool _isDragged = false;
  bool _pressed = false;
};

}  // namespace Game::Quilvara::Reward
