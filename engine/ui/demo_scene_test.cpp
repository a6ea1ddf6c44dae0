// The demo scene of mixed English, Korean, Japanese and Arabic text builds from
// its scene data with every type and font resolved, and draws the same frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/test_support/render_test_util.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_DemoScene : public testing_support::UiFixture {
 protected:
  Ui_DemoScene() { screenW = 1280; screenH = 720; }
};

TEST_F(Ui_DemoScene, MixedScriptsBuildAndDraw) {
  LogCapture logs;
  engine_->scenes().LoadScene("Demo_Text");
  Frame();
  Frame();
  for (const LogRecord& r : logs.Records()) EXPECT_NE(r.level, LogLevel::Error) << r.text;
  const auto texts = FindObjectsOfType<Text>();
  ASSERT_EQ(texts.size(), 7u);
  for (Text* t : texts) EXPECT_FALSE(t->layout().glyphs.empty()) << t->name();
  EXPECT_TRUE(engine::testing::MatchesGolden(CurrentRenderService()->frame(), "demo_text"));
}

}  // namespace
}  // namespace engine::ui
