/*
 * Checks the two set-up components on objects that are built inactive, filled in and then
 * activated, so that Awake finds its key or picture name already set. The pack and the table are
 * opened beforehand, because a component looks its content up once, on creation, and does not
 * follow later changes. The last test goes on to render a frame and looks for drawn glyphs in it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/font_files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/screenshot.h"
#include "module/localize/localize_setup_sprite.h"
#include "module/localize/localize_setup_text.h"
#include "module/localize/localize_test_support.h"

namespace Pavix::Module::Localize {
namespace {

using namespace testing;

std::shared_ptr<engine::text::Font> NamedFont(const std::string& name) {
  return engine::text::Font::FromFile(engine::text::FindSystemFont("NotoSans-Regular").path, name);
}

// A failed ASSERT_TRUE returns from this helper only, not from the test that called it; the test
// then goes on without a table and fails in its own checks.
void OpenPackAndTable() {
  BundleOutcome out;
  StartLoad(out);
  ASSERT_TRUE(out.success);
  Manager().LoadTextDataFromBundle("tavoli_text");
}

// An inactive object with a text in `font`, then a LocalizeSetupText for `key`; the
// component's creation comes with the activation, as for objects of scene data.
engine::ui::Text* LocalizedText(const std::string& name, const std::string& key, const std::string& font) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  // Done before the text is added; the last test relies on it when it casts the transform to a
  // RectTransform to place the text.
  go->ReplaceTransform(std::make_unique<engine::ui::RectTransform>());
  auto* text = go->AddComponent<engine::ui::Text>();
  // The swap chooses by the name of the font the text already has, so this must come before the
  // activation.
  text->SetFont(NamedFont(font));
  // On an active object Awake would run inside AddComponent, before the key is assigned, and would
  // look up an empty key.
  go->AddComponent<LocalizeSetupText>()->key = key;
  go->SetActive(true);
  return text;
}

TEST(Localize_Setup, TextGetsTheTableTextAndTheFontSwap) {
  struct Case {
    const char* language;
    const char* text;
    const char* font;
  };
  // Three combinations: own pack with a swap, own pack without one, and the English pack as a
  // fallback without one.
  const Case cases[] = {{"French", "Veux-tu quitter le jeu ?", "NotoSans-Bold"},
                        {"Korean", "게임을 종료할까요?", "tavoliBold"},
                        {"ChineseTraditional", "Do you want to quit the game?", "tavoliBold"}};
  for (const Case& c : cases) {
    // A new harness per language, since a manager would keep the table it read first.
    auto h = MakeHarness(QV_ASSETS_DIR, {"debug=true", std::string("device.language=") + c.language});
    OpenPackAndTable();
    engine::ui::Text* text = LocalizedText("Label", "exit_app", "tavoliBold");
    EXPECT_EQ(text->text(), c.text) << c.language;
    EXPECT_EQ(text->font()->name(), c.font) << c.language;
    EXPECT_EQ(LocalizedText("Missing", "no_such_key", "tavoliBold")->text(), "") << c.language;
  }
}

TEST(Localize_Setup, SpriteGoesToTheRendererAndTheImage) {
  FixtureAssets assets{{"english", "<a>1</a>"}};
  auto h = MakeHarness(assets.dir(), {"debug=true"});
  OpenPackAndTable();
  struct Case {
    const char* imgName;
    bool found;
  };
  for (const Case& c : {Case{"flag", true}, Case{"nope", false}}) {
    engine::GameObject* go = engine::GameObject::Create("Flag");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* image = go->AddComponent<engine::ui::Image>();
    // The image starts out with a picture, so the "nope" row shows that a missing picture clears
    // the old one instead of leaving it in place.
    image->SetSprite(Manager().GetSpriteByName("flag"));
    go->AddComponent<LocalizeSetupSprite>()->imgName = c.imgName;
    go->SetActive(true);
    EXPECT_EQ(renderer->sprite() != nullptr, c.found) << c.imgName;
    EXPECT_EQ(image->sprite() != nullptr, c.found) << c.imgName;
    if (c.found) {
      EXPECT_EQ(renderer->sprite()->rect().width, 4);
    }
  }
  // An object with neither keeps quiet.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->SetActive(false);
  bare->AddComponent<LocalizeSetupSprite>()->imgName = "flag";
  bare->SetActive(true);
  EXPECT_FALSE(h->log().ContainsAt(engine::LogLevel::Error, ""));
}

// One text in five languages, each created under its own device language, as
// LocalizeSetupText gives it. QV_LOCALIZE_SCREENSHOT=<file.png> writes the frame.
TEST(Localize_Setup, OneTextInFiveLanguages) {
  auto h = MakeHarness(QV_ASSETS_DIR, {"debug=true"});
  engine::CurrentRenderService()->SetScreenSize(640, 400);
  engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
  canvasGo->ReplaceTransform(std::make_unique<engine::ui::RectTransform>());
  canvasGo->AddComponent<engine::ui::Canvas>();

  const char* languages[] = {"English", "Korean", "Japanese", "Chinese", "Arabic"};
  std::vector<engine::ui::Text*> texts;
  for (int i = 0; i < 5; ++i) {
    h->engine().settings().Set("device.language", languages[i]);
    engine::DestroyImmediate(Manager().gameObject());  // a fresh start of the app per language
    // With the manager of the language before, the English table would serve all five texts.
    OpenPackAndTable();
    engine::ui::Text* text = LocalizedText(languages[i], "app_score", "tavoliBold");
    auto* rt = static_cast<engine::ui::RectTransform*>(text->transform());
    rt->SetParent(canvasGo->transform(), false);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta({620, 76});
    // Offsets from the centre are 160, 80, 0, -80 and -160: five rows 80 apart fill the height of
    // 400, and a row's height of 76 keeps neighbours from overlapping.
    rt->SetAnchoredPosition({0, 160.0f - 80.0f * i});
    text->SetFontSize(24);
    text->SetAlignment(engine::text::TextAnchor::MiddleCenter);
    texts.push_back(text);
  }
  EXPECT_EQ(texts[0]->font()->name(), "tavoliBold");  // English and Korean keep their font
  EXPECT_EQ(texts[1]->font()->name(), "tavoliBold");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(texts[i]->font()->name(), "NotoSans-Bold") << languages[i];
  for (engine::ui::Text* t : texts) EXPECT_NE(t->text().find('\n'), std::string::npos);

  h->Step(2);
  const engine::Image& frame = engine::CurrentRenderService()->frame();
  // Every band of the frame has ink in it: each language drew its glyphs.
  for (int i = 0; i < 5; ++i) {
    // Ink is a pixel whose red is above 128. This relies on light text over a darker ground; a
    // bright background would count as ink and let the test pass without glyphs.
    int ink = 0;
    // Half the height plus the offset given above: 360 for the first row, 40 for the last. With 30
    // to either side the scan covers 10 to 389 and stays inside the 400 lines.
    const int top = 200 + 160 - 80 * i;
    for (int y = top - 30; y < top + 30; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (engine::PixelR(frame.At(x, y)) > 128) ++ink;
    EXPECT_GT(ink, 200) << languages[i];
  }
  // Without the variable nothing is written and the test ends here.
  if (const char* path = std::getenv("QV_LOCALIZE_SCREENSHOT")) {
    EXPECT_TRUE(engine::SaveScreenshot(frame, path));
  }
}

}  // namespace
}  // namespace Pavix::Module::Localize
