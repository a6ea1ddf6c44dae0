// The scratch and paint layers on tiny fixtures: a brush object at the world
// origin seen by a camera of 100 screen pixels a unit, so one screen pixel is one
// template pixel; a 3 x 3 brush (radius 1). The mouse drives the stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/painting.h"
#include "game/frame/scratch.h"
#include "game/frame/util.h"
#include "module/input/input_manager.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

InputSystem& In() { return Engine::Current()->Get<InputSystem>(); }

std::shared_ptr<Texture2D> Filled(int w, int h, Color c) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->SetPixels(std::vector<Color>(static_cast<size_t>(w) * h, c));
  t->Apply();
  return t;
}

const Color kRed{1, 0, 0, 1};
const Color kClear{1, 1, 1, 0};

class Frame_Sketch : public ::testing::Test {
 protected:
  Harness h{FrameHarnessConfig()};
  int sounds = 0;
  int completes = 0;

  void SetUp() override {
    h.engine().scenes().NewScene("Brushes");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(3.6f);
    In().Post(InputEvent::MousePresent(true));
    h.Step(1);
  }

  template <class L>
  L* Layer(std::shared_ptr<Texture2D> sketch, float brushAlpha = 1.0f, bool start = true,
           const std::function<void(L&)>& setUp = {}) {
    GameObject* go = GameObject::Create("Brush");
    GameObject* layer = GameObject::Create("Layer");
    layer->AddComponent<SpriteRenderer>();
    layer->transform()->SetParent(go->transform(), false);
    L* l = go->AddComponent<L>();
    l->sketchTexture = std::move(sketch);
    l->brushTexture = Filled(3, 3, {1, 1, 1, brushAlpha});
    l->brushRadius = 1;
    l->PlaySound.AddListener([this] { ++sounds; });
    l->onPaintComplete.AddListener([this] { ++completes; });
    if (setUp) setUp(*l);
    l->SketchInit();
    if (start) l->SketchStart();
    return l;
  }

  // Screen point of template pixel (x, y) of a w x h template centred on the origin.
  static Vector2 Px(float x, float y, int w = 4, int hh = 4) {
    return {640.0f - w * 0.5f + x, 360.0f - hh * 0.5f + y};
  }
  void Down(SketchLayer* l, Vector2 p) {
    In().Post(InputEvent::MouseMoved(p));
    In().Post(InputEvent::MouseButton(0, true, p));
    l->isTouchReady = true;
    h.Step(1);
  }
  void Move(Vector2 p) {
    In().Post(InputEvent::MouseMoved(p));
    h.Step(1);
  }
  void Up(Vector2 p) {
    In().Post(InputEvent::MouseButton(0, false, p));
    h.Step(1);
  }
  // Which working pixels are visible, bottom row first, as '#' and '.'.
  static std::string Shown(const Texture2D& t) {
    std::string s;
    for (int y = 0; y < t.height(); ++y) {
      for (int x = 0; x < t.width(); ++x) s += t.GetPixel(x, y).a > 0 ? '#' : '.';
      s += '/';
    }
    return s;
  }
};

// One move of a third of a pixel stamps once around its end: nine pixels
// revealed, uploaded, counted, one sound. The press alone left nothing.
TEST_F(Frame_Sketch, OneStampRevealsTheBrushSquare) {
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed));
  Down(s, Px(1.5f, 1.5f));
  EXPECT_TRUE(s->isTouched());
  EXPECT_EQ(s->drawCount, 0);
  EXPECT_EQ(Shown(*s->sketchTexture2), "..../..../..../..../");
  Move(Px(1.8f, 1.5f));
  EXPECT_EQ(Shown(*s->sketchTexture2), "###./###./###./..../");
  EXPECT_EQ(s->sketchTexture2->GetPixel(0, 0), kRed);
  EXPECT_EQ(s->drawCount, 9);
  EXPECT_FLOAT_EQ(s->EraseProgress(), 9.0f / 16.0f);
  EXPECT_EQ(sounds, 1);
  EXPECT_TRUE(s->isDrawing);
  // The layer sprite shows the working texture at the sorting order.
  SpriteRenderer* r = s->GetSpriteRaenderer();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sprite()->texture(), s->sketchTexture2);
  EXPECT_EQ(r->sprite()->pivotNormalized(), Vector2(0.5f, 0.5f));
  // The template itself is never written.
  EXPECT_EQ(s->sketchTexture->GetPixel(0, 0), kRed);
}

