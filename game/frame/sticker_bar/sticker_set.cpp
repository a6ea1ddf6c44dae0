/*
 * Lays stickers out one gap apart, moves them as a row and lets row 0 wrap. A sticker's drag step
 * goes through OnDrag to the listener; SetOffset places the row at a total offset from its base.
 * When row 0 leaves its range, it sends a step of one length to the same listener, then calls the
 * swap action. Init comes first, as it sets the base and the direction.
 */
#include "game/frame/sticker_bar/sticker_set.h"

#include <algorithm>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/sticker_bar/sticker_price.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

namespace {

// A sticker's touch target: the one its Init took, else the one on its object
// (the row may switch it before the sticker has started).
Pavix::Module::Input::UserInput* InputOf(StickerBase& sticker) {
  if (auto* input = sticker._userInput.Get()) return input;
  return sticker.GetComponent<Pavix::Module::Input::UserInput>();
}

}  // namespace

void StickerSet::Init(engine::Vector3 localPosition, bool vertical) {
  _localPositionOrg = localPosition;
  transform()->SetLocalPosition(localPosition);
  _isVertical = vertical;
  SetStickersPosition();
  const engine::Ref<engine::Object> self(this);
  for (size_t i = 0; i < stickers.size(); ++i) {
    StickerBase* sticker = stickers[i].Get();
    if (!sticker) continue;
    sticker->SetActionOnPress(engine::BindTo(self, [this](StickerBase* s) { PressInvoke(s); }));
    sticker->SetActionOnRelease(engine::BindTo(self, [this] { ReleaseInvoke(); }));
    // Lifted after the layout and on the transform alone: the next SetStickersPosition of a
    // horizontal row finds a y other than 0 and starts the drop.
    if (startPosY != 0.0f) sticker->transform()->SetLocalPosition({gap * static_cast<float>(i), startPosY, 0.0f});
    sticker->price = StickerPrice(sticker->price);
    sticker->SetPrice();
  }
  if (startPosY != 0.0f) EnableUserInput(false);
}

void StickerSet::SetOnDragListener(std::function<void(float)> onDrag) {
  _actionOnDrag = std::move(onDrag);
  const engine::Ref<engine::Object> self(this);
  for (auto& ref : stickers) {
    // Bound to this row, so after a Swap the sticker still reports to the row that wired it, not
    // the one that holds it.
    if (StickerBase* sticker = ref.Get()) sticker->SetOnDragListener(engine::BindTo(self, [this](float d) { OnDrag(d); }));
  }
}

void StickerSet::OnDrag(float delta) {
  if (_actionOnDrag) _actionOnDrag(delta);
}

void StickerSet::PressInvoke(StickerBase* /*sticker*/) {
  if (_actionAutoMove) _actionAutoMove(false);
  if (_actionResetDelta) _actionResetDelta();
}

void StickerSet::ReleaseInvoke() {
  if (_actionAutoMove) _actionAutoMove(true);
}

void StickerSet::SetCustomPosition(engine::Vector3 localPosition) {
  _localPositionOrg = localPosition;
  transform()->SetLocalPosition(localPosition);
}

void StickerSet::SetStickersPosition() {
  for (size_t i = 0; i < stickers.size(); ++i) {
    StickerBase* sticker = stickers[i].Get();
    if (!sticker) continue;
    engine::Transform* t = sticker->transform();
    t->SetParent(transform(), false);
    const float x = gap * static_cast<float>(i);
    if (_isVertical) {
      sticker->SetLocalPosition({0.0f, -x, 0.0f});
      continue;
    }
    const float y = t->localPosition().y;
    sticker->SetLocalPosition({x, y, 0.0f});
    if (y == 0.0f) continue;
    // A row re-based while its stickers drop restarts their drops, so each
    // sticker lands (and counts) once.
    engine::tween::Tweens().KillTarget(t, false);
    engine::tween::LocalMoveY(t, 0.0f,
                              {.duration = kDropDuration,
                               .ease = engine::tween::Ease::OutBack,
                               .delay = kDropStagger * static_cast<float>(i),
                               .onComplete = engine::BindTo(engine::Ref<engine::Object>(this), [this] { OnDropped(); })});
  }
}

