// The spa's hair-care stage played on "10.QV_Spa" (second visit): stepped
// clock, scripted drags of each tool, from the crown to the ending.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "game/salon/spa/spa_bubble.h"
#include "game/salon/spa/spa_scene_stage_hair_care.h"
#include "game/salon/spa/spa_test_support.h"

namespace Game::Quilvara::Scripts::Spa::Test {
namespace {

struct HairCare : SpaVisit {
  HairCare() : SpaVisit(1) {}
  SpaScene_Stage_HairCare* Stage() { return Scene()->stages[1]->GetComponent<SpaScene_Stage_HairCare>(); }
  std::string PrincessAnimation() {
    auto* state = Stage()->character->AnimationState();
    auto entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
  }
  // Plays the crown step (and waits for the comb), for the later steps.
  void ThrowCrown() {
    SpaScene_Stage_HairCare* stage = Stage();
    ASSERT_TRUE(WaitArmed(stage->_wreath.Get()));
    const engine::Vector3 on = stage->_wreath->transform()->position();
    Stroke(on, {on + engine::Vector3{-1.5f, -0.5f, 0.0f}, stage->_trash->transform()->position()});
    ASSERT_TRUE(WaitStep(2, 5.0f));
  }
  // Jumps to `step` once the crown step stands (its timers are spent).
  void JumpTo(int step) {
    ASSERT_TRUE(WaitArmed(Stage()->_wreath.Get()));
    Stage()->StartStep(step);
  }
  int ShownBubbles() {
    int n = 0;
    for (const auto& c : Stage()->_bubbles)
      if (auto* b = c ? c->GetComponent<SpaBubble>() : nullptr) n += b->_srr && b->_srr->enabled();
    return n;
  }
  engine::Vector3 BubbleAt(size_t i) { return Stage()->_bubbles[i]->transform()->position(); }
  bool WaitStep(int step, float seconds = 15.0f) {
    return h.StepUntil([&] { return Stage()->_curretnStep == step; }, seconds);
  }
  // Until `tool` takes touch.
  bool WaitArmed(SpaScene_Stage_HairCare::TouchDragObject* tool, float seconds = 10.0f) {
    return h.StepUntil([&] { return tool && tool->enabled() && tool->gameObject()->activeInHierarchy(); }, seconds);
  }
  // Presses at `from`, moves through `path` over `seconds` each leg, releases at the end.
  void Stroke(engine::Vector3 from, std::initializer_list<engine::Vector3> path, float seconds = 0.3f,
              bool release = true) {
    engine::Vector2 at = Screen(from);
    h.Press(at);
    h.Step();
    for (const engine::Vector3& p : path) {
      const engine::Vector2 to = Screen(p);
      h.Drag(at, to, seconds, false);
      at = to;
    }
    if (release) {
      h.Release(at);
      h.Step();
    }
  }
};

// The stage starts on its own princess with the crown shown; a second later
// the bin slides in with the narration and the crown takes touch.
TEST(Spa_HairCare, StartShowsTheCrownThenBringsTheBin) {
  HairCare t;
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(stage);
  EXPECT_TRUE(t.Playing("bgm_spa"));
  EXPECT_EQ(stage->_curretnStep, 0);
  EXPECT_EQ(stage->character->Skeleton()->skin()->name(), "white");
  EXPECT_EQ(stage->_bubbles.size(), 10u);
  ASSERT_TRUE(t.WaitStep(1, 2.0f));
  EXPECT_TRUE(t.Playing("narr_princess_41"));
  EXPECT_TRUE(t.Logged("session_start_Spa_Hair_Corolla"));
  ASSERT_TRUE(t.WaitArmed(stage->_wreath.Get()));
  EXPECT_NEAR(stage->_trash->transform()->localPosition().y, -3.3f, 1e-3f);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The crown stays on the hair until pulled more than a unit; once loose it can
// be dropped anywhere and picked up again; on the bin it is thrown away, the
// bin leaves and the comb step marks the princess changed.
TEST(Spa_HairCare, TheCrownGoesIntoTheBin) {
  HairCare t;
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_wreath.Get()));
  engine::GameObject* crown = stage->_wreath->gameObject();
  const engine::Vector3 on = crown->transform()->position();
  t.Stroke(on, {on + engine::Vector3{0.6f, -0.4f, 0.0f}});
  EXPECT_FALSE(stage->_isGrap);
  EXPECT_EQ(crown->transform()->parent(), stage->attachHair->transform());
  EXPECT_NEAR(crown->transform()->position().x, on.x, 1e-3f);
  EXPECT_FALSE(GameData::Instance()->isCharacterChange);

