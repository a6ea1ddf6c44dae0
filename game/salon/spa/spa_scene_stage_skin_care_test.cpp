// The spa's skin-care stage played in "10.QV_Spa": stepped clock, scripted
// drags of every tool, from the doodles to the thank-you popup and the lobby.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "game/salon/register_salon.h"
#include "game/salon/spa/spa_scene_stage_skin_care.h"
#include "game/salon/spa/spa_test_support.h"
#include "module/input/input_manager.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Spa {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Stage = SpaScene_Stage_SkinCare;
using Test::Screen;

// The first spa visit (skin care) with the lobby's princess parked.
struct SkinCare : Test::SpaVisit {
  using TouchDragObjectRef = Tavoli::Quilvara::Scripts::Common::TouchDragObject*;
  engine::Vector2 pointer{};

  SkinCare() : SpaVisit(0, GameData::ERaceType::asian) {}

  Stage* S() { return h.Find("Stage_0")->GetComponent<Stage>(); }
  int StepNow() { return S()->_curretnStep; }
  engine::Vector3 At(engine::Component* c) { return c->transform()->position(); }
  bool Armed(TouchDragObjectRef tool) { return tool && tool->enabled() && tool->gameObject()->activeInHierarchy(); }

  // Until step `step` runs and `tool` takes touch.
  void WaitFor(int step, TouchDragObjectRef (SkinCare::*tool)(), float seconds = 12.0f) {
    ASSERT_TRUE(h.StepUntil([&] { return StepNow() == step && Armed((this->*tool)()); }, seconds))
        << "step " << StepNow() << " instead of " << step;
    h.Step(2);
  }
  TouchDragObjectRef Pad() { return S()->_cleansinggPad.Get(); }
  TouchDragObjectRef Tube() { return S()->_ointmentTube.Get(); }
  TouchDragObjectRef Plate() { return S()->_flowerPlate.Get(); }
  TouchDragObjectRef Potion() { return S()->_magicPotion.Get(); }
  TouchDragObjectRef Spatula() { return S()->_spatula.Get(); }
  TouchDragObjectRef Pipette() { return S()->_pipette.Get(); }
  TouchDragObjectRef Roller() { return S()->_roller.Get(); }

  // Presses the tool at its centre and waits for its press turn.
  void Grab(TouchDragObjectRef tool) {
    pointer = Screen(At(tool));
    h.Press(pointer);
    h.Advance(0.4f);
  }
  // Moves the held pointer by `delta` world units over `frames` frames.
  void Move(engine::Vector3 delta, int frames = 12) {
    const engine::Vector2 from = pointer;
    const engine::Vector2 to{from.x + delta.x * 100.0f, from.y + delta.y * 100.0f};
    for (int i = 1; i <= frames; ++i) h.MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
    pointer = to;
  }
  // Moves the held pointer so that `part` lands on `target`.
  void Bring(engine::Component* part, engine::Vector3 target, int frames = 12) { Move(target - At(part), frames); }
  // Small moves back and forth for `frames` frames (a drag callback each frame).
  void Wiggle(int frames, float size = 0.04f) {
    for (int i = 0; i < frames; ++i) {
      pointer.x += (i % 2 == 0 ? size : -size) * 100.0f;
      h.MoveTo(pointer);
    }
  }
  void Let() {
    h.Release(pointer);
    h.Step();
  }
  void TapTool(TouchDragObjectRef tool) { h.Tap(Screen(At(tool))); }
  engine::SkeletonAnimation* Princess() { return S()->character.Get(); }
  std::string PrincessAnimation() {
    auto e = Princess()->AnimationState()->GetCurrent(0);
    return e ? e->AnimationName() : std::string();
  }
  float PackTime() { return S()->_packAfter->AnimationState()->GetCurrent(0)->TrackTime(); }
  bool Session(const std::string& name) { return Logged("session_start_" + name); }

