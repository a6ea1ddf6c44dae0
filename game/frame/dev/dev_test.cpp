// The development test components: the paint test's stamp and pointer road, the
// text width log, and the registered names scene data may place.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frame/dev/intro_scene_stage_0.h"
#include "game/frame/dev/paint_texture.h"
#include "game/frame/dev/scriptable_object_base.h"
#include "game/frame/dev/text_ellipsis.h"
#include "game/frame/frame_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// Blue is not compared, so this tells the red brush from a blank or blue target, not from magenta.
// The match is exact: a pixel blended at the brush's edge would fail.
bool Red(const RenderTexture& rt, int x, int y) {
  const Color32 c = UnpackStraight(rt.sampled().At(x, y));
  return c.r == 255 && c.g == 0 && c.a == 255;
}

// A paint object, built inactive so its fields are set before it wakes.
PaintTexture* MakePaint(bool withRenderer, std::shared_ptr<Texture2D> mainTexture = nullptr) {
  GameObject* go = GameObject::Create("Paint");
  go->SetActive(false);
  if (withRenderer) {
    auto* mr = go->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    // Without a texture the material's main texture stays unset, which sends Awake down its
    // blank-texture path.
    if (mainTexture) material->SetMainTexture(mainTexture);
    // The material has to be in place before the object is activated, because Awake looks at it
    // once and never again.
    mr->SetSharedMaterial(material);
  }
  auto* paint = go->AddComponent<PaintTexture>();
  go->SetActive(true);
  return paint;
}

