#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/player/harness.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "engine/ui/text.h"
#include "module/core/register.h"
#include "module/resolution/register.h"
#include "module/resolution/resolution_manager.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

bool IsBlack(const Image& f, int x, int y) { return (f.At(x, y) & 0x00FFFFFFu) == 0; }

std::string Label() {
  GameObject* label = GameObject::Find("Canvas/Label");
  return label ? label->GetComponent<ui::Text>()->text() : "(no label)";
}

// Writes the frame as PNG when QV_DEMO_SHOT_DIR names a folder (to look at it).
void MaybeSaveShot(const std::string& name) {
  const char* dir = std::getenv("QV_DEMO_SHOT_DIR");
  if (!dir) return;
  std::vector<uint8_t> png = EncodePng(CurrentRenderService()->frame(), PngChannels::RGB);
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

}  // namespace

// The demo scene at the two ends of the range the lead screenshots: a 1.2:1
// screen (bars above and below) and a 2.4:1 screen (bars left and right). A click
// and the back key each complete the button once.
TEST(Module_DemoButtonScene, ClickAndBackKeyCountAndBarsShow) {
  struct Row { int w; bool sideBars; const char* shot; };
  for (const Row& r : {Row{864, false, "demo_button_1.2.png"}, Row{1728, true, "demo_button_2.4.png"}}) {
    SCOPED_TRACE(std::to_string(r.w) + " x 720");
    HarnessConfig c;
    c.screenWidth = r.w;
    c.screenHeight = 720;
    c.registerTypes = [](Engine& e) {
      Core::RegisterCoreTypes(e);
      Resolution::RegisterResolutionTypes(e);
    };
    Harness h(c);
    ASSERT_TRUE(h.LoadScene("Demo_Button"));
    h.Step(2);
    // Every type, field and reference of the scene data resolves (the default
    // font is the text part's to find).
    for (const LogRecord& l : h.log().Records()) {
      bool fontLine = l.text.find("NotoSans") != std::string::npos;
      EXPECT_TRUE(fontLine || l.text.find("CORE:") == std::string::npos) << l.text;
    }
    EXPECT_EQ(Label(), "Completed: 0");
    const Image& f = CurrentRenderService()->frame();
    EXPECT_EQ(IsBlack(f, 3, 360), r.sideBars);
    EXPECT_EQ(IsBlack(f, r.w / 2, 3), !r.sideBars);
    EXPECT_FALSE(IsBlack(f, r.w / 2, 360));
    Vector2 g = Resolution::ResolutionManager::Instance()->GameRealSize();
    Vector3 marker = GameObject::Find("Marker TopLeft")->transform()->position();
    EXPECT_NEAR(marker.x, -g.x + 0.6f, 1e-4f);
    EXPECT_NEAR(marker.y, g.y - 0.6f, 1e-4f);
    MaybeSaveShot(r.shot);
    h.Tap({r.w / 2.0f, 360.0f});
    h.Advance(0.5f);
    EXPECT_EQ(Label(), "Completed: 1");
    h.Back();
    EXPECT_EQ(Label(), "Completed: 2");
  }
}

}  // namespace Pavix::Module::Test
