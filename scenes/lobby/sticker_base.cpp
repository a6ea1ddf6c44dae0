/*
 * Runs one box of the shop's item bar: it turns touches into press, drag or click and draws the
 * variant it stands for. Touch state starts in OnPress, is watched by Update and is settled in
 * OnRelease, which hands a click to the stored callback. Refresh works out price and highlight
 * from the lists it is given, then Apply draws them, either at once or in the middle of a shrink
 * and grow animation.
 */
#include "scenes/lobby/sticker_base.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"

namespace Game::Quilvara::Reward {

namespace {

namespace tw = engine::tween;
using Tavoli::Quilvara::Scripts::Common::UISetter;

constexpr float kPressSeconds = 0.1f;
constexpr float kRefreshSeconds = 0.3f;
constexpr float kPressEffectSeconds = 1.0f;

engine::Vector3 Pointer() {
  const engine::Vector2 p = Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition2d();
  return {p.x, p.y, 0.0f};
}

}  // namespace

// Without a UserInput the box stays usable as a display: the warning is logged, no listeners are
// added and _userInput remains empty.
void StickerBase::Awake() {
  UserInput* input = GetComponent<UserInput>();
  _userInput = engine::Ref<UserInput>(input);
  if (!input) {
    engine::LogWarning("GAME: Reward.StickerBase " + gameObject()->name() + ": no touch target");
    return;
  }
  input->onPress.AddListener(engine::BindTo(this, [this](UserInput* in) { OnPress(in); }), this);
  input->onRelease.AddListener(engine::BindTo(this, [this](UserInput* in) { OnRelease(in); }), this);
}

// The drag flag latches until the next press, so moving back to the start does not turn the touch
// into a click again. Only x counts: pressed at x = 2.0, a pointer at 2.05 is still a click, one
// at 2.15 is a drag, and vertical movement is ignored.
void StickerBase::Update() {
  if (_pressed && !_isDragged && std::fabs(Pointer().x - _positionBefore.x) > kDragDistance) _isDragged = true;
}

void StickerBase::SetStickerPosition() { transform()->SetLocalPosition(_originalLocalPosition); }

void StickerBase::OnPress(UserInput*) {
  _pressed = true;
  _isDragged = false;
  tw::Scale(transform(), kPressScale, {.duration = kPressSeconds});
  _positionBefore = Pointer();
  if (_actionOnPress) _actionOnPress(this);
  if (engine::GameObject* effect = prefabPressEffect.Get())
    if (engine::GameObject* copy =
            engine::Instantiate(effect, transform()->position(), engine::Quaternion::Identity())) {
      copy->SetActive(true);
      engine::Destroy(copy, kPressEffectSeconds);  // a copy that does not remove itself goes here
    }
}

// A release without a preceding press is ignored. The release action runs after a drag too; only
// the click is withheld.
void StickerBase::OnRelease(UserInput*) {
  if (!_pressed) return;
  _pressed = false;
  tw::Scale(transform(), 1.0f, {.duration = kPressSeconds});
  if (_actionOnRelease) _actionOnRelease(this);
  if (_isDragged) return;
  engine::Log("click");
  if (_callbackClick) {
    // Calling through a copy keeps the running callable alive even if the click leads to
    // SetCallbackClick replacing the stored one.
    ClickAction click = _callbackClick;
    click(_index, this);
  }
}

void StickerBase::Refresh(int category, const std::vector<int>& prices, const std::vector<int>& selected,
                          bool useEffect) {
  _showingIndex = _index % kVariantCount;
  _category = category;
  // Prices form one flat list, six per category, while selected holds one variant per category.
  // Box 8 in category 2 shows variant 2 and reads prices[2 * 6 + 2], entry 14. An entry past the
  // end counts as price 0, which hides the tag.
  const size_t at = static_cast<size_t>(category * kVariantCount + _showingIndex);
  const int price = at < prices.size() ? prices[at] : 0;
  const bool on = static_cast<size_t>(category) < selected.size() && selected[category] == _showingIndex;
  if (!useEffect) {
    Apply(price, on);
    return;
  }
  engine::Transform* t = transform();
  // Clears tweens still running on this transform, so an unfinished refresh does not compete with
  // the new one for the scale.
  tw::Tweens().KillTarget(t);
  tw::Tweens()
      .Sequence({.target = engine::Ref<engine::Object>(t)})
      .Append(tw::Scale(t, 0.0f, {.duration = kRefreshSeconds}))
      .AppendCallback(engine::BindTo(this, [this, price, on] { Apply(price, on); }))
      .Append(tw::Scale(t, 1.0f, {.duration = kRefreshSeconds}));
}

void StickerBase::Apply(int price, bool selected) {
  SetPrice(price);
  SetSprite();
  SetSelected(selected);
}

void StickerBase::SetPrice(int price) {
  UISetter::SetActive(_priceTag.Get(), price > 0);
  if (auto* t = _textPrice.Get()) t->text = std::to_string(price);
}

// Depends on _category and _showingIndex, which Refresh sets before Apply can run. The picture's x
// is reset to 0 and its y comes from the category, but its z is kept, so its depth is unchanged.
void StickerBase::SetSprite() {
  engine::SpriteRenderer* item = _spriteItem.Get();
  if (!item) return;
  const DecorationCategory& c = CategoryAt(_category);
  UISetter::SetSprite(item, atlas, c.boxSpritePrefix + std::to_string(_showingIndex));
  engine::Transform* t = item->transform();
  t->SetLocalScale({c.boxScale, c.boxScale, c.boxScale});
  t->SetLocalPosition({0.0f, c.boxY, t->localPosition().z});
}

void StickerBase::SetSelected(bool selected) {
  UISetter::SetSprite(_spriteBack.Get(), atlas, selected ? "contents_box_on" : "contents_box_off");
}

// With no picture or no parent to turn, the callback runs immediately, so a caller waiting on it
// still goes on.
void StickerBase::ShowInable(std::function<void()> callback) {
  engine::SpriteRenderer* item = _spriteItem.Get();
  engine::Transform* parent = item ? item->transform()->parent() : nullptr;
  if (!parent) {
    if (callback) callback();
    return;
  }
  // Completes a wobble already under way, so repeated refusals do not stack rotations on the same
  // parent.
  tw::Tweens().KillTarget(parent, /*complete*/ true);
  tw::SequenceHandle wobble = tw::Tweens().Sequence(
      {.target = engine::Ref<engine::Object>(parent), .onComplete = std::move(callback)});
  // The swing lasts 0.4 s and ends upright. The outer steps turn 30 degrees in 0.05 s and the
  // middle ones 60 in 0.1 s, an average of 600 degrees a second throughout.
  for (auto [angle, seconds] : {std::pair{30.0f, 0.05f}, {-30.0f, 0.1f}, {30.0f, 0.1f}, {-30.0f, 0.1f}, {0.0f, 0.05f}})
    wobble.Append(tw::LocalRotate(parent, {0.0f, 0.0f, angle}, {.duration = seconds}));
}

}  // namespace Game::Quilvara::Reward
