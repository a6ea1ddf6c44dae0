// SketchLayer: the stroke engine the scratch layer (Scratch) and the paint layer
// (Painting) share. The layer is a sprite over a working texture, the first child
// of the brush object; the finger (or a tool tip, `brushPosition`) stamps a round
// brush into the working pixels, and each stamped move uploads them once.
//
// Each frame: while the input manager is paused the arm (`isTouchReady`) is
// cleared and nothing else happens (a stroke under way holds its place); with
// touch off nothing happens; an armed layer starts a stroke in the first frame
// the pointer is not over the UI; a stroke under way follows the held primary
// button and ends when it is released (or found not held any more). A tap
// without movement leaves no mark.
//
// Positions: the stroke point is the pointer (or the tool tip) in the brush
// object's local coordinates times `pixelsPerUnit`; `_sketchZeroPos` maps it to
// template pixels. A move of d pixels is ignored while d * pixelsPerUnit is below
// `pixelGap` (0.13 pixel with the defaults); otherwise it stamps at the previous
// point, at every pixelGap-th part of the way (d / pixelGap parts, truncated) and
// at the new point.
//
// Pixel arrays are row-major from the bottom-left pixel. Brush pixels of alpha
// 0.6 or less never stamp. `drawCount` grows by one for every layer pixel a
// stamp touches; `PlaySound` is raised after every stamp that touched the layer.
//
// Owns its working texture, its brush copy and its arrays (shared_ptr: a later
// SketchInit releases the old copies); templates belong to the scene data and
// are never written. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Tavoli::Quilvara::Scripts::Common {

class SketchLayer : public engine::Component {
 public:
  std::shared_ptr<engine::Texture2D> sketchTexture;  // the template
  engine::Vector2 sketchLocalPos{0, 0};              // the layer object's local position (units)
  int sketchOrder = 0;                               // sorting order of the layer's renderer
  std::shared_ptr<engine::Texture2D> brushTexture;   // brush shape; its resized copy after SketchInit
  int brushRadius = 50;                              // the brush becomes 2r + 1 pixels square
  engine::Ref<engine::GameObject> brushPosition;     // a tool tip the strokes follow instead of the pointer
  int pixelsPerUnit = 100;
  float pixelGap = 13.0f;
  float eraseCompleteProgress = 0.85f;
  float clearTime = 1.5f;
  bool clearWhenSusscess = true;
  engine::Event<> onPaintComplete;
  engine::Event<> PlaySound;
  bool isTouchReady = false;  // armed by the caller on a press, cleared on release
  bool isDrawing = false;     // the last stamp touched the layer
  int drawCount = 0;          // layer pixels touched by stamps, changed or not

  void SketchStart() { _isTouchEnable = true; }
  void SetTouchEnable(bool isEnable) { _isTouchEnable = isEnable; }
  // Revealed (scratch) or painted (paint) template pixels over the template's
  // pixels of non-zero alpha; not a number for a template without any.
  float EraseProgress() const {
    return static_cast<float>(_curErasedPixel) / static_cast<float>(_whiteColorCnt);
  }
  // Copies the rectangle around p1..p2 (grown by half the brush, kept inside the
  // template) from `originColor` into the working pixels; returns those pixels
  // with alpha 1, row by row. The working texture is not written.
  std::vector<engine::Color> CropColor(const std::vector<engine::Color>& originColor, engine::Vector2 p1,
                                       engine::Vector2 p2, int& x, int& y, int& width, int& height);

  bool isTouchEnable() const { return _isTouchEnable; }
  bool isTouched() const { return _bTouched; }

  void Update() override;

 protected:
  // One stamp at template pixel p (each layer's own pixel rule).
  virtual void Draw(engine::Vector2 p) = 0;
  // The texture the working pixels are written to.
  virtual engine::Texture2D* WorkingTexture() const = 0;
  // After a stamped move was uploaded.
  virtual void AfterMove() {}