  const engine::Vector3 loose = on + engine::Vector3{-2.5f, -1.5f, 0.0f};
  t.Stroke(on, {on + engine::Vector3{-1.5f, -0.5f, 0.0f}, loose});
  EXPECT_TRUE(stage->_isGrap);
  EXPECT_EQ(crown->transform()->parent(), stage->transform());
  EXPECT_NEAR(crown->transform()->localScale().x, 0.5f, 1e-3f);  // its origin scale once let go
  EXPECT_TRUE(crown->transform()->Find("Back")->gameObject()->activeSelf());
  EXPECT_EQ(t.PrincessAnimation().substr(0, 22), "02_haircare/embarrass");
  t.h.Advance(0.5f);
  EXPECT_EQ(stage->_curretnStep, 1);

  const engine::Vector3 bin = stage->_trash->transform()->position();
  t.Stroke(crown->transform()->position(), {bin});
  EXPECT_FALSE(stage->_wreath->enabled());
  ASSERT_TRUE(t.WaitStep(2, 5.0f));
  EXPECT_EQ(crown->transform()->parent(), stage->_trash->transform());
  EXPECT_FALSE(stage->_trash->activeSelf());
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_TRUE(t.Playing("narr_princess_42"));
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// Back during the comb step (the princess is marked changed) gives the shared
// princess her race's default hair on the way to the lobby.
TEST(Spa_HairCare, BackAfterTheCombStartsResetsTheHair) {
  HairCare t;
  Character* princess = t.Parked();
  ASSERT_TRUE(princess);
  princess->SetHair(6);
  t.ThrowCrown();
  t.Scene()->OnBackButton();
  EXPECT_TRUE(t.LogLine("hair"));
  EXPECT_EQ(princess->GetHairIdx(), 0);
  EXPECT_TRUE(t.Logged("contents_click_Spa_Back"));
  ASSERT_TRUE(t.InLobby());
}

// A comb stroke starts when the comb touches the hair and none runs; moving on
// during the squash and the second after it starts no other; the third stroke
// sends the comb out and starts the shampoo with the bubbles still hidden.
TEST(Spa_HairCare, ThreeCombStrokesEndTheCombing) {
  HairCare t;
  t.ThrowCrown();
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_brush.Get()));
  const engine::Vector3 comb = stage->_brush->transform()->position();
  const engine::Vector3 hair = stage->_hairCollider->transform()->position();
  t.Stroke(comb,
           {hair + engine::Vector3{0.8f, 0.0f, 0.0f}, hair + engine::Vector3{-0.8f, 0.0f, 0.0f},
            hair + engine::Vector3{0.8f, 0.3f, 0.0f}},
           0.3f, false);
  EXPECT_EQ(stage->_brushCnt, 1);
  EXPECT_TRUE(stage->_isBrushing);
  EXPECT_NEAR(stage->_brush->transform()->localEulerAngles().z, 30.0f, 0.5f);
  t.h.Advance(1.4f);
  EXPECT_FALSE(stage->_isBrushing);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/combing_01");
  for (int stroke = 2; stroke <= 3; ++stroke) {
    t.h.Drag(Screen(hair + engine::Vector3{0.8f, 0.3f, 0.0f}), Screen(hair + engine::Vector3{-0.8f, -0.2f, 0.0f}), 0.3f,
             false);
    t.h.Drag(Screen(hair + engine::Vector3{-0.8f, -0.2f, 0.0f}), Screen(hair + engine::Vector3{0.8f, 0.3f, 0.0f}), 0.3f,
             false);
    EXPECT_EQ(stage->_brushCnt, stroke);
    t.h.Advance(1.4f);
  }
  t.h.Release(Screen(hair + engine::Vector3{0.8f, 0.3f, 0.0f}));
  EXPECT_FALSE(stage->_brush->enabled());
  ASSERT_TRUE(t.WaitStep(3, 5.0f));
  EXPECT_EQ(stage->_brushCnt, 3);
  EXPECT_FALSE(stage->_brush->gameObject()->activeSelf());
  EXPECT_EQ(t.ShownBubbles(), 0);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The shampoo ball shows each bubble it touches once; when all show it goes out
// and the rinse starts. The spray's hits fade and drop the bubbles: each popped
// one raises the water drops to 1 - left / total; a release with bubbles left
// brings the head back; the last one sends the head out and starts the
// treatment.
TEST(Spa_HairCare, TheBallSoapsAndTheShowerRinses) {
  HairCare t;
  t.JumpTo(3);
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_showerBall.Get(), 10.0f));
  const size_t total = stage->_bubbles.size();
  engine::Vector3 at = stage->_showerBall->transform()->position();
  t.h.Press(Screen(at));
  t.h.Step();
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/closeeyes");
  t.h.Drag(Screen(at), Screen(t.BubbleAt(0)), 0.4f, false);
  at = t.BubbleAt(0);
  EXPECT_GE(t.ShownBubbles(), 1);
  const int afterFirst = stage->_bubbleCnt;
  t.h.Drag(Screen(at), Screen(at + engine::Vector3{0.05f, 0.05f, 0.0f}), 0.2f, false);
  EXPECT_EQ(stage->_bubbleCnt, afterFirst);  // shown bubbles do not count twice
  for (size_t i = 1; i < total && stage->_curretnStep == 3; ++i) {
    t.h.Drag(Screen(at), Screen(t.BubbleAt(i)), 0.2f, false);
    at = t.BubbleAt(i);
  }
  EXPECT_EQ(t.ShownBubbles(), static_cast<int>(total));
  EXPECT_EQ(stage->_bubbleCnt, static_cast<int>(total));
  t.h.Release(Screen(at));
  ASSERT_TRUE(t.WaitStep(4, 5.0f));
  ASSERT_TRUE(t.WaitArmed(stage->_showerHead.Get()));
  EXPECT_EQ(stage->_groupTouchGuide->type, 1);

  // Spray over the left bubbles a while, then let go: the head comes home.
  engine::Vector3 head = stage->_showerHead->transform()->position();
  const engine::Vector3 home = head;
  const engine::Vector3 above = t.BubbleAt(5) + engine::Vector3{0.0f, 1.6f, 0.0f};
  t.h.Press(Screen(head));
  t.h.Step();
  EXPECT_TRUE(stage->_showerParticle->activeSelf());
  t.h.Drag(Screen(head), Screen(above), 0.3f, false);
  ASSERT_TRUE(t.h.StepUntil([&] { return stage->_bubbleCnt < static_cast<int>(total); }, 4.0f));
  t.h.Release(Screen(above));
  t.h.Step();
  EXPECT_FALSE(stage->_showerParticle->activeSelf());
  const int left = stage->_bubbleCnt;
  ASSERT_GT(left, 0);
  const auto* slot = stage->character->Skeleton()->FindSlot("haircare_water_drop_front_0");
  ASSERT_TRUE(slot);
  EXPECT_NEAR(slot->color.a, 1.0f - static_cast<float>(left) / static_cast<float>(total), 1e-4f);
  t.h.Advance(1.6f);
  EXPECT_NEAR(stage->_showerHead->transform()->position().x, home.x, 1e-3f);
  EXPECT_NEAR(stage->_showerHead->transform()->position().y, home.y, 1e-3f);

  // Sweep the spray over the hair until every bubble has popped.
  head = stage->_showerHead->transform()->position();
  t.h.Press(Screen(head));
  t.h.Step();
  engine::Vector3 from = head;
  for (int sweep = 0; sweep < 12 && stage->_bubbleCnt > 0; ++sweep) {
    for (size_t i = 0; i < total && stage->_bubbleCnt > 0; ++i) {
      const engine::Vector3 to = t.BubbleAt(i) + engine::Vector3{0.0f, 1.6f, 0.0f};
      t.h.Drag(Screen(from), Screen(to), 0.25f, false);
      from = to;
    }
  }
  EXPECT_LE(stage->_bubbleCnt, 0);
  EXPECT_NEAR(slot->color.a, 1.0f, 1e-4f);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/wet");
  ASSERT_TRUE(t.WaitStep(5, 5.0f));
  EXPECT_FALSE(stage->_showerHead->gameObject()->activeSelf());
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The treatment: the close-up opens, a tap on the jar brings the cream, the
// cream spread over the close-up completes the layer, the towel wraps the hair,
// the popup closes and the steamer step starts.
TEST(Spa_HairCare, TheCreamIsSpreadAndTheTowelWraps) {
  HairCare t;
  t.JumpTo(5);
  SpaScene_Stage_HairCare* stage = t.Stage();
  EXPECT_TRUE(t.Playing("narr_princess_43"));
  ASSERT_TRUE(t.WaitArmed(stage->_creamCase.Get()));
  EXPECT_EQ(stage->_popup->gameObject()
                ->transform()
                ->Find("PopupBack/Hair")
                ->gameObject()
                ->GetComponent<engine::SpriteRenderer>()
                ->sprite()
                ->name()
                .rfind("haircare_popup_hair_back_white", 0),
            0u);
  t.h.Tap(Screen(stage->_creamCase->transform()->position()));
  EXPECT_FALSE(stage->_creamCase->enabled());
  ASSERT_TRUE(t.WaitArmed(stage->_creamMass.Get()));
  EXPECT_NEAR(stage->_creamCase->transform()->localPosition().x, 10.0f, 1e-3f);
  EXPECT_GT(stage->_treatmentGuide->color().a, 0.3f);  // fading in

  // Rows over the close-up's hair until the layer completes.
  const engine::Vector3 centre = stage->_treatmentScratch->transform()->position();
  engine::Vector3 at = stage->_creamMass->transform()->position();
  t.h.Press(Screen(at));
  t.h.Step();
  EXPECT_TRUE(stage->_isGrap);
  for (int pass = 0; pass < 3 && stage->_curretnStep == 5 && stage->_isGrap; ++pass) {
    for (float y = -0.7f; y <= 0.75f && stage->_isGrap; y += 0.3f) {
      for (float x : {-1.5f, 1.5f}) {
        const engine::Vector3 to = centre + engine::Vector3{x, y, 0.0f};
        t.h.Drag(Screen(at), Screen(to), 0.25f, false);
        at = to;
      }
    }
  }
  EXPECT_FALSE(stage->_isGrap);
  EXPECT_FALSE(stage->_creamMass->enabled());
  t.h.Release(Screen(at));
  ASSERT_TRUE(t.h.StepUntil(
      [&] { return stage->_popup->transform()->Find("PopupBack/TowelSprite")->gameObject()->activeSelf(); }, 6.0f));
  EXPECT_FALSE(stage->_popup->transform()->Find("PopupBack/Hair")->gameObject()->activeSelf());
  ASSERT_TRUE(t.WaitStep(6, 5.0f));
  EXPECT_FALSE(stage->_popup->gameObject()->activeSelf());
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/idle_03");
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The steamer dropped beside its outline comes home and shakes; dropped on it,
// it sits on the hair, steams, flies off and the magic starts the drying.
TEST(Spa_HairCare, TheSteamerLandsOnItsOutline) {
  HairCare t;
  t.JumpTo(6);
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_steamer.Get()));
  EXPECT_TRUE(stage->_steamerGuide->gameObject()->activeSelf());
  const engine::Vector3 home = stage->_steamer->transform()->position();
  t.Stroke(home, {engine::Vector3{-4.0f, -2.0f, 0.0f}});
  t.h.Advance(1.6f);
  EXPECT_NEAR(stage->_steamer->transform()->position().x, home.x, 1e-3f);
  EXPECT_TRUE(stage->_steamer->enabled());

  t.Stroke(home, {stage->_steamerGuide->transform()->position()});
  EXPECT_FALSE(stage->_steamer->enabled());
  ASSERT_TRUE(
      t.h.StepUntil([&] { return stage->_steamer->transform()->parent() == stage->attachHair->transform(); }, 3.0f));
  ASSERT_TRUE(t.WaitStep(7, 8.0f));
  EXPECT_FALSE(stage->_steamer->gameObject()->activeSelf());
  EXPECT_FALSE(stage->_steamerGuide->gameObject()->activeSelf());
  EXPECT_NEAR(stage->_steamer->transform()->position().y, 8.0f, 1e-3f);
  t.h.Advance(0.3f);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/wet");
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// Drying time adds up over drags and keeps running while the dryer is held
// still over the hair; the side of the dryer picks the wind and where the water
// flies; past 4 s the drops are gone and the essence step starts.
TEST(Spa_HairCare, DryingAddsUpToFourSeconds) {
  HairCare t;
  t.JumpTo(7);
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_dryer.Get()));
  EXPECT_NEAR(stage->_hairCollider->transform()->localScale().x, 1.5f, 1e-4f);
  const engine::Vector3 hair = stage->_hairCollider->transform()->position();
  const engine::Vector3 left = hair + engine::Vector3{-1.0f, 0.0f, 0.0f},
                        right = hair + engine::Vector3{1.0f, 0.0f, 0.0f};
  engine::Vector3 at = stage->_dryer->transform()->position();
  t.h.Press(Screen(at));
  t.h.Step();
  EXPECT_TRUE(t.Playing("spa_6_dryer"));
  t.h.Drag(Screen(at), Screen(right), 0.3f, false);
  EXPECT_TRUE(stage->_isDry);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/wind_left");
  EXPECT_NEAR(stage->_waterParticle->transform()->position().x, -4.7f, 1e-3f);
  t.h.Drag(Screen(right), Screen(left), 0.4f, false);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/wind_right");
  EXPECT_NEAR(stage->_waterParticle->transform()->position().x, 4.7f, 1e-3f);
  EXPECT_NEAR(stage->_dryerSpine->transform()->localScale().x, -1.0f, 1e-4f);
  t.h.Advance(1.8f);  // held still over the hair: still drying
  t.h.Release(Screen(left));
  t.h.Step();
  const float firstDrag = stage->_dryerTime;
  EXPECT_GT(firstDrag, 2.2f);
  EXPECT_LT(firstDrag, 3.0f);
  EXPECT_FALSE(stage->_isDry);
  EXPECT_FALSE(t.Playing("spa_6_dryer"));
  t.h.Advance(1.0f);
  EXPECT_FLOAT_EQ(stage->_dryerTime, firstDrag);

  at = stage->_dryer->transform()->position();
  t.h.Press(Screen(at));
  t.h.Step();
  t.h.Drag(Screen(at), Screen(right), 0.2f, false);
  ASSERT_TRUE(t.h.StepUntil([&] { return !stage->_dryer->enabled(); }, 3.0f));
  EXPECT_FLOAT_EQ(stage->_dryerTime, 4.0f);
  const auto* drop = stage->character->Skeleton()->FindSlot("haircare_water_drop_back_drying_3");
  ASSERT_TRUE(drop);
  EXPECT_NEAR(drop->color.a, 0.0f, 1e-4f);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/idle_02");
  t.h.Advance(2.0f);  // still held: the dryer leaves all the same
  EXPECT_FALSE(stage->_dryer->gameObject()->activeSelf()) << stage->_dryer->transform()->position().x;
  t.h.Release(Screen(right));
  ASSERT_TRUE(t.WaitStep(8, 5.0f));
  EXPECT_NEAR(stage->_hairCollider->transform()->localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The essence counts only frames in which it moves over the hair; past 3 s it
// goes out and the ending gives 5 hearts, shows the thank-you popup and, once
// it has closed, leaves for the lobby with the hair reset.
TEST(Spa_HairCare, TheEssenceEndsTheStageWithFiveHearts) {
  HairCare t;
  GameData::Instance()->SetHeart(10);
  t.JumpTo(8);
  GameData::Instance()->isCharacterChange = true;  // as the comb step (skipped here) leaves it
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_essence.Get()));
  const engine::Vector3 hair = stage->_hairCollider->transform()->position();
  engine::Vector3 at = stage->_essence->transform()->position();
  t.h.Press(Screen(at));
  t.h.Step();
  t.h.Drag(Screen(at), Screen(hair), 0.3f, false);
  at = hair;
  const float moving = stage->_essenceTime;
  EXPECT_GT(moving, 0.0f);
  t.h.Advance(1.0f);
  EXPECT_FLOAT_EQ(stage->_essenceTime, moving);  // held still: no time
  EXPECT_EQ(t.PrincessAnimation().rfind("02_haircare/", 0), 0u);
  for (int i = 0; i < 20 && stage->_curretnStep == 8 && stage->_essence->enabled(); ++i) {
    const engine::Vector3 to = hair + engine::Vector3{i % 2 ? 0.6f : -0.6f, 0.2f, 0.0f};
    t.h.Drag(Screen(at), Screen(to), 0.3f, false);
    at = to;
  }
  EXPECT_GT(stage->_essenceTime, 3.0f);
  EXPECT_FALSE(stage->_essence->enabled());
  t.h.Release(Screen(at));
  ASSERT_TRUE(t.WaitStep(9, 5.0f));
  EXPECT_TRUE(t.Logged("session_start_Spa_Hair_Ending"));
  ASSERT_TRUE(t.h.StepUntil([&] { return stage->tuffalooPopup->gameObject()->activeSelf(); }, 20.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), 15);
  EXPECT_NEAR(stage->character->transform()->position().y, -3.41f, 1e-3f);
  EXPECT_NEAR(stage->character->transform()->localScale().x, 0.6f, 1e-4f);
  ASSERT_TRUE(t.InLobby(30.0f));
  EXPECT_TRUE(t.LogLine("hair"));
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Spa::Test
