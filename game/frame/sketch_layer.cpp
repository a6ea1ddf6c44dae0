/*
 * Turns held pointer movement into brush stamps on an array of working pixels and uploads the
 * result to a texture. Update runs the stroke state: an arm set from outside becomes a stroke
 * start, and later frames feed TouchMoved until the button is up. TouchMoved converts the pointer
 * to template pixels, calls the subclass's Draw for each stamp, then uploads once and calls
 * AfterMove. The remaining methods are building blocks for a subclass's setup: the layer must be
 * placed, the arrays filled and the brush and sizes read before a stroke can draw.
 */
#include "game/frame/sketch_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "game/frame/util.h"
#include "module/input/input_manager.h"
#include "module/input/user_input.h"
#include "module/input/util.h"

namespace Tavoli::Quilvara::Scripts::Common {

using Pavix::Module::Input::InputManager;

void SketchLayer::Update() {
  if (InputManager::Instance()->Pause()) {
    isTouchReady = false;
    return;
  }
  if (!_isTouchEnable) return;
  if (isTouchReady) {
    // Returning here or on the next check leaves the arm set, so the start is tried again next
    // frame.
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began &&
        Pavix::Module::Input::Util::IsTouchOverUI(0))
      return;
    if (Pavix::Module::Input::Util::IsMouseOverUI()) return;
    // Disarming makes TouchBegan run once per arm; later frames take the branch below.
    isTouchReady = false;
    _bTouched = true;
    TouchBegan();
  } else if (_bTouched) {
    if (engine::Input::GetMouseButtonUp(0)) {
      _bTouched = false;
    } else if (engine::Input::GetMouseButton(0)) {
      TouchMoved();
    } else {
      // Released while the input was paused: the stroke is over, so the next
      // press does not draw a line from its last point.
      _bTouched = false;
    }
  }
}

engine::Vector2 SketchLayer::StrokePoint() {
  Util* util = Util::Instance();
  engine::Vector3 local;
  if (engine::GameObject* tip = brushPosition.Get()) {
    engine::Vector3 at = tip->transform()->position();
    at.z = 0.0f;
    const engine::Vector2 pointer = InputManager::Instance()->GetInputWorldPosition2d();
    // The second argument is the tip's offset from the pointer, not its position, with z zeroed so
    // depth plays no part.
    local = util->GetTouchLocalPosition(transform(), at - engine::Vector3(pointer.x, pointer.y, 0.0f));
  } else {
    local = util->GetTouchLocalPosition(transform());
  }
  const float ppu = static_cast<float>(pixelsPerUnit);
  return {local.x * ppu, local.y * ppu};
}

void SketchLayer::TouchBegan() { _prevTouchPos = StrokePoint(); }

void SketchLayer::TouchMoved() {
  if (!Ready("a stroke")) return;
  _currentTouchPos = StrokePoint();
  const engine::Vector2 delta = _currentTouchPos - _prevTouchPos;
  const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // Returning before _prevTouchPos is updated lets small moves add up: with the defaults 0.1 pixel
  // is skipped (10 < 13), but a further 0.1 the same way gives 20 and stamps.
  if (d * static_cast<float>(pixelsPerUnit) < pixelGap) return;
  // A move of 40 with a gap of 13 gives n = 3: the loop stamps at 0, 1/3 and 2/3, and the Draw
  // after it adds the end point. Below 13, n is 0, so the loop and its division by n are skipped.
  const int n = pixelGap > 0.0f ? static_cast<int>(d / pixelGap) : 0;
  const engine::Vector2 from = _prevTouchPos - _sketchZeroPos;
  for (int i = 0; i < n; ++i) Draw(from + delta * (static_cast<float>(i) / static_cast<float>(n)));
  Draw(_currentTouchPos - _sketchZeroPos);
  WriteWorking();
  AfterMove();
  _prevTouchPos = _currentTouchPos;
}

void SketchLayer::BrushResized() {
  // The side must be odd: Stamp walks 2 * (side / 2) + 1 cells a row while counting through the
  // brush array, so radius 50 gives 101 for both, whereas a side of 100 would shift each row by
  // one.
  const float side = static_cast<float>(2 * brushRadius + 1);
  brushTexture = Util::Instance()->ResizeTexture(brushTexture, {side, side});
}

// Only alpha decides; the colour is ignored, so a red opaque pixel counts too.
int SketchLayer::GetWhitePixelCount(const std::vector<engine::Color>& pixels) {
  int count = 0;
  for (const engine::Color& c : pixels)
    if (std::fabs(c.a) >= 1.1e-44f) ++count;
  return count;
}

