/*
 * Keeps a paint layer as two pixel arrays with matching indices, the template in _sketchColor and
 * the working pixels in _alphaColor, and writes the working ones to a texture. SketchInit has to
 * come first, as it fills both. Strokes go through Draw pixel by pixel, while AllDraw and
 * ResetSketch treat the whole array at once. CheckCompleteScratch reads the progress that strokes
 * have built up.
 */
#include "game/frame/painting.h"

#include <string>

#include "engine/render/sprite_mask.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/util.h"

namespace Tavoli::Quilvara::Scripts::Common {

void Painting::SketchInit() {
  // Cleared before the texture check, so a layer that fails to set up takes no touch.
  _isTouchEnable = false;
  if (!sketchTexture || !brushTexture) {
    engine::LogWarning("GAME: Painting " + gameObject()->name() + " has no template or brush texture");
    return;
  }
  Util* util = Util::Instance();
  std::shared_ptr<engine::Texture2D> copy = util->GetClone_1(sketchTexture, true);
  if (isMask)
    maskTexture = copy;
  else
    sketchTexture = copy;
  brushTexture = util->GetClone_1(brushTexture, true);
  BrushResized();
  // Needs the copy already stored, because the sprite is made from Working().
  CreateSprite();
  _sketchColor = copy->GetPixels();
  ClearWorking(_sketchColor.size());
  WriteWorking();
  _whiteColorCnt = GetWhitePixelCount(_sketchColor);
  ReadBrushAndSizes();
}

void Painting::CreateSprite() {
  engine::GameObject* layer = FirstChild();
  if (!isMask) {
    if (layer) engine::Destroy(layer);
    layer = engine::GameObject::Create("scratchObj");
    layer->AddComponent<engine::SpriteRenderer>();
  }
  if (!PlaceLayer(layer)) return;
  if (engine::SpriteRenderer* r = _sketchRenderer.Get()) {
    r->SetSprite(Util::Instance()->ToSprite(Working(), pixelsPerUnit));
    r->SetSortingOrder(sketchOrder);
  }
}

void Painting::Draw(engine::Vector2 p) {
  // The lambda returns whether it changed the pixel. With a brush of (1, 0, 0, 1), a template
  // pixel (0.5, 0.5, 0.5, 1) becomes (0.5, 0, 0, 1). A second stamp still differs from the
  // template, so it adds to drawCount, but its alpha is no longer 0 and the progress stays.
  Stamp(p, [this](size_t k) {
    const engine::Color& from = _sketchColor[k];
    engine::Color& to = _alphaColor[k];
    if (!(from.a > 0.0f) || to == from) return false;
    if (to.a == 0.0f) ++_curErasedPixel;
    to = brushColor * from;
    ++drawCount;
    return true;
  });
}

void Painting::AllDraw(engine::Color color) {
  if (!Ready("AllDraw")) return;
  for (size_t i = 0; i < _alphaColor.size(); ++i) _alphaColor[i] = color * _sketchColor[i];
  WriteWorking();
}

void Painting::ResetSketch() {
  if (!Ready("ResetSketch")) return;
  _curErasedPixel = 0;
  ClearWorking(_alphaColor.size());
  WriteWorking();
}

void Painting::SketchClear(float time) { FadeLayer(0.0f, time); }

void Painting::SetMask() {
  engine::GameObject* first = FirstChild();
  if (!first) {
    engine::LogWarning("GAME: SetMask on " + gameObject()->name() + " without a first child");
    return;
  }
  if (auto* mask = first->GetComponent<engine::SpriteMask>())
    mask->SetSprite(Util::Instance()->ToSprite(maskTexture, pixelsPerUnit));
  else
    engine::LogWarning("GAME: SetMask: the first child of " + gameObject()->name() + " has no sprite mask");
  if (auto* r = first->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
}

void Painting::CheckCompleteScratch() {
  // Written as a negation so that a progress that is not a number also returns here.
  if (!(EraseProgress() >= eraseCompleteProgress)) return;
  isDrawing = false;
  if (!fadeSuccessImgList.empty())
    if (engine::SpriteRenderer* r = fadeSuccessImgList.front().Get()) engine::tween::Fade(r, 1.0f, {.duration = 0.5f});
  onPaintCompleteStart.Invoke();
  if (!clearWhenSusscess) return;
  FadeLayer(0.0f, clearTime);
  // The callback runs clearTime later, when this object may be gone, so it holds a Ref and checks
  // it instead of using `this`.
  engine::Ref<Painting> self(this);
  engine::tween::Tweens()
      .Sequence({.target = engine::Ref<engine::Object>(this)})
      .AppendInterval(clearTime)
      .OnComplete([self] {
        Painting* me = self.Get();
        if (!me) return;
        me->_isTouchEnable = false;
        me->onPaintComplete.Invoke();
      });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