  // --- Each step played as a child would ---
  void Cleanse() {
    WaitFor(1, &SkinCare::Pad);
    Grab(Pad());
    for (engine::Collider2D* doodle : [&] {
           std::vector<engine::Collider2D*> v;
           for (const auto& d : S()->_doodleColliders) v.push_back(d.Get());
           return v;
         }()) {
      Bring(Pad(), At(doodle));
      Wiggle(75);
    }
    h.Advance(1.1f);  // the last fade
    Wiggle(2);
    Let();
  }
  void Dab() {
    WaitFor(2, &SkinCare::Tube);
    Grab(Tube());
    for (const auto& spot : S()->ointmentColliders) Bring(S()->_tubeCollider.Get(), At(spot.Get()));
    Let();
  }
  void DropInBowl(TouchDragObjectRef tool) {
    Grab(tool);
    Bring(tool, At(S()->_bowlCollider.Get()));
    Let();
  }
  void Stir(float seconds) {
    Grab(Spatula());
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      const float a = static_cast<float>(i) * 0.2f;
      pointer = Screen(At(S()->_bowlCollider.Get()) + engine::Vector3{0.6f * std::cos(a), 0.3f * std::sin(a), 0.0f});
      h.MoveTo(pointer);
    }
  }
  void Spread() {
    WaitFor(7, &SkinCare::Spatula);
    Grab(Spatula());
    engine::Component* tip = S()->_spatulaPack.Get();
    Bring(tip, {-2.3f, 2.3f, 0.0f});
    for (float y = 2.3f; y > -2.9f && StepNow() == 7; y -= 0.3f) {
      Bring(tip, {2.3f, y, 0.0f}, 30);
      Bring(tip, {-2.3f, y - 0.15f, 0.0f}, 30);
    }
    Let();
  }
};

