// The mask demo drawn: the tagged card cut to the heart's alpha, the untagged
// star whole, the UI panel cut through its material modifier, and the cut
// following the mask when it is dragged. QV_UPDATE_GOLDEN=1 rewrites the images
// (look at them first).
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/test_support/render_test_util.h"
#include "game/frame/frame_test_support.h"

using namespace engine;

namespace Alpha_Mask::Scripts {
namespace {

using Tavoli::Quilvara::Scripts::Common::Test::FrameHarnessConfig;

class Masking_Golden : public ::testing::Test {
 protected:
  Masking_Golden() {
    HarnessConfig c = FrameHarnessConfig();
    c.screenWidth = 640;
    c.screenHeight = 360;
    h = std::make_unique<Harness>(c);
    EXPECT_TRUE(h->LoadScene("Demo_Masking"));
    h->Step(2);
  }
  // The straight colour drawn at a world point.
  Color32 At(float x, float y) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint({x, y, 0});
    return engine::testing::PixelAt(CurrentRenderService()->frame(), static_cast<int>(s.x), static_cast<int>(s.y));
  }
  std::unique_ptr<Harness> h;
};

const Color32 kBackground{0x2b, 0x24, 0x40, 255};
const Color32 kCard{0xff, 0x88, 0xaa, 255};
const Color32 kStar{0xff, 0xd8, 0x4a, 255};
const Color32 kPanel{0x8f, 0xd6, 0xa0, 255};

TEST_F(Masking_Golden, TheHeartCutsTheTaggedSpritesOnly) {
  EXPECT_EQ(At(-3.3f, 0.5f), kCard);        // the heart's left lobe
  EXPECT_EQ(At(-4.1f, -1.3f), kBackground);  // the card's corner, outside the heart
  EXPECT_EQ(At(-2.5f, -1.45f), kBackground); // below the heart's tip
  EXPECT_EQ(At(-1.2f, 1.6f), kStar);         // the untagged star, beyond the mask
  EXPECT_EQ(At(-1.0f, -1.0f), kBackground);  // the inactive sprite stays hidden
  EXPECT_EQ(At(2.2f, 0.5f), kPanel);         // the UI panel inside its heart
  EXPECT_EQ(At(1.3f, -1.3f), kBackground);   // and cut outside it
  EXPECT_TRUE(engine::testing::MatchesGolden(CurrentRenderService()->frame(), "masking_demo"));
}

TEST_F(Masking_Golden, TheCutFollowsTheDraggedMask) {
  h->Drag({195, 180}, {255, 180}, 0.5f);
  h->Step(2);
  EXPECT_EQ(At(-4.1f, 0.5f), kBackground);  // left of the moved heart
  EXPECT_EQ(At(-1.1f, 0.3f), kCard);         // the card's right edge, now inside
  EXPECT_TRUE(engine::testing::MatchesGolden(CurrentRenderService()->frame(), "masking_demo_dragged"));
}

}  // namespace
}  // namespace Alpha_Mask::Scripts
