/*
 * Drives the UISetter helpers on a stepped clock and checks what they leave on the objects:
 * position, scale, active flag, sprite, colour, skeleton state. A test builds its objects, calls a
 * helper, advances the harness and then reads the result, so nothing moves between two advances.
 * Midway checks compare against the easing function itself, while end checks step a little past
 * the duration and expect the final value. Callbacks count into locals of the test body, so they
 * must not fire after that body returns.
 */
#include "game/frame/ui_setter.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/skeleton/animation_state.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/frame_test_support.h"
#include "module/resolution/sprite_adjustment.h"

using namespace engine;
using engine::tween::Ease;
using engine::tween::EvaluateEase;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// The test framework builds a new fixture, and with it a new harness, for each test, so tweens and
// log lines of one test do not reach the next.
class Frame_UISetter : public ::testing::Test {
 protected:
  // At 60 frames a second; tweens advance in the frame's Tweens phase.
  Harness h{FrameHarnessConfig()};
  void Seconds(float s) { h.Advance(s); }
  // Expected value of a tween at the fraction t of its duration. The back eases leave the range 0
  // to 1 on the way, so the result may lie outside a to b.
  static float Lerp(float a, float b, Ease e, float t) { return a + (b - a) * EvaluateEase(e, t); }
};

// ObjectIn activates before its move (OutBack); ObjectOut deactivates only after
// its move (InBack). Both are read at the start, the middle and the end.
TEST_F(Frame_UISetter, ObjectInActivatesFirstAndObjectOutDeactivatesLast) {
  GameObject* in = MakeSpriteObject("In", {5, 0, 0});
  // Starting inactive is what gives the check after ObjectIn its meaning: no time passes between
  // the call and the check, so the activation must happen inside the call.
  in->SetActive(false);
  UISetter::ObjectIn(in, 0.0f, false, 1.0f);
  EXPECT_TRUE(in->activeSelf());
  GameObject* out = MakeSpriteObject("Out", {0, 1, 0});
  // The bool picks the axis: true moves y, here from 1 to 3, while false in the ObjectIn call
  // above moves x, from 5 to 0.
  UISetter::ObjectOut(out, 3.0f, true, 1.0f);
  h.Step(1);  // the first update takes the start values
  // With the single step before it this adds up to 0.5 s, the middle of both 1 s moves.
  Seconds(0.5f - 1.0f / 60.0f);
  EXPECT_NEAR(in->transform()->localPosition().x, Lerp(5, 0, Ease::OutBack, 0.5f), 0.02f);
  EXPECT_NEAR(out->transform()->localPosition().y, Lerp(1, 3, Ease::InBack, 0.5f), 0.02f);
  EXPECT_TRUE(out->activeSelf());
  // The clock now stands at 1.1 s, past the end of both moves, so the end values can be compared
  // without a tolerance for a frame.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(in->transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(out->transform()->localPosition().y, 3.0f);
  EXPECT_FALSE(out->activeSelf());
  EXPECT_TRUE(in->activeSelf());
}

// ObjectIn kills a running ObjectOut without completing it (the object stays
// active); the punches kill completing (the ObjectOut ends and deactivates).
TEST_F(Frame_UISetter, KillsWithAndWithoutCompletion) {
  GameObject* a = MakeSpriteObject("A");
  UISetter::ObjectOut(a, 4.0f, false, 1.0f);
  Seconds(0.3f);
  UISetter::ObjectIn(a, -1.0f, false, 0.5f);
  // This passes 1.3 s in all, beyond the 1 s the killed ObjectOut would have run. Had it survived,
  // it would have deactivated the object and pulled x towards 4.
  Seconds(1.0f);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, -1.0f);

  GameObject* b = MakeSpriteObject("B");
  UISetter::ObjectOut(b, 4.0f, false, 1.0f);
  Seconds(0.3f);
  // No time is stepped between this call and the next two checks, so the jump from partway to x =
  // 4 and the deactivation come from the kill inside Ggulung. The new punch is still returned as
  // active although its object is not.
  EXPECT_TRUE(UISetter::Ggulung(b).IsActive());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 4.0f);

  GameObject* c = MakeSpriteObject("C");
  // The same move out without the deactivation: 1.1 s is past its end, and the object is at x = 2
  // and still active.
  UISetter::ObjectOutActive(c, 2.0f, false, 1.0f);
  Seconds(1.1f);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 2.0f);
}