TEST(Spa_SkinCare, PlaysEveryStepInOrderToTheThankYou) {
  SkinCare t;
  Stage* s = t.S();
  EXPECT_EQ(t.PrincessAnimation(), "01_skincare/idle_01");
  EXPECT_EQ(t.Princess()->Skeleton()->skin()->name(), "asian");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(t.Princess()->Skeleton()->FindSlot("skincare_doodle_" + std::to_string(i))->attachmentName(),
              "skincare_doodle_" + std::to_string(i));

  // 1: the doodles wiped; the pad's dirt shows what came off.
  t.Cleanse();
  EXPECT_TRUE(t.Session("Spa_Face_Cleansing"));
  EXPECT_EQ(s->_doodleAlphaSum, 0.0f);
  EXPECT_FALSE(GameData::Instance()->isCharacterChange) << "cleansing leaves the shared princess alone";

  // 2: seven pimples, each dab once; the princess is marked changed.
  t.Dab();
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_EQ(s->_ointmentCnt, 7);
  for (const auto& spot : s->ointmentColliders) EXPECT_TRUE(spot->GetComponent<engine::SpriteRenderer>()->enabled());
  t.h.Advance(2.2f);
  EXPECT_NEAR(t.Princess()->Skeleton()->FindSlot("skincare_acne_0")->color.a, 0.0f, 1e-4f);

  // 3, 4: the flower and the potion into the bowl.
  t.WaitFor(3, &SkinCare::Plate);
  EXPECT_TRUE(s->popup->gameObject()->activeSelf());
  t.DropInBowl(t.Plate());
  t.WaitFor(4, &SkinCare::Potion);
  EXPECT_EQ(s->_bowlBack->transform()->Find("Flower") != nullptr, true) << "the flower stays in the bowl";
  t.DropInBowl(t.Potion());

  // 5: stirring fills the gauge over 5 s; a resting finger adds nothing.
  t.WaitFor(5, &SkinCare::Spatula);
  t.Stir(2.0f);
  const float stirred = s->_dragTime;
  EXPECT_GT(stirred, 1.5f);
  EXPECT_NEAR(s->_gaugeStick->size().x, 3.69f * stirred / 5.0f, 1e-3f);
  t.h.Advance(1.0f);
  EXPECT_EQ(s->_dragTime, stirred);
  t.Stir(3.5f);
  t.Let();
  EXPECT_GE(s->_dragTime, 5.0f);

  // 6, 7: scoop with a tap, then spread the pack on the face.
  t.WaitFor(6, &SkinCare::Spatula);
  EXPECT_FALSE(s->popup->gameObject()->activeSelf());
  EXPECT_EQ(Pavix::Module::Input::InputManager::Instance()->MovableBoundary(), nullptr);
  t.TapTool(t.Spatula());
  t.Spread();
  EXPECT_GE(s->_packScratch->EraseProgress(), 0.85f);

  // 8: the dried sheet peeled off to the left.
  ASSERT_TRUE(t.h.StepUntil([&] {
    auto* target = s->_packAfter->GetComponent<Pavix::Module::Input::UserInput>();
    return target && target->enabled();
  }, 8.0f));
  // To the right first: the track time goes below 0 while held, the release
  // puts it back to 0; the sheet itself never moves.
  const engine::Vector3 sheetAt = t.At(s->_packAfter.Get());
  t.pointer = Screen({0.5f, 0.0f, 0.0f});
  t.h.Press(t.pointer);
  t.h.Step();
  t.Move({1.5f, 0.0f, 0.0f}, 10);
  EXPECT_LT(t.PackTime(), 0.0f);
  EXPECT_EQ(t.At(s->_packAfter.Get()).x, sheetAt.x);
  t.Let();
  EXPECT_EQ(t.PackTime(), 0.0f);
  EXPECT_EQ(t.StepNow(), 8);
  // Then to the left past 80 % of "off".
  t.pointer = Screen({1.5f, 0.0f, 0.0f});
  t.h.Press(t.pointer);
  t.h.Step();
  t.Move({-1.0f, 0.0f, 0.0f}, 10);
  EXPECT_NEAR(t.PackTime(), 0.4f, 0.02f);
  EXPECT_EQ(t.StepNow(), 8);
  t.Move({-3.0f, 0.0f, 0.0f}, 20);
  t.Let();
  EXPECT_TRUE(t.h.StepUntil([&] { return t.StepNow() == 9; }, 2.0f));
  EXPECT_NEAR(t.PackTime(), s->_packAniTime, 1e-3f);

  // 9, 10: essence taken up with a tap, three drops on their spots.
  t.WaitFor(9, &SkinCare::Pipette);
  t.TapTool(t.Pipette());
  t.WaitFor(10, &SkinCare::Pipette);
  t.Grab(t.Pipette());
  for (const auto& spot : s->essenceColliders) t.Bring(s->_pipetteCollider.Get(), t.At(spot.Get()));
  t.Let();
  EXPECT_EQ(s->_essenceCnt, 3);

  // 11: every drop rolled in.
  t.WaitFor(11, &SkinCare::Roller);
  t.Grab(t.Roller());
  for (const auto& spot : s->essenceColliders) {
    t.Bring(s->_rollerCollider.Get(), t.At(spot.Get()));
    t.Wiggle(40, 0.02f);
  }
  t.Let();

  // 12: the ending: companion, 5 hearts, the popup, then the lobby; the
  // shared princess's makeup comes off on the way.
  const int hearts = GameData::Instance()->Heart();
  ASSERT_TRUE(t.h.StepUntil([&] { return t.StepNow() == 12; }, 8.0f));
  EXPECT_TRUE(t.Session("Spa_Face_Ending"));
  const engine::Ref<engine::GameObject> thanks(s->tuffalooPopup->gameObject());
  ASSERT_TRUE(t.h.StepUntil([&] { return thanks && thanks->activeSelf(); }, 20.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), hearts + 5);
  EXPECT_NEAR(t.Princess()->transform()->localScale().x, 0.6f, 1e-3f);
  EXPECT_NEAR(t.Princess()->transform()->position().y, -3.41f, 1e-3f);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
  ASSERT_TRUE(t.InLobby(20.0f));
  EXPECT_TRUE(t.LogLine("skin"));
  for (const char* name : {"Spa_Face_Pimple_care", "Spa_Face_Pack_make", "Spa_Face_Pack_use", "Spa_Face_Essence",
                           "Spa_Face_Roller"})
    EXPECT_TRUE(t.Session(name)) << name;
}

