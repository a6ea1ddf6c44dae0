// The manicure stage on the shipped scene: the focus moved with the arrows,
// polish strokes, nail stickers and parts dropped on the focused nail, and the
// zoom out with the hearts.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/salon/nail/nail_test_support.h"

namespace Game::Quilvara::Scripts::Nail {
namespace {

using namespace test_support;

struct ManicureStage : NailSalon {
  ManicureStage() { ToManicure(); }
  NailScene_Stage_1* Stage() { return NailSalon::Manicure(); }
  engine::Transform* HandT() { return Stage()->hand->transform(); }
  void TapArrow(const char* name) {
    h.Tap(Screen(At(std::string("Stage_1/Arrow/") + name)));
    h.Advance(0.8f);
  }
  bool Shown(const char* path) {
    engine::GameObject* go = Obj(path);
    return go && go->activeSelf();
  }
  void ExpectPose(int i) {
    const auto& pose = NailScene_Stage_1::kFocus[static_cast<size_t>(i)];
    EXPECT_NEAR(HandT()->localPosition().x, pose.position.x, 1e-3f) << i;
    EXPECT_NEAR(HandT()->localPosition().y, pose.position.y, 1e-3f) << i;
    float z = HandT()->localEulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    EXPECT_NEAR(z, pose.rotationZ, 1e-2f) << i;
  }
  // Picks polish `index` and strokes across the focused nail `finger` with the
  // brush tip (the finger holds the tool above its tip).
  void Paint(int index, int finger) {
    const engine::Vector2 from = Screen(At(Sticker(1, 0, index)));
    h.Press(from);
    h.Step();
    h.Drag(from, {from.x - 150.0f, from.y}, 0.2f, false);
    h.Advance(0.2f);
    engine::Transform* tool = Stage()->_selectItemMove_0->transform();
    const engine::Vector3 lift = tool->position() - tool->Find("BrushPosition")->position();
    const engine::Vector3 nail = At("Hand/Finger_" + std::to_string(finger) + "/Nail") + lift;
    engine::Vector2 at{from.x - 150.0f, from.y};
    for (const engine::Vector3& p : {nail + engine::Vector3{-0.4f, 0.5f, 0}, nail + engine::Vector3{0.4f, 0.0f, 0},
                                     nail + engine::Vector3{-0.4f, -0.5f, 0}}) {
      h.Drag(at, Screen(p), 0.4f, false);
      at = Screen(p);
    }
    h.Release(at);
    h.Advance(1.2f);
  }
};

// The hand zooms to finger 0 under the focus mark; the right arrow walks the
// focus to the thumb (the right arrow then hides) and the left one back.
TEST(Nail_Manicure, ArrowsMoveTheFocusBothWaysToTheEndsOfTheRow) {
  ManicureStage t;
  EXPECT_NEAR(t.HandT()->localScale().x, 0.8f, 1e-3f);
  t.ExpectPose(0);
  EXPECT_TRUE(t.Shown("Stage_1/Arrow/Focus"));
  EXPECT_NEAR(t.Obj("Stage_1/Arrow/Focus/Mask")->transform()->localScale().x, 9.0f, 1e-3f);
  EXPECT_FALSE(t.Shown("Stage_1/Arrow/Left"));
  EXPECT_TRUE(t.Shown("Stage_1/Arrow/Right"));
  for (int i = 1; i <= 4; ++i) {
    t.TapArrow("Right");
    EXPECT_EQ(t.Stage()->_focusFingerIdx, i);
    t.ExpectPose(i);
  }
  EXPECT_FALSE(t.Shown("Stage_1/Arrow/Right"));
  EXPECT_TRUE(t.Shown("Stage_1/Arrow/Left"));
  // The focused nail stands under the focus mark.
  const engine::Vector3 nail = t.At("Hand/Finger_4/Nail"), focus = t.At("Stage_1/Arrow/Focus");
  EXPECT_NEAR(nail.x, focus.x, 0.05f);
  EXPECT_NEAR(nail.y, focus.y, 0.05f);
  t.TapArrow("Left");
  EXPECT_EQ(t.Stage()->_focusFingerIdx, 3);
  t.ExpectPose(3);
  EXPECT_TRUE(t.Shown("Stage_1/Arrow/Right"));
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// A polish stroke paints the focused nail alone and counts once; a second
// colour changes every nail's template and keeps what is painted; a pick that
// paints nothing does not count.
TEST(Nail_Manicure, PolishPaintsTheFocusedNailAndCountsOnlyWhenItPainted) {
  ManicureStage t;
  t.Paint(1, 0);
  auto* focused = t.Stage()->_fingers[0]->GetScratch();
  EXPECT_GT(focused->drawCount, 0);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(t.Stage()->_fingers[static_cast<size_t>(i)]->GetScratch()->drawCount, 0) << i;
  EXPECT_EQ(t.Stage()->_checkPoint[0], 1);
  EXPECT_FALSE(t.Stage()->_isGrap);
  EXPECT_FLOAT_EQ(t.At("Stage_1/SelectItem_0").x, -12.0f);
  EXPECT_FALSE(t.Stage()->_polishParticle);
  const int painted = focused->drawCount;
  const auto& work = focused->sketchTexture2;
  const engine::Color before = work->GetPixel(work->width() / 2, work->height() / 2);
  EXPECT_GT(before.a, 0.0f);

  // Polish 2 taken down beside the hand: nothing painted, nothing counted.
  t.DragFrom(NailSalon::Sticker(1, 0, 2), {1.5f, -3.0f, 0.0f});
  EXPECT_EQ(t.Stage()->_checkPoint[0], 1);
  EXPECT_EQ(focused->drawCount, painted);
  for (const auto& f : t.Stage()->_fingers) EXPECT_EQ(f->GetScratch()->sketchTexture, f->scratchTextures[2]);
  const engine::Color after = work->GetPixel(work->width() / 2, work->height() / 2);
  EXPECT_EQ(after.r, before.r);
  EXPECT_EQ(after.g, before.g);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// A nail sticker and parts land on the focused nail; a miss jumps back to the
// bar and counts nothing. A part's scale follows its index and the finger.
TEST(Nail_Manicure, StickersAndPartsGoOnTheFocusedNailAMissJumpsBack) {
  ManicureStage t;
  t.TapCategory(1, 1);
  const engine::Vector3 nail = t.At("Hand/Finger_0/Nail");
  t.DragFrom(NailSalon::Sticker(1, 1, 2), nail);
  EXPECT_EQ(t.Sprite(t.Stage()->_fingers[0]->_nailSticker.Get()), "nail_nailsticker_free_2");
  EXPECT_EQ(t.Stage()->_checkPoint[1], 1);
  t.DragFrom(NailSalon::Sticker(1, 1, 1), {-5.0f, 2.5f, 0.0f});
  EXPECT_EQ(t.Stage()->_checkPoint[1], 1);
  EXPECT_EQ(t.Sprite(t.Stage()->_fingers[0]->_nailSticker.Get()), "nail_nailsticker_free_2");
  EXPECT_TRUE(t.Obj(NailSalon::Sticker(1, 1, 1))->activeSelf());

  t.TapCategory(1, 2);
  t.DragFrom(NailSalon::Sticker(1, 2, 2), nail + engine::Vector3{0.2f, 0.1f, 0.0f});
  engine::Transform* parts = t.Stage()->_fingers[0]->_partsRoot.Get();
  ASSERT_EQ(parts->childCount(), 1);
  EXPECT_NEAR(parts->GetChild(0)->lossyScale().x, 0.55f, 1e-3f);
  EXPECT_EQ(t.Sprite(parts->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()), "nail_parts_free_2");
  EXPECT_EQ(t.Stage()->_checkPoint[2], 1);
  // Beside the focused nail (on the next finger): back to the bar.
  t.DragFrom(NailSalon::Sticker(1, 2, 1), nail + engine::Vector3{2.5f, 0.0f, 0.0f});
  EXPECT_EQ(parts->childCount(), 1);
  EXPECT_EQ(t.Stage()->_checkPoint[2], 1);
  EXPECT_FLOAT_EQ(t.At("Stage_1/SelectItem_1").x, -12.0f);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

TEST(Nail_Manicure, PartScaleByIndexAndFinger) {
  struct Case {
    int part, finger;
    float scale;
  };
  for (const Case& c : {Case{0, 0, 0.5f}, {1, 2, 0.6f}, {3, 0, 0.55f}, {2, 4, 0.7f}, {5, 1, 0.75f}, {6, 0, 0.65f},
                        {8, 3, 0.8f}, {7, 0, 0.7f}, {7, 3, 0.9f}, {9, 1, 0.5f}, {-1, 0, 0.5f}})
    EXPECT_FLOAT_EQ(NailScene_Stage_1::PartScale(c.part, c.finger), c.scale) << c.part << " on " << c.finger;
}

// The check box hides the arrows and the bar, the hand zooms back out, and
// the stage grants the hearts of the rule before the accessories start.
TEST(Nail_Manicure, CheckBoxZoomsOutAndGrantsTheHearts) {
  ManicureStage t;
  GameData::Instance()->SetHeart(10);
  t.Stage()->_checkPoint = {2, 3, 2};
  t.TapCheckBox("Stage_1");
  ASSERT_TRUE(t.h.StepUntil([&] { return !t.Shown("Stage_1/Arrow"); }, 5.0f));
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Scene()->currentStage == 2; }, 15.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.Stage()->_fingers[static_cast<size_t>(i)]->guide->gameObject()->activeSelf());
  EXPECT_TRUE(t.Shown("Hand/Hand_Shadow"));
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Nail