// A tap leaves no mark; a move under pixelGap / pixelsPerUnit (0.13 pixel) is
// ignored and keeps the last point, so the next move stamps from there.
TEST_F(Frame_Sketch, TapsAndTinyMovesLeaveNoMark) {
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed));
  Down(s, Px(1.5f, 1.5f));
  Up(Px(1.5f, 1.5f));
  EXPECT_FALSE(s->isTouched());
  Move(Px(2.5f, 2.5f));
  EXPECT_EQ(s->drawCount, 0);
  Down(s, Px(1.5f, 1.5f));
  Move(Px(1.6f, 1.5f));
  EXPECT_EQ(s->drawCount, 0);
  Move(Px(1.7f, 1.5f));  // 0.2 from the kept point
  EXPECT_EQ(s->drawCount, 9);
  EXPECT_EQ(sounds, 1);
}

// 40 pixels with pixelGap 13: n = 3, stamps at the previous point, a third and
// two thirds of the way, and at the new point.
TEST_F(Frame_Sketch, LongMoveStampsAlongTheWay) {
  Scratch* s = Layer<Scratch>(Filled(48, 3, kRed));
  Down(s, Px(2.5f, 1.5f, 48, 3));
  Move(Px(42.5f, 1.5f, 48, 3));
  EXPECT_EQ(sounds, 4);
  EXPECT_EQ(s->drawCount, 36);
  std::string row;
  for (int x = 0; x < 48; ++x) row += s->sketchTexture2->GetPixel(x, 1).a > 0 ? '#' : '.';
  EXPECT_EQ(row, ".###..........###...........###..........###....");
}

// Brush alpha at or below 0.6 never stamps; a stamp wholly outside the template
// raises no sound and leaves isDrawing false.
TEST_F(Frame_Sketch, SoftBrushPixelsAndStampsOutsideTouchNothing) {
  struct Row {
    float alpha;
    int drawn;
  };
  for (Row r : {Row{0.6f, 0}, Row{0.62f, 9}}) {
    SCOPED_TRACE(r.alpha);
    sounds = 0;
    Scratch* s = Layer<Scratch>(Filled(4, 4, kRed), r.alpha);
    Down(s, Px(1.5f, 1.5f));
    Move(Px(1.8f, 1.5f));
    EXPECT_EQ(s->drawCount, r.drawn);
    EXPECT_EQ(sounds, r.drawn ? 1 : 0);
    EXPECT_EQ(s->isDrawing, r.drawn > 0);
    Up(Px(1.8f, 1.5f));
    Destroy(s->gameObject());
    h.Step(1);
  }
  sounds = 0;
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed));
  Down(s, Px(-5.5f, 1.5f));
  Move(Px(-5.5f, 0.5f));
  EXPECT_EQ(sounds, 0);
  EXPECT_FALSE(s->isDrawing);
  EXPECT_EQ(s->drawCount, 0);
}

// Revealed pixels: a stamp over them again counts in drawCount only; pixels of
// alpha 0 in the template are touched but never counted as revealed.
TEST_F(Frame_Sketch, ProgressCountsRevealedTemplatePixels) {
  auto sketch = Filled(4, 4, kRed);
  sketch->SetPixel(0, 0, {0, 0, 0, 0});
  sketch->SetPixel(1, 0, {0, 0, 0, 0});
  Scratch* s = Layer<Scratch>(sketch);
  Down(s, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));
  EXPECT_EQ(s->drawCount, 9);
  EXPECT_FLOAT_EQ(s->EraseProgress(), 7.0f / 14.0f);
  Move(Px(1.5f, 1.5f));
  EXPECT_EQ(s->drawCount, 18);
  EXPECT_FLOAT_EQ(s->EraseProgress(), 7.0f / 14.0f);
  // AllDraw shows everything and leaves the progress; strokes then add nothing.
  s->AllDraw();
  EXPECT_EQ(Shown(*s->sketchTexture2), "..##/####/####/####/");
  EXPECT_FLOAT_EQ(s->EraseProgress(), 0.5f);
  Move(Px(2.5f, 2.5f));
  EXPECT_FLOAT_EQ(s->EraseProgress(), 0.5f);
  EXPECT_EQ(s->drawCount, 27);
}