// Drags that miss: a pad rubbed beside the doodles and a tube over a spot
// already dabbed count nothing; the plate and the potion dropped beside the
// bowl go back to where they came in.
TEST(Spa_SkinCare, DragsElsewhereDoNotAdvance) {
  SkinCare t;
  Stage* s = t.S();
  t.WaitFor(1, &SkinCare::Pad);
  t.Grab(t.Pad());
  t.Bring(t.Pad(), {4.0f, -2.5f, 0.0f});
  t.Wiggle(120);
  EXPECT_EQ(s->_doodleAlphaSum, 3.0f);
  EXPECT_EQ(t.StepNow(), 1);
  t.Let();
  // A pad held still over a doodle cleans nothing.
  t.Grab(t.Pad());
  t.Bring(t.Pad(), t.At(s->_doodleColliders[0].Get()));
  const float before = s->SlotAlpha("skincare_doodle_0");
  t.h.Advance(1.0f);
  EXPECT_EQ(s->SlotAlpha("skincare_doodle_0"), before);
  t.Let();
  t.Cleanse();

  t.WaitFor(2, &SkinCare::Tube);
  t.Grab(t.Tube());
  engine::Collider2D* first = s->ointmentColliders[0].Get();
  t.Bring(s->_tubeCollider.Get(), t.At(first));
  EXPECT_EQ(s->_ointmentCnt, 1);
  t.Move({0.0f, -0.6f, 0.0f}, 6);
  const int away = s->_ointmentCnt;
  t.Bring(s->_tubeCollider.Get(), t.At(first), 6);
  EXPECT_EQ(s->_ointmentCnt, away) << "a dabbed spot is not counted again";
  t.Let();
  t.Dab();
  EXPECT_EQ(s->_ointmentCnt, 7);

  for (auto [step, tool] : {std::pair{3, &SkinCare::Plate}, std::pair{4, &SkinCare::Potion}}) {
    t.WaitFor(step, tool);
    SkinCare::TouchDragObjectRef item = (t.*tool)();
    const engine::Vector3 home = t.At(item);
    t.Grab(item);
    t.Move({-1.0f, -2.3f, 0.0f});
    t.Let();
    t.h.Advance(0.5f);
    EXPECT_NEAR(t.At(item).x, home.x, 1e-3f) << step;
    EXPECT_NEAR(t.At(item).y, home.y, 1e-3f) << step;
    EXPECT_EQ(t.StepNow(), step);
    EXPECT_TRUE(item->enabled()) << "back home it can be picked up again";
    t.DropInBowl(item);
  }
  t.WaitFor(5, &SkinCare::Spatula);
}

// Back during cleansing leaves the shared princess's makeup alone; back after
// the pimple step has started takes it off.
TEST(Spa_SkinCare, BackBeforeThePimplesLeavesTheMakeup) {
  for (const bool afterPimples : {false, true}) {
    SkinCare t;
    if (afterPimples) {
      t.Cleanse();
      t.WaitFor(2, &SkinCare::Tube);
    } else {
      t.WaitFor(1, &SkinCare::Pad);
    }
    EXPECT_EQ(GameData::Instance()->isCharacterChange, afterPimples);
    t.Scene()->OnBackButton();
    ASSERT_TRUE(t.InLobby()) << afterPimples;
    EXPECT_EQ(t.LogLine("skin"), afterPimples);
  }
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Spa
