// TempBtnReward: the decoration panel's open and close buttons.
//
// A press on its touch target (a UserInput on the same object) scales the button
// to (fRateBiggerClick, fRateBiggerClick, 1) over 0.01 s and marks the pointer as
// over it; the pointer leaving the touch area clears the mark; the release kills
// its tweens, scales it back to 1 over 0.01 s and runs the click action only when
// the pointer is still over it. SetActivate switches the touch target on or off.
// Main thread.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "module/input/user_input.h"

namespace Game::Quilvara::Reward {

class TempBtnReward : public engine::Component {
 public:
  using Action = std::function<void()>;
  using UserInput = Pavix::Module::Input::UserInput;

  float fRateBiggerClick = 0.85f;

  void Awake() override;
  void Update() override;
  void SetActionClick(Action action) { _actionClick = std::move(action); }
  // The touch target on or off.
  void SetActivate(bool activate);
  bool IsActivated() const;
  bool IsOver() const { return _isOver; }

  void OnPress(UserInput* input);
  void OnRelease(UserInput* input);

 private:
  bool PointerOver();

  engine::Ref<UserInput> _userInput;
  bool _isOver = false;
  Action _actionClick;
};

}  // namespace Game::Quilvara::Reward