// Landings are matched to stickers by count: with gap 1.3 the third one gives stickers[2] the slot
// (2.6, 0, 0), so a later drag does not lift it back to the height stored during the drop.
void StickerSet::OnDropped() {
  const int count = static_cast<int>(stickers.size());
  if (_tempCount < count) {
    if (StickerBase* sticker = stickers[_tempCount].Get())
      sticker->_originalLocalPosition = {gap * static_cast<float>(_tempCount), 0.0f, 0.0f};
  }
  ++_tempCount;
  if (_tempCount == count) EnableUserInput(true);
}

// The current place becomes the base: 4.3 moved by 1.0 re-bases at 5.3, and offsets count from 0
// again. The layout also puts swapped stickers under their new row.
void StickerSet::ResetDelta() {
  _localPositionOrg = transform()->localPosition();
  deltaNow = 0.0f;
  SetStickersPosition();
}

void StickerSet::SetOffset(float delta) {
  deltaNow = delta;
  engine::Vector3 position = _localPositionOrg;
  if (_isVertical) {
    position.y += delta;
  } else {
    position.x -= delta;
  }
  transform()->SetLocalPosition(position);
  if (index != 0 || !_actionOnDrag || !_actionSwap) return;

  const float length = Length();
  if (length <= 0.0f) {
    // A wrap by one set length of 0 would never bring the row back in range.
    if (!_warnedLength) {
      _warnedLength = true;
      engine::LogWarning("FRAME: sticker row " + gameObject()->name() + " has length " + std::to_string(length) +
                         " (gap " + std::to_string(gap) + ", " + std::to_string(stickers.size()) +
                         " stickers); it does not wrap");
    }
    return;
  }
  float step = 0.0f;
  if (_isVertical) {
    // With a margin of 2.5 and six stickers 1.3 apart the range is 2.5 to 10.3; at 11.3 the step
    // is -7.8, which leads back to 3.5.
    if (position.y > length + kWrapMargin) {
      step = -length;
    } else if (position.y < kWrapMargin) {
      step = length;
    }
  } else {
    // Here the margin counts in gaps, and x falls as the offset grows, so a negative step moves
    // the row right.
    if (position.x < -(kWrapMargin * gap + length)) {
      step = -length;
    } else if (position.x > -kWrapMargin * gap) {
      step = length;
    }
  }
  if (step == 0.0f) return;
  // Jump and swap belong together: if the other row is one length behind, the jump brings it to
  // row 0's old place, and the exchange keeps row 0's stickers where they were.
  _actionOnDrag(step);
  _actionSwap();
}

void StickerSet::Swap(StickerSet* set) {
  if (!set) return;
  const size_t count = std::min(stickers.size(), set->stickers.size());
  if (count != stickers.size()) {
    engine::LogWarning("FRAME: sticker rows " + gameObject()->name() + " and " + set->gameObject()->name() +
                       " hold different numbers of stickers");
  }
  // Only the list entries change hands; parents and slots stay until the next SetStickersPosition.
  for (size_t i = 0; i < count; ++i) std::swap(stickers[i], set->stickers[i]);
}

void StickerSet::EnableUserInput(bool enable) {
  for (auto& ref : stickers) {
    StickerBase* sticker = ref.Get();
    if (!sticker) continue;
    if (auto* input = InputOf(*sticker)) input->SetEnabled(enable);
  }
}

void StickerSet::SetResetDelta(std::function<void()> action) { _actionResetDelta = std::move(action); }
void StickerSet::OnStickerSelected(std::function<void(bool)> action) { _actionAutoMove = std::move(action); }
void StickerSet::SetActionSwap(std::function<void()> action) { _actionSwap = std::move(action); }

// Null entries count too, as the layout leaves their gap open.
float StickerSet::Length() const { return gap * static_cast<float>(stickers.size()); }

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