// At 0.85 the layer completes once: success images fade in, the others fade out
// 0.5 s later, touch goes off; moves then do nothing until SketchStart.
TEST_F(Frame_Sketch, CompletionFiresOnceAndTurnsTouchOff) {
  GameObject* in = MakeSpriteObject("In");
  GameObject* out = MakeSpriteObject("Out");
  in->GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0});
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed), 1.0f, true, [&](Scratch& l) {
    l.fadeInSuccessImgList.emplace_back(in->GetComponent<SpriteRenderer>());
    l.fadeOutSuccessImgList.emplace_back(out->GetComponent<SpriteRenderer>());
  });
  Down(s, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));  // 9 of 16
  Move(Px(2.5f, 1.5f));  // 12 of 16 = 0.75
  EXPECT_EQ(completes, 0);
  Move(Px(2.5f, 2.5f));  // 15 of 16
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s->isTouchEnable());
  EXPECT_FALSE(s->isDrawing);
  const int drawn = s->drawCount;
  Move(Px(0.5f, 2.5f));
  EXPECT_EQ(s->drawCount, drawn);
  h.Advance(0.6f);
  EXPECT_FLOAT_EQ(in->GetComponent<SpriteRenderer>()->color().a, 1.0f);
  EXPECT_GT(out->GetComponent<SpriteRenderer>()->color().a, 0.5f);
  h.Advance(0.6f);
  EXPECT_FLOAT_EQ(out->GetComponent<SpriteRenderer>()->color().a, 0.0f);
  EXPECT_EQ(completes, 1);
  // Armed again after SketchStart, the next move completes again.
  s->SketchStart();
  Down(s, Px(0.5f, 2.5f));
  Move(Px(0.5f, 2.2f));
  EXPECT_EQ(completes, 2);
}

// Outside scratch mode the progress reads 1 and completion (1 - progress) fires
// only at a threshold of 0; strokes show the template's transparent area.
TEST_F(Frame_Sketch, NotScratchModeShowsTheTransparentArea) {
  auto sketch = Filled(4, 4, kRed);
  sketch->SetPixel(1, 1, {0, 0, 0, 0});
  for (float threshold : {0.85f, 0.0f}) {
    SCOPED_TRACE(threshold);
    completes = 0;
    Scratch* s = Layer<Scratch>(sketch, 1.0f, true, [&](Scratch& l) {
      l.isScratch = false;
      l.eraseCompleteProgress = threshold;
    });
    EXPECT_FLOAT_EQ(s->EraseProgress(), 1.0f);
    Down(s, Px(1.5f, 1.5f));
    Move(Px(1.8f, 1.5f));
    EXPECT_FLOAT_EQ(s->EraseProgress(), 1.0f);
    EXPECT_EQ(completes, threshold <= 0 ? 1 : 0);
    EXPECT_EQ(s->sketchTexture2->GetPixel(1, 1).a, 1.0f);
    EXPECT_EQ(s->sketchTexture2->GetPixel(0, 0).a, 0.0f);
    Up(Px(1.8f, 1.5f));
    Destroy(s->gameObject());
    h.Step(1);
  }
}

// A swapped template of the same size: revealed pixels that differ are copied and
// counted again (the progress may pass 1). Another size is refused and logged.
TEST_F(Frame_Sketch, ChangeSketextureCountsAgain) {
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed), 1.0f, true, [](Scratch& l) { l.clearWhenSusscess = false; });
  Down(s, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));
  EXPECT_FLOAT_EQ(s->EraseProgress(), 9.0f / 16.0f);
  s->sketchTexture = Filled(4, 4, {0, 0, 1, 1});
  s->ChangeSketexture();
  Move(Px(2.5f, 2.5f));
  EXPECT_FLOAT_EQ(s->EraseProgress(), 18.0f / 16.0f);
  EXPECT_EQ(s->sketchTexture2->GetPixel(1, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(s->sketchTexture2->GetPixel(0, 0), kRed);

  s->sketchTexture = Filled(8, 8, {0, 1, 0, 1});
  s->ChangeSketexture();
  EXPECT_TRUE(h.log().Contains("the old template is kept"));
  Move(Px(1.5f, 1.2f));
  EXPECT_EQ(s->sketchTexture2->GetPixel(0, 0), Color(0, 0, 1, 1));
}

// While the input manager is paused the arm is cleared and the stroke holds; it
// goes on when the pause ends with the button still held.
TEST_F(Frame_Sketch, PauseClearsTheArmAndHoldsTheStroke) {
  Scratch* s = Layer<Scratch>(Filled(8, 4, kRed));
  auto* input = Pavix::Module::Input::InputManager::Instance();
  input->SetPause(true);
  Down(s, Px(1.5f, 1.5f, 8));
  EXPECT_FALSE(s->isTouchReady);
  EXPECT_FALSE(s->isTouched());
  input->SetPause(false);
  Down(s, Px(1.5f, 1.5f, 8));
  input->SetPause(true);
  Move(Px(5.5f, 1.5f, 8));
  EXPECT_EQ(s->drawCount, 0);
  EXPECT_TRUE(s->isTouched());
  input->SetPause(false);
  Move(Px(5.5f, 1.8f, 8));
  EXPECT_EQ(Shown(*s->sketchTexture2), "....###./....###./....###./......../");
  // Released during a pause: the stroke ends after it, so a later press that
  // nobody armed draws no line from its last point.
  const int drawn = s->drawCount;
  input->SetPause(true);
  Up(Px(5.5f, 1.8f, 8));
  input->SetPause(false);
  h.Step(1);
  EXPECT_FALSE(s->isTouched());
  In().Post(InputEvent::MouseButton(0, true, Px(1.5f, 2.5f, 8)));
  h.Step(1);
  Move(Px(1.5f, 1.5f, 8));
  EXPECT_EQ(s->drawCount, drawn);
}

// The tool tip, not the pointer, is the stroke point when brushPosition is set.
TEST_F(Frame_Sketch, ToolTipLeadsTheStroke) {
  GameObject* tip = GameObject::Create("Tip");
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed), 1.0f, true,
                              [&](Scratch& l) { l.brushPosition = Ref<GameObject>(tip); });
  tip->transform()->SetPosition({-0.005f, -0.005f, 3});  // template pixel (1.5, 1.5)
  Down(s, {900, 500});
  tip->transform()->SetPosition({-0.002f, -0.005f, 3});
  Move({950, 500});
  EXPECT_EQ(Shown(*s->sketchTexture2), "###./###./###./..../");
}