// Rising: x InQuad, y OutQuad; level or falling: x OutQuad, y InQuad; z stays.
TEST_F(Frame_UISetter, ObjectCurveEasesByDirection) {
  // One move per row, with the ease expected on each axis. The target z of 9 differs from the
  // start z of 2 in each row, so a move that touched z would show at the end.
  struct Row { const char* what; Vector3 from, to; Ease ex, ey; };
  const Row rows[] = {
      {"rising", {0, 0, 2}, {4, 2, 9}, Ease::InQuad, Ease::OutQuad},
      {"level", {0, 1, 2}, {4, 1, 9}, Ease::OutQuad, Ease::InQuad},
      {"falling", {0, 2, 2}, {-4, -2, 9}, Ease::OutQuad, Ease::InQuad},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameObject* go = MakeSpriteObject(r.what, r.from);
    UISetter::ObjectCurve(go, r.to, 1.0f);
    h.Step(1);
    // Halfway is where the two eases differ most clearly: by then InQuad has covered a quarter of
    // the way and OutQuad three quarters, so swapped axes fail the checks below.
    Seconds(0.5f - 1.0f / 60.0f);
    const Vector3 mid = go->transform()->position();
    EXPECT_NEAR(mid.x, Lerp(r.from.x, r.to.x, r.ex, 0.5f), 0.02f);
    EXPECT_NEAR(mid.y, Lerp(r.from.y, r.to.y, r.ey, 0.5f), 0.02f);
    Seconds(0.6f);
    EXPECT_EQ(go->transform()->position(), Vector3(r.to.x, r.to.y, 2));
  }
  GameObject* go = MakeSpriteObject("Direct");
  // Unlike the curve, the direct move carries z along: from 0 to 6 it stands at 3 at half time.
  UISetter::ObjectDirectMove(go, {2, 4, 6}, 1.0f);
  h.Step(1);
  Seconds(0.5f - 1.0f / 60.0f);
  EXPECT_NEAR(go->transform()->position().z, 3.0f, 0.02f);
  Seconds(0.6f);
  EXPECT_EQ(go->transform()->position(), Vector3(2, 4, 6));
}

// The slide in takes x from 1 to 1 - 3.09 = -2.09, and the slide out brings it back to 1. The
// anchor flag is read before any time passes, so it has to be cleared by the StickerIn call and
// not at the end of the slide.
TEST_F(Frame_UISetter, StickerSlidesStopTheAnchorAndMoveBy309) {
  GameObject* go = MakeSpriteObject("Sticker", {1, 0, 0});
  auto* anchor = go->AddComponent<Pavix::Module::Resolution::SpriteAdjustment>();
  anchor->updateAnchor = true;
  UISetter::StickerIn(go, 0.5f);
  EXPECT_FALSE(anchor->updateAnchor);
  Seconds(0.6f);
  EXPECT_NEAR(go->transform()->localPosition().x, 1.0f - 3.09f, 1e-5f);
  UISetter::StickerOut(go, 0.5f);
  Seconds(0.6f);
  EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-5f);
}

// The scale steps of the jelly and the pulse, and the squash punches, which end
// where they began.
TEST_F(Frame_UISetter, ScaleTweensFollowTheirSteps) {
  GameObject* jelly = MakeSpriteObject("Jelly");
  // Different x and y scales tell the axes apart, and show that the steps are factors of the
  // object's own scale.
  jelly->transform()->SetLocalScale({2, 3, 1});
  UISetter::Tween_Jelly(jelly, false);
  h.Step(1);
  Seconds(0.1f - 1.0f / 60.0f);
  // The first step, at 0.1 s, stretches x by 1.1 and squeezes y by 0.9: 2 becomes 2.2 and 3
  // becomes 2.7.
  EXPECT_NEAR(jelly->transform()->localScale().x, 2.2f, 1e-4f);
  EXPECT_NEAR(jelly->transform()->localScale().y, 2.7f, 1e-4f);
  Seconds(0.3f);
  EXPECT_EQ(jelly->transform()->localScale(), Vector3(2, 3, 0));
  GameObject* one = MakeSpriteObject("One");
  one->transform()->SetLocalScale({2, 3, 1});
  // With true the jelly ends at a scale of 1 in x and y whatever the object had before. With
  // false, as above, it returns to the object's own 2 and 3. Both end with z at 0.
  UISetter::Tween_Jelly(one, true);
  Seconds(0.4f);
  EXPECT_EQ(one->transform()->localScale(), Vector3(1, 1, 0));

  GameObject* pulse = MakeSpriteObject("Pulse");
  pulse->transform()->SetLocalScale({0.5f, 0.5f, 1});
  tween::SequenceHandle seq = UISetter::NontouchScaling(pulse->transform());
  EXPECT_NEAR(seq.Duration(), 0.8f, 1e-5f);
  h.Step(1);
  Seconds(0.2f - 1.0f / 60.0f);
  // At 0.2 s of the 0.8 s pulse the scale is 1.1 times the original: 0.5 becomes 0.55 and z goes
  // from 1 to 1.1. Unlike the jelly, the pulse gives z back at the end.
  EXPECT_NEAR(pulse->transform()->localScale().x, 0.55f, 1e-4f);
  EXPECT_NEAR(pulse->transform()->localScale().z, 1.1f, 1e-4f);
  Seconds(0.7f);
  EXPECT_EQ(pulse->transform()->localScale(), Vector3(0.5f, 0.5f, 1));

  GameObject* squash = MakeSpriteObject("Squash");
  tween::TweenHandle g = UISetter::Ggulung(squash);
  EXPECT_NEAR(g.Duration(), 0.3f, 1e-5f);
  EXPECT_NEAR(UISetter::Jjibu(MakeSpriteObject("Wobble")).Duration(), 0.5f, 1e-5f);
  Seconds(0.1f);
  // 0.1 s lies inside the 0.3 s punch, so the scale must differ here. Without this check a punch
  // that did nothing would pass the final comparison.
  EXPECT_NE(squash->transform()->localScale(), Vector3(1, 1, 1));
  Seconds(0.3f);
  EXPECT_EQ(squash->transform()->localScale(), Vector3(1, 1, 1));
}

