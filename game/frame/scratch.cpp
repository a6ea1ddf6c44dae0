/*
 * Reveals a template by copying its pixels into a working texture under each stroke. SketchInit
 * must come first: it prepares the template pixels, the empty working pixels, the brush and the
 * sprite. The base class's Stamp then hands pixel indices to Draw, which copies and counts, and
 * AfterMove checks whether enough is revealed. Template and working pixels share one index, so
 * both must keep the same size.
 */
#include "game/frame/scratch.h"

#include <cmath>
#include <string>

#include "engine/render/sprite_mask.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "game/frame/util.h"

namespace Tavoli::Quilvara::Scripts::Common {

void Scratch::SketchInit() {
  _curErasedPixel = 0;
  _isTouchEnable = false;
  if (!sketchTexture || !brushTexture) {
    engine::LogWarning("GAME: Scratch " + gameObject()->name() + " has no template or brush texture");
    return;
  }
  Util* util = Util::Instance();
  sketchTexture2 = util->GetClone_1(sketchTexture, false);
  // The member is replaced by its clone before BrushResized, so the resizing works on the clone
  // and not on the texture that was assigned.
  brushTexture = util->GetClone_1(brushTexture, false);
  BrushResized();
  CreateSprite();
  // The template must be read before WriteWorking, which overwrites this same texture with the
  // empty pixels.
  _sketchColor = sketchTexture2->GetPixels();
  ClearWorking(_sketchColor.size());
  WriteWorking();
  _whiteColorCnt = GetWhitePixelCount(_sketchColor);
  if (!isScratch) {
    _curErasedPixel = _whiteColorCnt;
    // The inversion is all or nothing: alpha 0 becomes 1, while 0.3 and 1 both become 0. The count
    // above is taken before it, from the original alpha.
    for (engine::Color& c : _sketchColor) c.a = c.a == 0.0f ? 1.0f : 0.0f;
  }
  ReadBrushAndSizes();
}

void Scratch::CreateSprite() {
  if (!PlaceLayer(FirstChild())) return;
  if (engine::SpriteRenderer* r = _sketchRenderer.Get()) {
    r->SetSprite(Util::Instance()->ToSprite(sketchTexture2, pixelsPerUnit));
    r->SetSortingOrder(sketchOrder);
  }
}

bool Scratch::SameSizeTemplate(const char* what) const {
  if (!sketchTexture) {
    engine::LogWarning(std::string("GAME: ") + what + " on " + gameObject()->name() + " without a template");
    return false;
  }
  if (sketchTexture->width() == _sketchTextureWidth && sketchTexture->height() == _sketchTextureHeight) return true;
  engine::LogWarning(std::string("GAME: ") + what + " on " + gameObject()->name() + ": the template is " +
                     std::to_string(sketchTexture->width()) + " x " + std::to_string(sketchTexture->height()) +
                     ", the layer " + std::to_string(_sketchTextureWidth) + " x " +
                     std::to_string(_sketchTextureHeight) + "; the old template is kept");
  return false;
}

void Scratch::ChangeSketexture() {
  if (!Ready("ChangeSketexture") || !SameSizeTemplate("ChangeSketexture")) return;
  // Pixels revealed earlier keep the old template's colours until a stroke passes over them again.
  _sketchColor = sketchTexture->GetPixels();
}

void Scratch::SketchImageChange() {
  if (!Ready("SketchImageChange") || !SameSizeTemplate("SketchImageChange")) return;
  _sketchColor = sketchTexture->GetPixels();
  ClearWorking(_sketchColor.size());
  _whiteColorCnt = GetWhitePixelCount(_sketchColor);
  _sketchTextureWidth = sketchTexture->width();
  _sketchTextureHeight = sketchTexture->height();
}

void Scratch::Draw(engine::Vector2 p) {
  isDrawing = false;
  Stamp(p, [this](size_t k) {
    const engine::Color& from = _sketchColor[k];
    engine::Color& to = _alphaColor[k];
    // The comparison keeps a pixel from being counted at every pass: a red opaque pixel over (1,
    // 1, 1, 0) is copied and adds one, and the next stamp finds both equal and adds nothing.
    // `drawCount` still rises for each pixel visited.
    if (!(to == from)) {
      to = from;
      if (isScratch && from.a != 0.0f) ++_curErasedPixel;
    }
    ++drawCount;
    return true;
  });
}

void Scratch::AfterMove() {
  if (clearWhenSusscess) CheckCompleteScratch();
}

void Scratch::CheckCompleteScratch() {
  const float erased = EraseProgress();
  const float progress = isScratch ? erased : 1.0f - erased;
  // NaN needs its own test: comparing it with the threshold gives false, so it would otherwise
  // pass as complete.
  if (std::isnan(progress) || progress < eraseCompleteProgress) return;
  isDrawing = false;
  if (clearWhenSusscess) {
    for (auto& img : fadeInSuccessImgList)
      if (engine::SpriteRenderer* r = img.Get()) engine::tween::Fade(r, 1.0f, {.duration = 0.5f});
    // The layer may be destroyed during the half second, so the delayed call holds a Ref and tests
    // it instead of using `this`.
    engine::Ref<Scratch> self(this);
    Util::Instance()->DelayCallback(0.5f, [self] {
      Scratch* me = self.Get();
      if (!me) return;
      for (auto& img : me->fadeOutSuccessImgList)
        if (engine::SpriteRenderer* r = img.Get()) engine::tween::Fade(r, 0.0f, {.duration = 0.5f});
    });
  }
  // Touch goes off before the event, so a listener that calls SketchStart leaves it on.
  _isTouchEnable = false;
  onPaintComplete.Invoke();
}

void Scratch::AllDraw() {
  if (!Ready("AllDraw")) return;
  _alphaColor = _sketchColor;
  WriteWorking();
}

engine::Routine Scratch::CAllDraw() {
  if (!Ready("CAllDraw")) co_return;
  // Both sizes are tested again at each step, since the pixel arrays can be replaced while the
  // routine waits. One pixel a frame is slow: a 100 x 100 template takes 10,000 frames.
  for (size_t i = 0; i < _alphaColor.size() && i < _sketchColor.size(); ++i) {
    _alphaColor[i] = _sketchColor[i];
    WriteWorking();
    auto wait = engine::WaitForSeconds(0.00001f);
    co_await wait;
  }
}

// Starts from the layer's present alpha, whereas SketchFade first drops it to 0.
void Scratch::SketchClear(float time) { FadeLayer(1.0f, time); }

void Scratch::SketchFade(float time) {
  if (engine::SpriteRenderer* r = _sketchRenderer.Get()) {
    engine::Color c = r->color();
    c.a = 0.0f;
    r->SetColor(c);
  }
  FadeLayer(1.0f, time);
}

// Call it after SketchInit, which creates the working texture used for the mask.
void Scratch::SetMask() {
  engine::GameObject* first = FirstChild();
  if (!first) {
    engine::LogWarning("GAME: SetMask on " + gameObject()->name() + " without a first child");
    return;
  }
  if (auto* mask = first->GetComponent<engine::SpriteMask>())
    mask->SetSprite(Util::Instance()->ToSprite(sketchTexture2, pixelsPerUnit));
  else
    engine::LogWarning("GAME: SetMask: the first child of " + gameObject()->name() + " has no sprite mask");
  if (auto* r = first->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
