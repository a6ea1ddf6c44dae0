/*
 * Scrolls two rows of stickers endlessly. Drag steps from stickers and background are summed in
 * `_offset`, Update hands the sum to both rows, and a wrap calls back into SwapSets, which makes
 * the current places the new base and zeroes the sum. Awake has to find the background's input
 * before OnEnable attaches to it. Layout wires the rows but leaves input off, so touches wait for
 * EnableInput(true).
 */
#include "game/frame/sticker_bar/sticker_bar.h"

#include <cmath>

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "module/input/input_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

using Pavix::Module::Input::InputManager;

void StickerBar::Awake() { _backUserInput = engine::Ref<UserInput>(GetComponent<UserInput>()); }

void StickerBar::Start() { Layout(); }

void StickerBar::Update() {
  if (_isAutoMove) return;
  // A wrap inside set 0's placing re-bases both sets and zeroes the offset, so
  // set 1 reads the offset after it.
  for (auto& ref : sets) {
    if (StickerSet* set = ref.Get()) set->SetOffset(_offset);
  }
}

void StickerBar::SetMoving(bool isMoving) { PlayTouchGuide(isMoving); }

void StickerBar::OnEnable() {
  UserInput* back = _backUserInput.Get();
  if (!back) return;
  back->onPress.AddListener([this](UserInput* input) { OnBackPress(input); }, this);
  back->onRelease.AddListener([this](UserInput* input) { OnBackRelease(input); }, this);
  back->onDrag.AddListener([this](UserInput* input) { OnBackDrag(input); }, this);
}

void StickerBar::OnDisable() {
  // Without this, enabling the bar again would add a second set of handlers and count each
  // background drag twice.
  if (UserInput* back = _backUserInput.Get()) back->RemoveAllListeners();
}

void StickerBar::Layout() {
  // Comes first so that a bar failing the check below stays without input. It also pauses the
  // guide, which the end of the layout starts again.
  EnableInput(false);
  if (sets.size() != 2 || !sets[0] || !sets[1]) {
    engine::LogError("FRAME: sticker bar " + gameObject()->name() + " needs two sticker rows, has " +
                     std::to_string(sets.size()));
    return;
  }
  gap = sets[0]->Length();
  const engine::Ref<engine::Object> self(this);
  for (int i = 0; i < 2; ++i) {
    StickerSet* set = sets[i].Get();
    set->Init(SetPosition(i), isVertical);
    set->OnStickerSelected(engine::BindTo(self, [this](bool moving) { SetMoving(moving); }));
    set->SetOnDragListener(engine::BindTo(self, [this](float delta) { OnDrag(delta); }));
    set->SetResetDelta(engine::BindTo(self, [this] { OnResetDelta(); }));
    set->SetActionSwap(engine::BindTo(self, [this] { SwapSets(); }));
  }
  SetMoving(true);
}

// With startPos 0, a set length of 13 and a sticker gap of 2, the vertical rows stand at y 2 and
// -11; a `_firstIdx` of 3 lifts them to 8 and -5. Horizontal rows ignore `_firstIdx`.
engine::Vector3 StickerBar::SetPosition(int i) const {
  const float g = sets[i] ? sets[i]->gap : 0.0f;
  const float n = static_cast<float>(i);
  if (isVertical) return {0.0f, startPos - n * gap + g * static_cast<float>(1 + _firstIdx), 0.0f};
  return {startPos + n * gap, 0.0f, 0.0f};
}

void StickerBar::OnDrag(float deltaY) {
  _offset += deltaY;
  PlayDragSound(deltaY);
}

void StickerBar::PlayDragSound(float deltaY) {
  if (dragSound.empty()) return;
  const int direction = deltaY > 0.0f ? 1 : 2;
  _dragDirection = direction;
  // The first step after a reset sounds whatever its size. After steps of 0.05 and 0.3, one of
  // -0.05 is silent and one of -0.2 sounds again.
  if (_dragPreDirection == 0 || (std::fabs(deltaY) > kDragSoundTurn && _dragPreDirection != direction)) {
    if (auto* sound = Pavix::Module::Sound::SoundManager::Instance()->Extension()) sound->Play(dragSound);
    _dragPreDirection = direction;
  }
}

void StickerBar::OnResetDelta() {
  _dragPreDirection = 0;
  _offset = 0.0f;
  for (auto& ref : sets) {
    if (StickerSet* set = ref.Get()) set->ResetDelta();
  }
}

void StickerBar::SwapSets() {
  if (sets.size() != 2 || !sets[0] || !sets[1]) return;
  sets[0]->Swap(sets[1].Get());
  // Placing set 0 may wrap again (a step longer than a set); that inner swap
  // re-bases both sets and zeroes the offset before this loop goes on.
  for (auto& ref : sets) {
    StickerSet* set = ref.Get();
    set->SetOffset(_offset);
    set->ResetDelta();
  }
  // Cleared last, because the rows are placed by the sum first. `_dragPreDirection` is kept,
  // unlike in OnResetDelta, so a wrap in mid-drag does not restart the sound.
  _offset = 0.0f;
}

void StickerBar::EnableInput(bool enable) {
  for (auto& ref : sets) {
    if (StickerSet* set = ref.Get()) set->EnableUserInput(enable);
  }
  if (UserInput* back = _backUserInput.Get()) back->SetEnabled(enable);
  PlayTouchGuide(enable);
}

void StickerBar::SetCustomPosition(int firstIdx) {
  _firstIdx = firstIdx;
  for (size_t i = 0; i < sets.size(); ++i) {
    StickerSet* set = sets[i].Get();
    if (!set) continue;
    set->SetCustomPosition(SetPosition(static_cast<int>(i)));
    // An offset left from earlier scrolling would shift the rows off their new places at the next
    // Update.
    OnResetDelta();
  }
}

// Drags still add to `_offset` while this is on; unless reset, the sum takes effect at the first
// Update after it is turned off.
void StickerBar::SetAuto(bool isAutoMove) { _isAutoMove = isAutoMove; }

void StickerBar::PlayTouchGuide(bool isPlay) {
  StickerCheckTouchGuide* guide = touchGuide.Get();
  if (!guide) return;
  if (isPlay) {
    guide->Play();
  } else {
    guide->Pause();
  }
}

void StickerBar::OnBackPress(UserInput* /*input*/) {
  SetMoving(false);
  _originalLocalPosition = transform()->localPosition();
  _pressOrginal = InputManager::Instance()->GetInputWorldPosition();
  _positionBefore = _pressOrginal;
}

void StickerBar::OnBackRelease(UserInput* /*input*/) { SetMoving(true); }

void StickerBar::OnBackDrag(UserInput* /*input*/) {
  transform()->SetLocalPosition(_originalLocalPosition);
  const engine::Vector3 p = InputManager::Instance()->GetInputWorldPosition();
  const engine::Vector3 q = _positionBefore;
  if (!isVertical) {
    // The sign is turned: a pointer going from x 2 to 1.5 adds 0.5. In a vertical bar, going up
    // adds.
    OnDrag(-(p.x - q.x));
  } else {
    OnDrag(p.y - q.y);
    UserInput* back = _backUserInput.Get();
    engine::Collider2D* area = back ? back->TouchCollider() : nullptr;
    // Leaving the touch area on the left ends the touch, after this step has been counted.
    if (area && p.x < area->bounds().min().x) InputManager::Instance()->InputRelease();
  }
  _positionBefore = p;
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