// After the jelly the z scale is 0: the sprite is still drawn and still hit.
TEST_F(Frame_UISetter, JellyWithZeroZScaleIsStillDrawnAndHit) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(3.6f);
  GameObject* go = MakeSpriteObject("Jelly", {1, 1, 0});
  go->AddComponent<BoxCollider2D>();
  UISetter::Tween_Jelly(go, true);
  Seconds(0.5f);
  // Asserted first, because the two checks below prove nothing unless z really is 0.
  ASSERT_EQ(go->transform()->localScale().z, 0.0f);
  EXPECT_TRUE(go->GetComponent<SpriteRenderer>()->isVisible());
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.2f}).Get(), go->GetComponent<BoxCollider2D>());
}

// The endless hint: 4 s lead-in, start callback, two pulses, end callback, again.
TEST_F(Frame_UISetter, TouchGuideWaitsFourSecondsEachRound) {
  GameObject* go = MakeSpriteObject("Guide");
  int starts = 0, ends = 0;
  // The callbacks count into locals by reference, and the hint repeats without end, which is why
  // it is killed on the last line of the test.
  UISetter::Tween_TouchGuide_Wait_Scale(go->transform(), 1.2f, [&] { ++starts; }, [&] { ++ends; });
  Seconds(3.95f);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
  // At 4.1 s the lead-in is over and the first pulse is under way, so the start callback has run
  // and the scale is above 1.
  Seconds(0.15f);
  EXPECT_EQ(starts, 1);
  EXPECT_GT(go->transform()->localScale().x, 1.0f);
  Seconds(0.35f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
  // The clock reaches 8.85 s. The second round has its own 4 s wait, and both its start and its
  // end fall before this point.
  Seconds(4.4f);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  // The harness belongs to the fixture and outlives this body, so a hint left running could still
  // call lambdas that refer to the dead counters.
  tween::Tweens().KillTarget(go->transform());
}

TEST_F(Frame_UISetter, NullObjectsAreSkippedOrLogged) {
  // The casts choose the overload, since a bare nullptr would fit both pointer types.
  UISetter::SetActive(static_cast<GameObject*>(nullptr), true);
  UISetter::SetActive(static_cast<Component*>(nullptr), true);
  UISetter::SetSprite(static_cast<GameObject*>(nullptr), nullptr, "x");
  UISetter::SetSprite(static_cast<SpriteRenderer*>(nullptr), nullptr, "x");
  // A missing object yields a handle that is not active, so callers get something they can query
  // and not a null to test for.
  EXPECT_FALSE(UISetter::ObjectIn(nullptr, 1, false, 1).IsActive());
  EXPECT_FALSE(UISetter::Tween_Jelly(nullptr, true).IsActive());
  EXPECT_TRUE(h.log().Contains("UISetter::ObjectIn of a missing object"));
}

TEST_F(Frame_UISetter, SpritesColoursAndOrders) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->Add(MakeSprite("icon_3"));
  GameObject* go = MakeSpriteObject("Icon");
  UISetter::SetSprite(go, atlas, "icon_3");
  auto* ren = go->GetComponent<SpriteRenderer>();
  // The renderer holds a sprite named as a clone, so comparing with the plain atlas name would
  // fail.
  EXPECT_EQ(ren->sprite()->name(), "icon_3(Clone)");
  UISetter::SetColor(ren, {255, 128, 0, 255});
  EXPECT_NEAR(ren->color().r, 1.0f, 1e-6f);
  // Byte components are divided by 255: 128 / 255 is about 0.502. For the skeleton below, 51 gives
  // 0.2 and the alpha of 102 gives 0.4.
  EXPECT_NEAR(ren->color().g, 0.502f, 1e-3f);
  EXPECT_EQ(ren->color().b, 0.0f);
  EXPECT_EQ(ren->color().a, 1.0f);
  UISetter::SetOrder(ren, 7);
  EXPECT_EQ(UISetter::GetOrder(ren), 7);
  SkeletonAnimation* spine = MakeSkeleton("Spine");
  UISetter::SetOrder(spine, 12);
  EXPECT_EQ(UISetter::GetOrder(spine), 12);
  UISetter::SetColor(spine, {0, 51, 255, 102});
  EXPECT_EQ(spine->Skeleton()->color, Color(0, 0.2f, 1, 0.4f));
}

