/*
 * Drives the looping frames and the background's alpha; a show needs Reset first and
 * StartAnimation after it, because Reset leaves the rate at 0.
 */
#include "module/effects/loading_sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Pavix::Module::ScreenEffect {

// The comparison is exact, so a half-clear background (alpha 0.5) may be switched either way. A
// null background counts as alpha 0: switching it off is refused, switching it on is allowed.
bool BackgroundSwitchAllowed(const engine::ui::Image* background, bool active) {
  const float a = background ? background->color().a : 0.0f;
  if (active && a == 1.0f) {
    engine::LogWarning("이미 Background가 활성화 되어 있습니다.");
    return false;
  }
  if (!active && a == 0.0f) {
    engine::LogWarning("이미 Background가 비활성화 되어 있습니다.");
    return false;
  }
  return true;
}

void LoadingSprite::Awake() {
  _backgroundImage = gameObject()->GetComponent<engine::ui::Image>();
  _maxSpriteLen = static_cast<int>(animationSprites.size());
}

void LoadingSprite::StartAnimation(float frameRate, bool acitveBackground) {
  FrameRate = frameRate;
  ActiveBackground(acitveBackground);
  _cLoopRefreshSprites =
      StartCoroutine(FrameLoop(FrameRate, animationSprites, animationImage, _curSpriteIndex, _maxSpriteLen));
}

void LoadingSprite::ActiveBackground(bool active) {
  if (!BackgroundSwitchAllowed(_backgroundImage.Get(), active)) return;
  // Tested again because a null background passes the check above when active is true.
  if (engine::ui::Image* bg = _backgroundImage.Get()) bg->SetColor({1.0f, 1.0f, 1.0f, active ? 1.0f : 0.0f});
}

void LoadingSprite::Reset() {
  _curSpriteIndex = 0;
  ShowFrame(animationSprites, animationImage.Get(), 0, _maxSpriteLen);
  FrameRate = 0.0f;
}

void LoadingSprite::StopAnimation() { StopCoroutine(_cLoopRefreshSprites); }

}  // namespace Pavix::Module::ScreenEffect
