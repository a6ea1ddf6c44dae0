/*
 * Runs the shared frame loop with a per-tick hook that moves the loading text on, so frames and
 * dots keep the same pace.
 */
#include "module/effects/loading_sprite_no_bg.h"

#include "engine/core/game_object.h"
#include "module/effects/loading_sprite.h"

using namespace Pavix::Module::ScreenEffect;

void LoadingSpriteNoBG::Awake() {
  _backgroundImage = gameObject()->GetComponent<engine::ui::Image>();
  _maxSpriteLen = static_cast<int>(animationSprites.size());
}

void LoadingSpriteNoBG::StartAnimation(float frameRate, bool acitveBackground) {
  FrameRate = frameRate;
  ActiveBackground(acitveBackground);
  _cLoopRefreshSprites = StartCoroutine(
      FrameLoop(FrameRate, animationSprites, animationImage, _curSpriteIndex, _maxSpriteLen, [this] { AdvanceText(); }));
}

// The result is dropped on purpose: the call is made for its warning, and the alpha stays as it
// is.
void LoadingSpriteNoBG::ActiveBackground(bool active) { BackgroundSwitchAllowed(_backgroundImage.Get(), active); }

void LoadingSpriteNoBG::Reset() {
  _curSpriteIndex = 0;
  ShowFrame(animationSprites, animationImage.Get(), 0, _maxSpriteLen);
  FrameRate = 0.0f;
}

void LoadingSpriteNoBG::StopAnimation() { StopCoroutine(_cLoopRefreshSprites); }

void LoadingSpriteNoBG::AdvanceText() {
  // The index moves before the text is set, so a new view's first tick shows entry 1. With 4
  // strings, index 3 gives (3 + 1) % 4 = 0 and the dots start over.
  _curTextIndex = (_curTextIndex + 1) % static_cast<int>(animationStrings.size());
  if (engine::ui::Text* text = loadingText.Get()) text->SetText(animationStrings[_curTextIndex]);
}
