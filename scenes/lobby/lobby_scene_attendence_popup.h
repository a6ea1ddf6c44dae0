// LobbyScene_AttendencePopup: the lobby's board of seven attendance days, on the
// popup object beside its frame (GamePopup).
//
// Two modes, chosen by Show's destination:
// - read-only (no destination), from the attendance button: the collected days
//   are marked and the child closes the popup with "CloseButton" (under the
//   frame's body), whose touch target answers only once the body has scaled in;
//   the callback runs when the popup has closed;
// - reward (a destination), from the arrival routine for a day just counted: the
//   day's cell blinks, its reward picture ("GetItem") pops out to the middle, is
//   presented, leaves the popup as the frame closes and jumps onto the
//   destination; the callback runs when the landing's squash has ended (about
//   9 s in all). The child cannot close this mode.
//
// Every step is a tween callback bound to this component, so closing or losing
// the popup (or the scene) mid-sequence drops the rest quietly; a reward picture
// that is in flight outside the popup is removed with it. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/reward/game_popup.h"
#include "module/input/user_input.h"
#include "scenes/lobby/lobby_scene_attendence_popup_item.h"

namespace Game::Quilvara::Scripts::Lobby {

class LobbyScene_AttendencePopup : public engine::Component {
 public:
  using Action = std::function<void()>;
  using UserInput = Pavix::Module::Input::UserInput;
  using Item = LobbyScene_AttendencePopup_Item;

  static constexpr float kDimAlpha = 100.0f / 255.0f;

  // Scene data.
  std::shared_ptr<engine::SpriteAtlas> atlas;  // the large reward pictures, named like the cells' pictures
  // [0] glow behind the body (reward mode), [1] flash at the new cell, [2] flash
  // at (0, -2.7), [3] flash at the landing, [4] sparkle on the presented reward.
  std::vector<engine::Ref<engine::GameObject>> particleList;

  // Run state, looked up again at every Show.
  Action _endCallback;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::GamePopup> _gamePopup;
  std::vector<engine::Ref<Item>> _items;
  engine::Ref<engine::SpriteRenderer> _getItemImage;
  engine::Ref<engine::SpriteRenderer> _getItemImageBack;
  int _idx = 0;
  engine::Ref<engine::GameObject> _dest;
  engine::Ref<UserInput> _closeButton;
  engine::Ref<engine::GameObject> _backParticle;

  // Opens the board for `day` (1..7; 8 after the last day in read-only mode):
  // the days before it are marked collected. With `destContent` the reward
  // mode, without it the read-only mode.
  void Show(int day, engine::GameObject* destContent, Action callback);
  // The reward sequence, from the blinking cell to the landing; then `callback`.
  void GetEffect(Action callback);
  // Closes the frame, then `callback`.
  void Hide(Action callback);
  // The close button's touch target (bound in scene data).
  void OnPressClose(UserInput* input);
  void OnReleaseClose(UserInput* input);

  void OnDestroy() override;

 private:
  void LookUp();
  void Present(Action callback);
  void Fly(Action callback);
  void Land(Action callback);
  // A copy of particleList[i] at `position` under `parent`; removed after a while.
  engine::GameObject* Effect(size_t i, engine::Vector3 position, engine::Transform* parent, bool keep = false);

  engine::Ref<engine::GameObject> _sparkle;
};

}  // namespace Game::Quilvara::Scripts::Lobby
