#include "game/frame/sticker_bar/sticker_stage_demo.h"

#include <gtest/gtest.h>

#include "engine/storage/player_prefs.h"
#include "game/frame/sticker_bar/sticker_panel_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

// The road of one sticker in the demo scene: the panel slides in, a tap on an
// unbought sticker buys it (hearts and the key "qv_HairShape_0_3_buyitem"
// stored, the bar showing it bought), a bought sticker dragged out is picked
// and dropped on the doll, which shows it, and pops back into the bar.
TEST(Frame_StickerStageDemo, BuyAndPick) {
  Harness h(PanelConfig());
  ASSERT_TRUE(h.LoadScene("Demo_StickerStage"));
  RunTo(h, 3.0f);
  auto* stage = GameObject::Find("Stage")->GetComponent<StickerStageDemo>();
  StickerBarParent* panel = stage->stickerBar.Get();
  ASSERT_TRUE(panel);
  Hair_Shape_Sticker* unbought = nullptr;
  Hair_Shape_Sticker* free = nullptr;
  for (auto& set : panel->stickerBar[0]->sets)
    for (auto& s : set->stickers) {
      if (s->index == 3) unbought = static_cast<Hair_Shape_Sticker*>(s.Get());
      if (s->index == 1) free = static_cast<Hair_Shape_Sticker*>(s.Get());
    }
  ASSERT_TRUE(unbought && free);
  EXPECT_EQ(stage->heartText->text(), "10");
  ASSERT_FALSE(unbought->isBuy);
  EXPECT_EQ(unbought->gameStage.Get(), stage);

  const Vector2 at = Screen(unbought->transform()->position());
  h.Press(at);
  h.Step();
  h.Release(at);
  h.Step();
  EXPECT_TRUE(PlayerPrefs::HasKey("qv_HairShape_0_3_buyitem"));
  EXPECT_EQ(GameData::Instance()->Heart(), 8);
  RunTo(h, Time::time() + 1.0f);
  EXPECT_TRUE(unbought->isBuy);
  EXPECT_FALSE(unbought->product->activeSelf());
  EXPECT_EQ(stage->heartText->text(), "8");

  const Vector3 from = free->transform()->position();
  h.Press(Screen(from));
  h.Step();
  for (int i = 1; i <= 20; ++i) {
    h.MoveTo(Screen(from + (Vector3{-1.6f, 0, 0} - from) * (i / 20.0f)));
    h.Step();
  }
  EXPECT_FALSE(free->gameObject()->activeSelf()) << "picked";
  h.Release(Screen({-1.6f, 0, 0}));
  h.Step();
  EXPECT_EQ(stage->targetSlot->sprite(), free->transform()->Find("Sprite")->gameObject()->GetComponent<SpriteRenderer>()->sprite());
  RunTo(h, Time::time() + 1.0f);
  EXPECT_TRUE(free->gameObject()->activeSelf());
  EXPECT_FALSE(stage->_picked);
  EXPECT_TRUE(InputOf(free)->enabled()) << "the bar's input back";
  for (const LogRecord& r : h.log().Records()) EXPECT_LT(r.level, LogLevel::Warning) << r.text;
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