// Paint layer: a tinted stamp writes tint x template; painting a pixel again
// rewrites it and counts in drawCount but not in the progress. ResetSketch empties
// it; AllDraw fills it. The scene's template is only let go, never written, and a
// new "scratchObj" replaces the first child.
TEST_F(Frame_Sketch, PaintingTintsAndCountsFirstPaintsOnly) {
  auto sketch = Filled(4, 4, {1, 1, 1, 1});
  Painting* p = Layer<Painting>(sketch, 1.0f, true, [](Painting& l) { l.brushColor = {1, 0, 0, 1}; });
  EXPECT_NE(p->sketchTexture, sketch);
  ASSERT_EQ(p->transform()->childCount(), 2);  // the old child is on its way out
  EXPECT_FALSE(p->transform()->GetChild(0)->gameObject()->IsAlive());
  EXPECT_EQ(p->transform()->GetChild(1)->name(), "scratchObj");
  Down(p, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));
  EXPECT_EQ(p->sketchTexture->GetPixel(1, 1), kRed);
  EXPECT_EQ(p->drawCount, 9);
  EXPECT_FLOAT_EQ(p->EraseProgress(), 9.0f / 16.0f);
  Move(Px(1.5f, 1.5f));
  EXPECT_EQ(p->drawCount, 18);
  EXPECT_FLOAT_EQ(p->EraseProgress(), 9.0f / 16.0f);
  EXPECT_EQ(sketch->GetPixel(1, 1), Color(1, 1, 1, 1));
  p->AllDraw({0, 1, 0, 1});
  EXPECT_EQ(p->sketchTexture->GetPixel(3, 3), Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(p->EraseProgress(), 9.0f / 16.0f);
  p->ResetSketch();
  EXPECT_EQ(p->EraseProgress(), 0.0f);
  EXPECT_EQ(Shown(*p->sketchTexture), "..../..../..../..../");
  Move(Px(1.5f, 1.8f));
  EXPECT_FLOAT_EQ(p->EraseProgress(), 9.0f / 16.0f);
}

// A white tint over a painted pixel writes nothing: the working pixel already
// equals the template. Template pixels of alpha 0 are never painted.
TEST_F(Frame_Sketch, WhitePaintSkipsPaintedAndTransparentPixels) {
  auto sketch = Filled(4, 4, kRed);
  sketch->SetPixel(1, 1, {0, 0, 0, 0});
  Painting* p = Layer<Painting>(sketch);
  Down(p, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));
  EXPECT_EQ(p->drawCount, 8);
  EXPECT_EQ(p->sketchTexture->GetPixel(1, 1).a, 0.0f);
  Move(Px(1.5f, 1.5f));
  EXPECT_EQ(p->drawCount, 8);
  EXPECT_EQ(sounds, 1);
}

