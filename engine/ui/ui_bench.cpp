// Laying out and drawing a popup (dim background, sliced frame, title, a body
// of 200 characters, two buttons in a row) on a 1280 x 720 screen.
//   PopupLayoutAndDraw  the body text changes every frame: text layout, the
//                       layout pass and the canvas's draw commands
//   PopupFrame          a whole engine frame, rasterizing included
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/install.h"
#include "engine/render/install.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/install.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// A std::string rather than a plain literal, since the benchmarks cut it with substr to make their
// second text.
const std::string kBody =
    "Welcome back! Your princess is waiting in the lobby. Tap a room to start playing, collect hearts in every "
    "stage and spend them on new dresses, shoes and decorations. Photos you take are kept in the album book.";

// The scene both benchmarks work on. It owns the engine, while canvas and body are plain pointers
// to components created in the constructor. Each benchmark builds one before its timed loop, so
// construction is not measured.
struct Popup {
  std::unique_ptr<Engine> engine;
  Canvas* canvas = nullptr;
  Text* body = nullptr;

  RectTransform* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    GameObject* go = GameObject::Create(name);
    // A new object's transform is swapped for a RectTransform first: the static_cast below relies
    // on it, and size and anchored position are set through that type.
    go->ReplaceTransform(std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  Text* Label(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, const std::string& s, int px) {
    auto* t = Node(name, parent, size, pos)->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(px);
    t->SetAlignment(text::TextAnchor::MiddleCenter);
    return t;
  }

  // The order matters: the subsystems are installed before the render service is asked for its
  // screen size, and the size is set before the canvas and its scaler exist.
  Popup() {
    engine = std::make_unique<Engine>();
    InstallInput(*engine);
    InstallRender(*engine);
    InstallUi(*engine);
    CurrentRenderService()->SetScreenSize(1280, 720);
    GameObject* c = GameObject::Create("PopupCanvas");
    c->ReplaceTransform(std::make_unique<RectTransform>());
    canvas = c->AddComponent<Canvas>();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The reference equals the screen size, so both ratios (1280 / 1280 and 720 / 720) are 1 and a
    // canvas unit is one pixel.
    scaler->referenceResolution = {1280, 720};
    RectTransform* dim = Node("DarkBg", c->transform(), {1280, 720});
    dim->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    auto tex = std::make_shared<Texture2D>(48, 48);
    // Paints a 12 pixel pink border around a white middle of 24 x 24, as 36 is 48 - 12. The
    // sprite's borders below are also 12, so the slices are cut exactly where the colours change.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) tex->SetPixel(x, y, (x < 12 || y < 12 || x >= 36 || y >= 36) ? Color(1, 0.8f, 0.9f, 1) : Color(1, 1, 1, 1));
    tex->Apply();
    auto sprite = Sprite::Create(tex, {0, 0, 48, 48}, {0.5f, 0.5f}, 100, 0, SpriteMeshType::FullRect, {12, 12, 12, 12});
    RectTransform* frame = Node("Frame", c->transform(), {640, 420});
    auto* bg = frame->gameObject()->AddComponent<Image>();
    bg->SetSprite(sprite);
    bg->SetType(Image::Type::Sliced);
    Label("Title", frame, {560, 60}, {0, 160}, "Notice", 40)->SetFontStyle(text::FontStyle::Bold);
    body = Label("Body", frame, {560, 200}, {0, 20}, kBody, 26);
    RectTransform* row = Node("Buttons", frame, {560, 80}, {0, -150});
    // The row keeps the buttons at their own size, with neither expansion nor size control. Two
    // buttons of 220 and a gap of 40 take 480 of the 560 units, and centring leaves 40 free on
    // each side.
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 40;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childControlWidth = group->childControlHeight = false;
    for (const char* caption : {"Cancel", "Confirm"}) {
      RectTransform* b = Node(caption, row, {220, 72});
      auto* img = b->gameObject()->AddComponent<Image>();
      img->SetSprite(sprite);
      img->SetType(Image::Type::Sliced);
      b->gameObject()->AddComponent<Button>();
      Label("Caption", b, {200, 60}, {}, caption, 30);
    }
    // One full frame before any timing, so work done only on first use, such as creating the glyph
    // textures, stays out of the loops.
    engine->RunFrame(1.0f / 60.0f);
  }
};

// Calls the layout pass and the canvas directly instead of running a frame, so neither rasterizing
// nor the engine's other systems are timed.
void PopupLayoutAndDraw(benchmark::State& state) {
  Popup p;
  UiSystem& ui = p.engine->Get<UiSystem>();
  RenderView overlay;
  overlay.targetWidth = 1280;
  overlay.targetHeight = 720;
  overlay.viewport = {0, 0, 1280, 720};
  DrawList list;
  // Drops the first character and adds one at the end, so both texts have the same length. The
  // exclamation mark already occurs in kBody, so switching texts needs no glyph that the first
  // frame did not lay out.
  const std::string other = kBody.substr(1) + "!";
  bool flip = false;
  for (auto _ : state) {
    // The text has to differ in each iteration, as an unchanged one would keep its finished layout
    // and leave little to measure. The first iteration shows other, since flip turns true before
    // it is tested.
    p.body->SetText((flip = !flip) ? other : kBody);
    ui.RunLayout();
    list.Reset(1280, 720);
    p.canvas->AppendDraws(overlay, list);
    // Keeps the compiler from discarding the command list as an unused result.
    benchmark::DoNotOptimize(list.commands.data());
  }
  // Read after the loop, so it counts the commands left by the last iteration.
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(PopupLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// Swaps the text in the same way but runs the whole frame, with a fixed step of 1/60 second so
// that each iteration advances time equally.
void PopupFrame(benchmark::State& state) {
  Popup p;
  const std::string other = kBody.substr(1) + "!";
  bool flip = false;
  for (auto _ : state) {
    p.body->SetText((flip = !flip) ? other : kBody);
    p.engine->RunFrame(1.0f / 60.0f);
  }
}
BENCHMARK(PopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui
