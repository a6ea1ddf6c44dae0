// InputManager: routes the pointer to the world-space touch targets (UserInput).
//
// A persistent singleton, created by the first enabled UserInput and kept for the
// whole run. Each frame (its Update, in the Update phase, after the UI event
// system has raycast the pointer) it reads the mouse when one is present, else
// the touches, and keeps one pointer and one target at a time:
// - a new press over the UI picks nothing; otherwise the registered targets are
//   walked by sorting order, highest first (sorted when a target is added; equal
//   orders keep the order they registered in), and the first that takes clicks or
//   drags, is interactable and whose touch area holds the point is pressed;
//   OnTouchStartEvent tells every new press what it hit;
// - while the pointer is held and moves, a `useDrag` target follows it, keeping
//   the offset it had from the pointer at the press;
// - the lift (or the back key, Pause, the app going to the background, or game
//   code calling InputRelease) releases it.
// With touches, the finger that pressed holds the press: other fingers are
// ignored until it lifts, even when its target went away.
//
// The current target and MovableBoundary are Refs: a target disabled or destroyed
// during a drag ends the drag without a release; nothing is moved or raised on it.
// A release with no live pointer (Pause, the app sent to the background, game
// code with no finger down) reports the target as not entered; a cancelled touch
// of the holding finger reports whether its point is over the target, as a lift does.
// Listeners run inside the update (or inside the game's call) and may add,
// remove, disable or destroy targets, or call InputRelease and SetTarget.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "module/core/singleton.h"

namespace Pavix::Module::Input {

class UserInput;

class InputManager : public Core::PersistentSingleton<InputManager> {
 public:
  // What a new press hit.
  enum class ETouchType { None = 0, UserInput = 1, UI = 2 };
  enum class State { None = 0, Mouse = 1, Touch = 2 };
  // The widest width / height used for the horizontal screen limit.
  static constexpr float MaxScreenRatio = 2.16666f;

  // Raised on every new press with what it hit and the world point (z 0).
  engine::Event<ETouchType, engine::Vector3> OnTouchStartEvent;

  // When set, drags are clamped to this box instead of the screen.
  engine::BoxCollider2D* MovableBoundary() const { return _movableBoundary.Get(); }
  void SetMovableBoundary(engine::BoxCollider2D* value) { _movableBoundary = engine::Ref<engine::BoxCollider2D>(value); }
  // While true no input is read and any target is released every frame.
  bool Pause() const { return _pause; }
  void SetPause(bool value) { _pause = value; }
  // The main camera, looked up again when the cached one is gone.
  engine::Camera* MainCamera();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Registers a target (once), then sorts the list.
  void Add(UserInput* input);
  // Unregisters a target; when it is the current one, the press loses it without
  // a release (the finger stays held).
  void Remove(UserInput* input);
  // Drops dead targets, then sorts by GetZOrder, highest first.
  void SortByZOrder();
  // Sorts by the caller's order: negative when a goes before b.
  void Sort(const std::function<int(UserInput* a, UserInput* b)>& comparison);
  // Drops destroyed targets and targets without a touch area.
  void CleanNullTargets();
  // Ends the current press: onRelease on the target (IsEnter: released over it).
  void InputRelease();
  // The pointer's world point (z 0): the mouse, else the finger holding the press;
  // without either, a warning and zero.
  engine::Vector3 GetInputWorldPosition();
  engine::Vector2 GetInputWorldPosition2d() { return engine::Vector2(GetInputWorldPosition()); }
  State GetState() const;
  // Hands the current press to `input` (the finger already down drags it).
  void SetTarget(UserInput* input) { _inputTarget = engine::Ref<UserInput>(input); }
  // Target position minus pointer, kept while dragging (z: the target's z).
  void SetTargetOffset(engine::Vector3 offset) { _targetOffset = offset; }

 private:
  void MouseUpdate();
  void TouchUpdate();
  // A new press at world point p; finger -1 for the mouse.
  void Pick(engine::Vector3 p, bool overUI, int finger);
  UserInput* FindTarget(engine::Vector3 p);
  void Drag(engine::Vector3 p);
  // `pointerLive`: whether a pointer exists to test the release point against.
  void Release(bool pointerLive);
  bool PointerLive() const;
  // The holding finger's touch this frame; false when it has none.
  bool HoldingTouch(engine::Touch& out) const;
  engine::Vector3 ScreenToWorld(engine::Vector3 screen);

  engine::Ref<engine::BoxCollider2D> _movableBoundary;
  bool _pause = false;
  std::vector<engine::Ref<UserInput>> _inputTargetList;
  engine::Ref<UserInput> _inputTarget;
  int _targetFingerID = -1;
  engine::Vector3 _prevInputPosition{};
  engine::Vector3 _targetOffset{};
  engine::Ref<engine::Camera> _mainCamera;
  bool _releasing = false;  // inside onRelease: a nested InputRelease waits for it
};

}  // namespace Pavix::Module::Input