// Mask mode: the working copy goes to maskTexture and the first child shows it;
// sketchTexture stays the scene's template.
TEST_F(Frame_Sketch, PaintingMaskModeWritesTheMaskTexture) {
  auto sketch = Filled(4, 4, kRed);
  Painting* p = Layer<Painting>(sketch, 1.0f, true, [](Painting& l) { l.isMask = true; });
  EXPECT_EQ(p->sketchTexture, sketch);
  ASSERT_NE(p->maskTexture, nullptr);
  EXPECT_EQ(p->transform()->GetChild(0)->name(), "Layer");
  EXPECT_EQ(p->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()->sprite()->texture(),
            p->maskTexture);
  Down(p, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));
  EXPECT_EQ(p->maskTexture->GetPixel(1, 1), kRed);
  EXPECT_EQ(sketch->GetPixel(1, 1), kRed);
  EXPECT_EQ(Shown(*p->maskTexture), "###./###./###./..../");
}

// The paint completion: onPaintCompleteStart at once, the layer fades out over
// clearTime, then touch off and onPaintComplete.
TEST_F(Frame_Sketch, PaintCompletionRunsOneInterval) {
  int starts = 0;
  Painting* p = Layer<Painting>(Filled(4, 4, kRed), 1.0f, true, [&](Painting& l) {
    l.clearTime = 0.5f;
    l.eraseCompleteProgress = 0.5f;
    l.onPaintCompleteStart.AddListener([&] { ++starts; });
  });
  p->CheckCompleteScratch();
  EXPECT_EQ(starts, 0);
  Down(p, Px(1.5f, 1.5f));
  Move(Px(1.8f, 1.5f));
  EXPECT_EQ(completes, 0);  // the stroke never checks
  p->CheckCompleteScratch();
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(p->isTouchEnable());
  h.Advance(0.3f);
  EXPECT_EQ(completes, 0);
  h.Advance(0.3f);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(p->transform()->Find("scratchObj")->gameObject()->GetComponent<SpriteRenderer>()->color().a, 0.0f);
}

// A PNG template is read bottom row first: the flower's stem, drawn at the
// bottom of the picture, sits in the low rows of the layer's arrays.
TEST_F(Frame_Sketch, PngTemplateReadsBottomRowFirst) {
  auto flower = Resources::Load<Texture2D>("Demo/Brushes/ScratchFlower");
  ASSERT_EQ(flower->width(), 128);
  Scratch* s = Layer<Scratch>(flower);
  s->AllDraw();
  const Color stem = s->sketchTexture2->GetPixel(64, 20);
  EXPECT_NEAR(stem.g, 170 / 255.0f, 1e-3);
  EXPECT_NEAR(stem.r, 70 / 255.0f, 1e-3);
  EXPECT_EQ(s->sketchTexture2->GetPixel(64, 107).a, 0.0f);  // above the top petal, where the stem would be
  EXPECT_EQ(s->sketchTexture2->GetPixel(0, 0).a, 0.0f);
}

// The routine reveals one pixel a frame in index order; SetMask hands the working
// texture to the first child's sprite mask and hides its renderer; CropColor
// copies a rectangle grown by half the brush and kept inside the template.
TEST_F(Frame_Sketch, RevealRoutineMaskAndCrop) {
  Scratch* s = Layer<Scratch>(Filled(4, 4, kRed));
  auto revealed = [&] {
    const std::string shown = Shown(*s->sketchTexture2);
    return static_cast<int>(std::count(shown.begin(), shown.end(), '#'));
  };
  s->StartCoroutine(s->CAllDraw());
  h.Step(1);
  const int first = revealed();
  EXPECT_GE(first, 1);
  EXPECT_EQ(Shown(*s->sketchTexture2).substr(0, static_cast<size_t>(first)), std::string(static_cast<size_t>(first), '#'));
  h.Step(1);
  EXPECT_EQ(revealed(), first + 1);
  h.Step(20);
  EXPECT_EQ(Shown(*s->sketchTexture2), "####/####/####/####/");

  s->transform()->GetChild(0)->gameObject()->AddComponent<SpriteMask>();
  s->SetMask();
  GameObject* layer = s->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(layer->GetComponent<SpriteMask>()->sprite()->texture(), s->sketchTexture2);
  EXPECT_FALSE(layer->GetComponent<SpriteRenderer>()->enabled());

  std::vector<Color> origin(16, Color(0, 0.5f, 0, 0.25f));
  int x = 0, y = 0, w = 0, hh = 0;
  const std::vector<Color> crop = s->CropColor(origin, {3, 0}, {3.7f, 1}, x, y, w, hh);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(hh, 3);  // measured from y -1, then y moved to 0
  ASSERT_EQ(crop.size(), 6u);
  EXPECT_EQ(crop[0], Color(0, 0.5f, 0, 1));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