// Needs sketchTexture to be set, and must follow any brush resize. A missing brush leaves an empty
// array, with which Stamp touches nothing.
void SketchLayer::ReadBrushAndSizes() {
  _brushColor = brushTexture ? brushTexture->GetPixels() : std::vector<engine::Color>{};
  _brushTextureWidth = brushTexture ? brushTexture->width() : 0;
  _brushTextureHeight = brushTexture ? brushTexture->height() : 0;
  _sketchTextureWidth = sketchTexture->width();
  _sketchTextureHeight = sketchTexture->height();
  const float ppu = static_cast<float>(pixelsPerUnit);
  // The brush object's own x is added as it is, in units.
  _sketchZeroPos = {sketchLocalPos.x * ppu - static_cast<float>(_sketchTextureWidth) * 0.5f +
                        transform()->localPosition().x,
                    sketchLocalPos.y * ppu - static_cast<float>(_sketchTextureHeight) * 0.5f};
}

engine::GameObject* SketchLayer::FirstChild() const {
  const engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* go = t->GetChild(i)->gameObject();
    // A child being destroyed can still be in the child list, so it is passed over.
    if (go->IsAlive()) return go;
  }
  return nullptr;
}

bool SketchLayer::PlaceLayer(engine::GameObject* layer) {
  _sketchObj = engine::Ref<engine::GameObject>(layer);
  if (!layer) {
    engine::LogWarning("GAME: " + gameObject()->name() + " has no layer object (first child)");
    // Drops the earlier renderer so that FadeLayer cannot act on a layer no longer in use.
    _sketchRenderer = {};
    return false;
  }
  engine::Transform* t = layer->transform();
  t->SetParent(transform(), false);
  t->SetLocalPosition({sketchLocalPos.x, sketchLocalPos.y, 0.0f});
  t->SetLocalScale({1.0f, 1.0f, 1.0f});
  _sketchRenderer = engine::Ref<engine::SpriteRenderer>(layer->GetComponent<engine::SpriteRenderer>());
  if (!_sketchRenderer) engine::LogWarning("GAME: the layer of " + gameObject()->name() + " has no sprite renderer");
  return true;
}

// Changes the array only; the texture keeps its old pixels until WriteWorking.
void SketchLayer::ClearWorking(size_t n) { _alphaColor.assign(n, engine::Color(1.0f, 1.0f, 1.0f, 0.0f)); }

void SketchLayer::WriteWorking() {
  engine::Texture2D* working = WorkingTexture();
  if (!working) return;
  working->SetPixels(_alphaColor);
  working->Apply();
}

void SketchLayer::FadeLayer(float alpha, float time) {
  if (engine::SpriteRenderer* r = _sketchRenderer.Get()) engine::tween::Fade(r, alpha, {.duration = time});
  // Touch goes off at once, not when the fade ends.
  _isTouchEnable = false;
}

bool SketchLayer::Ready(const char* what) const {
  // Equal sizes make one pixel index valid in both arrays; the empty check is needed because two
  // empty arrays would also match.
  if (WorkingTexture() && !_sketchColor.empty() && _alphaColor.size() == _sketchColor.size()) return true;
  engine::LogWarningOnce("sketch.notready",
                         std::string("GAME: ") + what + " on a layer that SketchInit has not prepared; ignored");
  return false;
}

std::vector<engine::Color> SketchLayer::CropColor(const std::vector<engine::Color>& originColor, engine::Vector2 p1,
                                                  engine::Vector2 p2, int& x, int& y, int& width, int& height) {
  const int bw2 = _brushTextureWidth / 2, bh2 = _brushTextureHeight / 2;
  const int W = _sketchTextureWidth, H = _sketchTextureHeight;
  x = static_cast<int>(std::min(p1.x, p2.x)) - bw2;
  y = static_cast<int>(std::min(p1.y, p2.y)) - bh2;
  // The right edge is exclusive: with a 3-wide brush and x from 3 to 3.7, x is 2 and the width is
  // 3 + 1 - 2 = 2.
  width = static_cast<int>(std::max(p1.x, p2.x)) + bw2 - x;
  height = static_cast<int>(std::max(p1.y, p2.y)) + bh2 - y;
  if (x < 0) x = 0;
  if (x >= W) x = W - 1;
  if (y < 0) y = 0;
  if (y >= H) y = H - 1;
  if (x + width > W) width = W - x;
  if (y + height > H) height = H - y;
  std::vector<engine::Color> out;
  if (width <= 0 || height <= 0) return out;
  out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = y; row < y + height; ++row) {
    for (int col = x; col < x + width; ++col) {
      // Rows are stepped by the template's width, so originColor must have that width too; indexes
      // past its end read as transparent black.
      const size_t k = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(W);
      const engine::Color c = k < originColor.size() ? originColor[k] : engine::Color(0, 0, 0, 0);
      if (k < _alphaColor.size()) _alphaColor[k] = c;
      out.push_back({c.r, c.g, c.b, 1.0f});
    }
  }
  return out;
}

}  // namespace Tavoli::Quilvara::Scripts::Common