  void TouchBegan();
  void TouchMoved();
  // The pointer (or the tool tip) in template pixels before the zero point.
  engine::Vector2 StrokePoint();
  // brushTexture = its copy resized to (2r + 1) square.
  void BrushResized();
  static int GetWhitePixelCount(const std::vector<engine::Color>& pixels);
  // After the layer's textures are made: brush pixels, sizes and the zero point.
  void ReadBrushAndSizes();
  // Places the first child as the layer under this object (none: logged, false).
  bool PlaceLayer(engine::GameObject* layer);
  // The first child not being destroyed, or none.
  engine::GameObject* FirstChild() const;
  // _alphaColor = n pixels of (1, 1, 1, 0).
  void ClearWorking(size_t n);
  // The working pixels into the working texture, applied.
  void WriteWorking();
  // Fades the layer renderer to `alpha` over `time`; touch off.
  void FadeLayer(float alpha, float time);
  // Both textures and the arrays exist (false: logged once per call site).
  bool Ready(const char* what) const;

  // Visits the brush window centred on p: `pixel(k)` for every template pixel k
  // under a brush pixel of alpha above 0.6 (true: the stamp touched it). Raises
  // PlaySound and sets isDrawing when it touched any.
  template <class Pixel>
  void Stamp(engine::Vector2 p, Pixel&& pixel) {
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    const int bw = _brushTextureWidth, bh = _brushTextureHeight;
    const int W = _sketchTextureWidth, H = _sketchTextureHeight;
    const size_t brushSize = _brushColor.size();
    bool touched = false;
    size_t j = 0;
    for (int y = py - bh / 2; y <= py + bh / 2; ++y) {
      for (int x = px - bw / 2; x <= px + bw / 2; ++x, ++j) {
        if (j >= brushSize || _brushColor[j].a <= 0.6f) {
          isDrawing = false;
          continue;
        }
        if (x < 0 || y < 0 || x >= W || y >= H) continue;
        if (pixel(static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(W))) touched = true;
      }
    }
    if (touched) {
      PlaySound.Invoke();
      isDrawing = true;
    }
  }

  engine::Vector2 _prevTouchPos{};
  engine::Vector2 _currentTouchPos{};
  engine::Vector2 _sketchZeroPos{};
  bool _isTouchEnable = false;
  bool _bTouched = false;
  std::vector<engine::Color> _sketchColor;
  std::vector<engine::Color> _alphaColor;
  int _sketchTextureWidth = 0, _sketchTextureHeight = 0;
  std::vector<engine::Color> _brushColor;
  int _brushTextureWidth = 0, _brushTextureHeight = 0;
  int _whiteColorCnt = 0;
  int _curErasedPixel = 0;
  engine::Ref<engine::GameObject> _sketchObj;
  engine::Ref<engine::SpriteRenderer> _sketchRenderer;
};

// Registers the fields both layers share on a layer type's builder.
template <class T>
void AddSketchLayerFields(engine::TypeRegistry::Builder<T>& b) {
  b.Field("sketchTexture", static_cast<std::shared_ptr<engine::Texture2D> T::*>(&SketchLayer::sketchTexture))
      .Field("sketchLocalPos", static_cast<engine::Vector2 T::*>(&SketchLayer::sketchLocalPos))
      .Field("sketchOrder", static_cast<int T::*>(&SketchLayer::sketchOrder))
      .Field("brushTexture", static_cast<std::shared_ptr<engine::Texture2D> T::*>(&SketchLayer::brushTexture))
      .Field("brushRadius", static_cast<int T::*>(&SketchLayer::brushRadius))
      .Field("brushPosition", static_cast<engine::Ref<engine::GameObject> T::*>(&SketchLayer::brushPosition))
      .Field("pixelsPerUnit", static_cast<int T::*>(&SketchLayer::pixelsPerUnit))
      .Field("pixelGap", static_cast<float T::*>(&SketchLayer::pixelGap))
      .Field("eraseCompleteProgress", static_cast<float T::*>(&SketchLayer::eraseCompleteProgress))
      .Field("clearTime", static_cast<float T::*>(&SketchLayer::clearTime))
      .Field("clearWhenSusscess", static_cast<bool T::*>(&SketchLayer::clearWhenSusscess))
      .Field("onPaintComplete", static_cast<engine::Event<> T::*>(&SketchLayer::onPaintComplete))
      .Field("PlaySound", static_cast<engine::Event<> T::*>(&SketchLayer::PlaySound))
      .Field("isTouchReady", static_cast<bool T::*>(&SketchLayer::isTouchReady))
      .Method("SketchInit", &T::SketchInit)
      .Method("SketchStart", static_cast<void (T::*)()>(&SketchLayer::SketchStart))
      .Method("SetTouchEnable", static_cast<void (T::*)(bool)>(&SketchLayer::SetTouchEnable));
}

}  // namespace Tavoli::Quilvara::Scripts::Common
