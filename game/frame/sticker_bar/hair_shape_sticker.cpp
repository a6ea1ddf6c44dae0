/*
 * Sorts one sticker's touch into a purchase, a pick by the stage, a scroll step or an early end.
 * OnPress stores the press point and arms the tap, OnDrag compares the pointer with that point and
 * may disarm it, and OnRelease buys if it is still armed. `pressOrginal` stays put during a touch
 * while `_positionBefore` follows the pointer, so distances count from the press and scrolling
 * from the previous step.
 */
#include "game/frame/sticker_bar/hair_shape_sticker.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"

namespace Game::Quilvara::Scripts::Hair {

using Pavix::Module::Input::InputManager;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBase;

namespace {
const engine::Color kShadowColor{140, 45, 92, 100};
constexpr float kNontouchScale = 1.1f;
constexpr float kNontouchDuration = 0.2f;
}  // namespace

void Hair_Shape_Sticker::Start() {
  StickerBase::Start();
  engine::Transform* shadow = transform()->Find("Shadow");
  if (!shadow) return;
  _shadow = engine::Ref<engine::GameObject>(shadow->gameObject());
  if (auto* spine = shadow->gameObject()->GetComponent<engine::SkeletonAnimation>()) {
    UISetter::SetColor(spine, kShadowColor);
    return;
  }
  for (auto* sprite : shadow->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    UISetter::SetColor(sprite, kShadowColor);
}

void Hair_Shape_Sticker::OnPress(UserInput* input) {
  engine::tween::Tweens().KillTarget(transform(), true);
  StickerBase::OnPress(input);
  // Copied after the base press, which leaves the press point in `_positionBefore`; OnDrag soon
  // overwrites that one.
  pressOrginal = _positionBefore;
  PlayKeySound("eff_object_select_01");
  _isEnabelBuyButton = true;
}

void Hair_Shape_Sticker::OnDrag(UserInput* /*input*/) {
  transform()->SetLocalPosition(_originalLocalPosition);
  const engine::Vector3 p = PointerWorldPosition();
  const float dy = p.y - _positionBefore.y;
  _positionBefore = p;
  const float dx = p.x - pressOrginal.x;
  if (!isBuy) {
    const float ex = p.x - pressOrginal.x;
    const float ey = p.y - pressOrginal.y;
    // A move of (0.4, 0) keeps the tap, (0.6, 0) ends it. The base's release is called directly
    // because this class's own would still find the tap armed and buy.
    if (std::sqrt(ex * ex + ey * ey) > kTapReach) {
      StickerBase::OnRelease(nullptr);
      _isEnabelBuyButton = false;
    }
    // More than 1 left is also more than 0.5 away, so the tap is already disarmed when the touch
    // ends and nothing is bought.
    if (dx < -kPickLeft) InputManager::Instance()->InputRelease();
  } else if (dx < -kPickLeft) {
    if (p.y >= -kPickBand && p.y <= kPickBand) {
      if (auto* stage = gameStage.Get()) {
        stage->SelectSticker(this);
      } else {
        engine::LogWarning("FRAME: sticker " + gameObject()->name() + " has no stage to pick it");
      }
      // The step that picks a sticker is not passed on as scrolling.
      return;
    }
    InputManager::Instance()->InputRelease();
    StickerBase::OnRelease(nullptr);
  }
  if (!fix && _actionOnDrag) _actionOnDrag(dy);
}

void Hair_Shape_Sticker::OnRelease(UserInput* input) {
  StickerBase::OnRelease(input);
  if (_isEnabelBuyButton && !isBuy) {
    if (auto* stage = gameStage.Get()) {
      stage->TryBuySticker(this, isEnableBuy, {});
    } else {
      engine::LogWarning("FRAME: sticker " + gameObject()->name() + " has no stage to buy it");
    }
  }
  _isEnabelBuyButton = false;
}

void Hair_Shape_Sticker::SetNontouch(bool /*isSetting*/) {}

void Hair_Shape_Sticker::Release() { OnRelease(nullptr); }

engine::tween::TweenHandle Hair_Shape_Sticker::NontouchScaling() {
  // Four yoyo loops run up, down, up, down: a scale of 0.5 goes to 0.55 and ends at 0.5.
  return engine::tween::Scale(transform(), transform()->localScale() * kNontouchScale,
                              {.duration = kNontouchDuration, .loops = 4, .loopType = engine::tween::LoopType::Yoyo});
}

}  // namespace Game::Quilvara::Scripts::Hair