// New data rebuilds the skeleton (posed at setup when active); a missing resource
// path gives the placeholder skeleton, logged. Image-only objects take atlas sprites.
TEST_F(Frame_UISetter, SpineDataIsReplacedAndImagesTakeSprites) {
  SkeletonAnimation* spine = MakeSkeleton("Spine");
  // The turned bone marks the old skeleton. Reading 0 after SetSpine shows that the pose was built
  // anew and not carried over.
  spine->Skeleton()->FindBone("body")->rotation = 45;
  auto data = MakeSkeletonData();
  UISetter::SetSpine(spine, data);
  ASSERT_NE(spine->Skeleton(), nullptr);
  EXPECT_EQ(spine->Skeleton()->dataPtr(), data->GetSkeletonData());
  EXPECT_EQ(spine->Skeleton()->FindBone("body")->rotation, 0.0f);
  UISetter::SetSpine(spine, "Spine/Missing/tuffaloo");
  ASSERT_NE(spine->skeletonDataAsset, nullptr);
  EXPECT_TRUE(spine->skeletonDataAsset->isPlaceholder());
  EXPECT_TRUE(h.log().Contains("Spine/Missing/tuffaloo_SkeletonData"));

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->Add(MakeSprite("badge"));
  GameObject* go = GameObject::Create("Badge");
  go->ReplaceTransform(std::make_unique<ui::RectTransform>());
  auto* img = go->AddComponent<ui::Image>();
  UISetter::SetSprite(go, atlas, "badge");
  ASSERT_NE(img->sprite(), nullptr);
  EXPECT_EQ(img->sprite()->name(), "badge(Clone)");
  // A name the atlas does not hold clears the image; the badge sprite set before does not stay.
  UISetter::SetImage(img, atlas, "none");
  EXPECT_EQ(img->sprite(), nullptr);
}

// The skin must reach a built skeleton although its object is inactive, and the call must not
// switch the object on to get there. The name is also kept in initialSkinName.
TEST_F(Frame_UISetter, SkinOnAnInactiveSkeletonLeavesItInactive) {
  SkeletonAnimation* spine = MakeSkeleton("Companion", false);
  UISetter::SetSkin(spine, "star");
  EXPECT_FALSE(spine->gameObject()->activeSelf());
  ASSERT_NE(spine->Skeleton(), nullptr);
  ASSERT_NE(spine->Skeleton()->skin(), nullptr);
  EXPECT_EQ(spine->Skeleton()->skin()->name(), "star");
  EXPECT_EQ(spine->initialSkinName, "star");
}

// The track-0 callback runs at the end of every loop; an unknown name plays
// nothing, is logged and never calls back.
TEST_F(Frame_UISetter, SetAnimationCallsBackPerLoopAndNeverForAnUnknownName) {
  SkeletonAnimation* spine = MakeSkeleton("Princess");
  int loops = 0, lost = 0;
  EXPECT_NE(UISetter::SetAnimation(spine, "idle", true, [&] { ++loops; }), nullptr);
  // Three loops of the animation end within 1.6 s and the fourth does not.
  Seconds(1.6f);
  EXPECT_EQ(loops, 3);
  EXPECT_EQ(UISetter::SetAnimation(spine, "dance", false, [&] { ++lost; }), nullptr);
  Seconds(1.0f);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(h.log().Contains("\"dance\" cannot play on Princess"));
  int once = 0;
  // This overload takes the track number first. The animation does not loop, so 1.5 s brings one
  // callback.
  UISetter::SetAnimation(1, spine, "turn", false, [&] { ++once; });
  Seconds(1.5f);
  EXPECT_EQ(once, 1);
}