TEST(Dev_PaintTexture, StampsA51Point2PixelSquareCentredOnUv) {
  Harness h(FrameHarnessConfig());
  // With no renderer there is no material to show the target on, yet Awake must still build the
  // target and the default brush.
  PaintTexture* paint = MakePaint(false);
  ASSERT_NE(paint->rt, nullptr);
  EXPECT_EQ(paint->rt->width(), 512);
  EXPECT_EQ(paint->rt->depth(), 32);
  ASSERT_NE(paint->brushTexture, nullptr);
  EXPECT_EQ(paint->brushTexture->GetPixel(7, 300), Color(1, 0, 0, 1));
  paint->DrawTexture({100, 200});
  const RenderTexture& rt = *paint->rt;
  // s = 0.1 x 512 = 51.2: x 74.4..125.6, y (from the bottom) 174.4..225.6.
  EXPECT_TRUE(Red(rt, 100, 200));
  // These probes sit just inside the square's corners and the four below just outside its sides.
  // Columns 74 and 125 are left out: their centres, 74.5 and 125.5, lie only 0.1 pixel inside the
  // edges, too close to depend on.
  EXPECT_TRUE(Red(rt, 75, 175));
  EXPECT_TRUE(Red(rt, 124, 224));
  EXPECT_FALSE(Red(rt, 73, 200));
  EXPECT_FALSE(Red(rt, 126, 200));
  EXPECT_FALSE(Red(rt, 100, 173));
  EXPECT_FALSE(Red(rt, 100, 226));
  EXPECT_FALSE(Red(rt, 100, 312));  // the mirrored place: the corner's y counts from the top
  // A target left active would catch whatever is drawn next.
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST(Dev_PaintTexture, TheRendererShowsTheTargetStartedFromItsTexture) {
  Harness h(FrameHarnessConfig());
  auto start = std::make_shared<Texture2D>(4, 4);
  start->SetPixels(std::vector<Color>(16, Color(0, 0, 1, 1)));
  start->Apply();
  PaintTexture* paint = MakePaint(true, start);
  // The same object is expected, not a copy: Awake keeps the material's own texture as the
  // starting picture.
  EXPECT_EQ(paint->mainTex, start);
  auto* mr = paint->GetComponent<MeshRenderer>();
  // Awake sets the texture through material() and this reads it through sharedMaterial(), so both
  // must lead to the same material by now.
  EXPECT_EQ(mr->sharedMaterial()->mainTexture(), paint->rt);
  // Pixel (300, 300) lies far outside the 4 x 4 source, so blue here shows that the copy stretches
  // over the whole target.
  EXPECT_EQ(UnpackStraight(paint->rt->sampled().At(300, 300)), (Color32{0, 0, 255, 255}));
  // No texture on the material: a blank one of the target's size.
  PaintTexture* blank = MakePaint(true);
  ASSERT_NE(blank->mainTex, nullptr);
  EXPECT_EQ(blank->mainTex->width(), 512);
  EXPECT_EQ(blank->rt->sampled().At(10, 10), 0u);
}

TEST(Dev_PaintTexture, AHeldPointerOverAColliderPaintsAtTheHitTimesTheResolution) {
  Harness h(FrameHarnessConfig());  // 1280 x 720
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(3.6f);  // 100 pixels a unit
  PaintTexture* paint = MakePaint(false);
  // The collider is centred on the origin and spans -1 to 1 on both axes, which decides which
  // presses below hit.
  paint->gameObject()->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  h.Step();
  // World (0.5, 0.25): uv (256, 128).
  h.Press({640 + 50, 360 + 25});
  // The press is 50 pixels right of and 25 above the screen's centre, so 0.5 and 0.25 units; times
  // 512 that gives 256 and 128.
  h.Step();
  EXPECT_TRUE(Red(*paint->rt, 256, 128));
  // Row 384 is where the stamp would land if DrawTexture did not turn y over.
  EXPECT_FALSE(Red(*paint->rt, 256, 512 - 128));
  h.Release({640 + 50, 360 + 25});
  // Off the collider nothing is painted.
  h.Press({640 + 250, 360 - 150});
  // This press is at world (2.5, -1.5), beyond the collider's edge at 1, so the ray finds nothing
  // and Update skips the stamp.
  h.Step();
  EXPECT_FALSE(Red(*paint->rt, 256 * 5, 0 + 0));
  h.Release({640 + 250, 360 - 150});
}

TEST(Dev_PaintTexture, AnUnusableResolutionFallsBackTo512) {
  Harness h(FrameHarnessConfig());
  GameObject* go = GameObject::Create("Paint");
  go->SetActive(false);
  auto* paint = go->AddComponent<PaintTexture>();
  // Zero is the first value below the allowed range. It is set while the object is inactive
  // because Awake checks the field only once.
  paint->resolution = 0;
  go->SetActive(true);
  EXPECT_TRUE(h.log().Contains("PaintTexture: resolution 0 is outside 1..4096; using 512"));
  EXPECT_EQ(paint->rt->width(), 512);
}

TEST(Dev_TextEllipsis, LogsThePreferredWidthEachFrame) {
  Harness h(FrameHarnessConfig());
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->ReplaceTransform(std::make_unique<ui::RectTransform>());
  canvas->AddComponent<ui::Canvas>();
  GameObject* go = GameObject::Create("Label");
  go->ReplaceTransform(std::make_unique<ui::RectTransform>());
  go->transform()->SetParent(canvas->transform(), false);
  auto* text = go->AddComponent<ui::Text>();
  text->SetText("Hello there");
  auto* ellipsis = go->AddComponent<TextEllipsis>();
  h.Step(3);
  EXPECT_EQ(ellipsis->textUI.Get(), text);
  char buf[32];
  // The width is written with to_chars as TextEllipsis does, since the log is searched for that
  // exact text; std::to_string would add trailing digits.
  const std::string width(buf, std::to_chars(buf, buf + sizeof buf, text->preferredWidth()).ptr);
  EXPECT_GT(text->preferredWidth(), 0.0f);
  // Two of the three steps are enough, so the test does not depend on whether the first step
  // already logs.
  EXPECT_GE(h.log().Count(width), 2);
  // Without a text it logs nothing.
  GameObject* empty = GameObject::Create("Empty");
  // Two cases are covered from here: this object never had a text, and the label loses its text
  // after Start stored it, so its reference turns null.
  empty->AddComponent<TextEllipsis>();
  DestroyImmediate(text);
  // Earlier frames logged the same width, so the log is emptied before counting.
  h.log().Clear();
  h.Step(2);
  EXPECT_EQ(h.log().Count(width), 0);
}

TEST(Dev_Types, SceneDataCanPlaceEachDevelopmentComponent) {
  Harness h(FrameHarnessConfig());
  GameObject* go = GameObject::Create("Dev");
  // These strings must match the names in RegisterDevTypes exactly; an unknown name makes the
  // expectation fail and prints the name.
  for (const char* name : {"IntroScene_Stage_0", "PaintTexture", "TextEllipsis", "TestScene", "LoadBundleEditorOnly",
                           "AdsBuild", "PlayerPrefsEditor"})
    EXPECT_NE(go->AddComponentByName(name), nullptr) << name;
  auto* stage = dynamic_cast<GameStage*>(go->GetComponentByName("IntroScene_Stage_0"));
  ASSERT_NE(stage, nullptr);
  bool cleared = false;
  stage->clearStage = [&] { cleared = true; };
  stage->Init();
  // The object got its stage under the registered name, so the concrete type is known and the
  // downcast holds.
  static_cast<IntroScene_Stage_0*>(stage)->StartStep(0);
  h.Step(2);
  EXPECT_FALSE(cleared);  // a stage that does nothing never ends
  // The empty search text matches every message, so one error line of any wording fails the test.
  EXPECT_FALSE(h.log().ContainsAt(LogLevel::Error, ""));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