// Backwards: the track time runs from the end to 0 over duration x rate, the
// entry standing still; at the end its time scale is 1 and the callback runs.
TEST_F(Frame_UISetter, ReverseAnimationEndsAtZeroWithTimeScaleOne) {
  SkeletonAnimation* spine = MakeSkeleton("Princess");
  int done = 0;
  float timeAtEnd = -1, scaleAtEnd = -1;
  // Declared before the call because the callback captures it by reference. It is filled in after
  // the call returns, which is early enough since the callback first runs in a later step.
  std::shared_ptr<skeleton::TrackEntry> entry;
  tween::TweenHandle t = UISetter::SetReverseAnimation(spine, "turn", 0.5f, [&] {
    ++done;
    timeAtEnd = entry->TrackTime();
    scaleAtEnd = entry->TimeScale();
  });
  // The animation is 1 s long, as the track time below shows, and the rate multiplies its length:
  // 1 x 0.5 = 0.5 s.
  EXPECT_NEAR(t.Duration(), 0.5f, 1e-6f);
  entry = spine->AnimationState()->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->TrackTime(), 1.0f);
  // At time scale 0 the animation does not advance by itself, so the tween alone sets the track
  // time.
  EXPECT_EQ(entry->TimeScale(), 0.0f);
  Seconds(0.25f);
  EXPECT_GT(entry->TrackTime(), 0.0f);
  EXPECT_LT(entry->TrackTime(), 1.0f);
  EXPECT_EQ(done, 0);
  Seconds(0.3f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(timeAtEnd, 0.0f);
  EXPECT_EQ(scaleAtEnd, 1.0f);
  EXPECT_FALSE(UISetter::SetReverseAnimation(spine, "dance", 1.0f).IsActive());
}

TEST_F(Frame_UISetter, SkeletonFadesAndFlashes) {
  SkeletonAnimation* spine = MakeSkeleton("Spine");
  int faded = 0, flashed = 0;
  UISetter::DoFadeSpine(spine, 0.0f, 1.0f, 1.0f, [&] { ++faded; });
  // The start alpha is applied by the call itself, before any step, so the skeleton does not show
  // a frame at its old alpha.
  EXPECT_EQ(spine->Skeleton()->color.a, 0.0f);
  // Two legs of 0.5 s run next to the 1 s fade on the same skeleton: the fill phase is 1 at 0.5 s
  // and back at 0 at 1 s, while the alpha climbs undisturbed.
  UISetter::DoFillColorSpine(spine, 0.0f, 1.0f, Color(1, 0, 0, 1), 0.5f, 2, [&] { ++flashed; });
  h.Step(1);
  Seconds(0.5f - 1.0f / 60.0f);
  EXPECT_NEAR(spine->Skeleton()->color.a, 0.5f, 0.02f);
  EXPECT_NEAR(spine->propertyBlock().GetFloat("_FillPhase"), 1.0f, 0.02f);
  EXPECT_EQ(spine->propertyBlock().GetColor("_FillColor"), Color(1, 0, 0, 1));
  Seconds(0.6f);
  EXPECT_EQ(faded, 1);
  EXPECT_EQ(flashed, 1);
  EXPECT_EQ(spine->Skeleton()->color.a, 1.0f);
  EXPECT_EQ(spine->propertyBlock().GetFloat("_FillPhase"), 0.0f);  // yoyo: back where it began

  int blinks = 0;
  // Four legs of 0.25 s take 1 s. An even number of legs ends on the start value, here full alpha.
  UISetter::DoBlinkSpine(spine, 1.0f, 0.0f, 0.25f, 4, [&] { ++blinks; });
  Seconds(1.1f);
  EXPECT_EQ(blinks, 1);
  EXPECT_EQ(spine->Skeleton()->color.a, 1.0f);

  UISetter::SetSlotColor(spine, "body", Color(0, 1, 0, 0.5f), 0.2f);
  Seconds(0.3f);
  EXPECT_EQ(spine->Skeleton()->FindSlot("body")->color, Color(0, 1, 0, 0.5f));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
