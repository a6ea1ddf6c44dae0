/*
 * Runs whole skeletons through the engine and checks loading, stepping, drawing and tweening
 * against a small doll asset. MakeDoll prepares a component while its object is inactive, Frames
 * moves the engine on in fixed sixtieths of a second, and Quads or DrawFrame gives what a camera
 * would show. Some tests change skeletons from inside an animation callback, in the middle of a
 * step. The expected counts, times and colours come from the doll's data, so editing that asset
 * can break them.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/test_support/render_test_util.h"
#include "engine/skeleton/install.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_tweens.h"
#include "engine/tween/install.h"
#include "engine/ui/canvas.h"
#include "engine/ui/install.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr const char* kDoll = "Skeleton/doll_SkeletonData";

// The placeholder doll written by tools/skelgen from testdata/doll.skelgen.json.
class Skeleton_Component : public testing::RenderFixture {
 protected:
  Skeleton_Component() {
    InstallTween(*engine_);
    InstallSkeleton(*engine_);
  }
  SkeletonAnimation* MakeDoll(const std::function<void(SkeletonAnimation&)>& setup = {}) {
    GameObject* go = GameObject::Create("doll");
    // Awake builds the skeleton from the fields, so the object stays inactive until they are
    // filled in. Nothing is built yet when `setup` runs, so it may set fields and the time scale
    // but has no Skeleton() or AnimationState() to use.
    go->SetActive(false);
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->skeletonDataAsset = Resources::Load<SkeletonDataAsset>(kDoll);
    s->initialSkinName = "white";
    if (setup) setup(*s);
    go->SetActive(true);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0f / 60.0f);
  }
};

TEST_F(Skeleton_Component, DataLoadsByResourcePathWithAPlaceholderWhenMissing) {
  LogCapture log;
  auto doll = Resources::Load<SkeletonDataAsset>(kDoll);
  ASSERT_NE(doll, nullptr);
  EXPECT_FALSE(doll->isPlaceholder());
  // ReadFile falls back to the resource path, which ends in "_SkeletonData", when the data has no
  // name of its own; the shorter name here is not that fallback.
  EXPECT_EQ(doll->GetSkeletonData()->name, "Skeleton/doll");
  EXPECT_NE(doll->GetSkeletonData()->FindAnimation("wave"), nullptr);
  auto missing = Resources::Load<SkeletonDataAsset>("Skeleton/nobody_SkeletonData");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->isPlaceholder());
  EXPECT_TRUE(log.Contains("CORE: resource not found: \"Skeleton/nobody_SkeletonData\""));
  GameObject* go = GameObject::Create("ghost");
  auto* s = go->AddComponent<SkeletonAnimation>();
  // This call builds at once, so the object need not be inactive first as in MakeDoll.
  s->SetSkeletonDataAsset(missing);
  EXPECT_EQ(s->AnimationState()->SetAnimation(0, "idle", true), nullptr);  // nothing to play, logged
  EXPECT_EQ(s->Skeleton()->FindSlot("placeholder")->attachmentName(), "placeholder");
}

TEST_F(Skeleton_Component, StartingAnimationLoopsWithItsCallbacksEveryFrame) {
  SkeletonAnimation* doll = MakeDoll([](SkeletonAnimation& s) {
    s.AnimationName = "idle";
    s.loop = true;
  });
  int completes = 0, blinks = 0;
  auto entry = doll->AnimationState()->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  entry->Complete.AddListener([&](skeleton::TrackEntry*) { ++completes; });
  doll->AnimationState()->Event.AddListener([&](skeleton::TrackEntry*, const skeleton::SkeletonEvent& e) { blinks += e.name() == "blink"; });
  Frames(135);  // 2.25 s
  // Two completions in 2.25 s mean one loop of "idle" lasts more than 0.75 s and at most 1.125 s.
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(blinks, 2);
  // Frozen by its own time scale, and by being inactive.
  doll->SetTimeScale(0);
  float t = entry->TrackTime();
  Frames(10);
  EXPECT_EQ(entry->TrackTime(), t);
  doll->SetTimeScale(1);
  doll->gameObject()->SetActive(false);
  Frames(10);
  EXPECT_EQ(entry->TrackTime(), t);
  // The entry taken at the start must go on counting, so waking again may not replace the
  // animation state.
  doll->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_GT(entry->TrackTime(), t);
}

TEST_F(Skeleton_Component, RebuildingFromACallbackIsSafe) {
  SkeletonAnimation* doll = MakeDoll([](SkeletonAnimation& s) { s.AnimationName = "joy"; });
  bool rebuilt = false;
  doll->AnimationState()->GetCurrent(0)->Complete.AddListener([&](skeleton::TrackEntry*) {
    doll->Initialize(true);  // the state that is calling us is replaced
    // AnimationState() is asked again because the pointer from before Initialize(true) belongs to
    // the replaced build.
    doll->AnimationState()->SetAnimation(0, "wave", true);
    rebuilt = true;
  });
  // 40 frames are about 0.67 s, so "joy" has to complete within that time.
  Frames(40);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(doll->AnimationState()->GetCurrent(0)->AnimationName(), "wave");
  // The rebuild reads initialSkinName again, so the skin survives it.
  EXPECT_EQ(doll->Skeleton()->skin()->name(), "white");
}

TEST_F(Skeleton_Component, ACallbackThatDisablesOrEnablesOthersTakesEffectInTheSameStep) {
  SkeletonAnimation* caller = MakeDoll([](SkeletonAnimation& s) { s.AnimationName = "joy"; });
  auto idle = [](SkeletonAnimation& s) {
    s.AnimationName = "idle";
    s.loop = true;
  };
  SkeletonAnimation* later = MakeDoll(idle);   // stepped after the caller
  SkeletonAnimation* woken = MakeDoll(idle);
  woken->gameObject()->SetActive(false);
  // -1 marks that the callback has not run yet; the wait below ends once a real track time, zero
  // or more, replaces it.
  float laterTime = -1, wokenTime = -1;
  caller->AnimationState()->GetCurrent(0)->Complete.AddListener([&](skeleton::TrackEntry*) {
    later->gameObject()->SetActive(false);
    woken->gameObject()->SetActive(true);
    // Both times are taken in the middle of the step, right after the switch. If they are
    // unchanged when the frame ends, neither skeleton was stepped after the callback.
    laterTime = later->AnimationState()->GetCurrent(0)->TrackTime();
    wokenTime = woken->AnimationState()->GetCurrent(0)->TrackTime();
  });
  // Stops in the very frame the callback ran, with 120 frames (2 s) as the limit, so the checks
  // below see the end of that same step.
  for (int i = 0; i < 120 && laterTime < 0; ++i) Frames(1);
  ASSERT_GE(laterTime, 0.0f);
  EXPECT_EQ(later->AnimationState()->GetCurrent(0)->TrackTime(), laterTime);  // skipped from then on
  EXPECT_EQ(woken->AnimationState()->GetCurrent(0)->TrackTime(), wokenTime);  // from the next frame
  Frames(1);
  EXPECT_EQ(later->AnimationState()->GetCurrent(0)->TrackTime(), laterTime);
  EXPECT_GT(woken->AnimationState()->GetCurrent(0)->TrackTime(), wokenTime);
}

// The textured commands a camera draws (the clear of its viewport left out).
std::vector<const DrawCommand*> Quads(RenderService& render, Camera& cam) {
  // The returned pointers point into this shared list, so they hold until the next call of Quads
  // rebuilds it.
  static DrawList list;
  render.BuildDrawList(cam, 64, 64, list);
  std::vector<const DrawCommand*> out;
  for (const DrawCommand& c : list.commands)
    if (c.texture) out.push_back(&c);
  return out;
}

TEST_F(Skeleton_Component, DrawsOneQuadPerShownRegionInDrawOrder) {
  Camera* cam = MakeCamera(1.6f);
  cam->transform()->SetPosition({0, 1.45f, -10});  // the whole doll in view
  SkeletonAnimation* doll = MakeDoll();
  EXPECT_EQ(Quads(*render_, *cam).size(), 4u);  // arms, body, head; the hat shows nothing
  ASSERT_TRUE(doll->Skeleton()->SetAttachment("hat", "hat_free_0"));
  auto quads = Quads(*render_, *cam);
  ASSERT_EQ(quads.size(), 5u);
  auto hat = Resources::Load<Sprite>("Skeleton/doll_images/hat_free_0");
  EXPECT_EQ(quads.back()->texture, hat->texture().get());  // the last slot is drawn on top
  ASSERT_TRUE(doll->Skeleton()->SetAttachment("hat", "hat_pay_0"));  // the slot's next picture, not the one it showed
  EXPECT_EQ(Quads(*render_, *cam).back()->texture, Resources::Load<Sprite>("Skeleton/doll_images/hat_pay_0")->texture().get());
  // Going back to an earlier picture shows that the sprite follows the attachment in both
  // directions.
  ASSERT_TRUE(doll->Skeleton()->SetAttachment("hat", "hat_free_0"));
  EXPECT_EQ(Quads(*render_, *cam).back()->texture, hat->texture().get());
  // A tint with zero alpha is skipped before a quad is added, so the five quads become four.
  doll->Skeleton()->FindSlot("body")->color.a = 0;
  EXPECT_EQ(Quads(*render_, *cam).size(), 4u);
}

TEST_F(Skeleton_Component, GoldenPosesOfThePlaceholderDoll) {
  Camera* cam = MakeCamera(1.6f, {0.9f, 0.9f, 0.95f, 1});
  cam->transform()->SetPosition({0, 1.45f, -10});
  // With time scale 0 the pose stays at the track time set by hand, however much time drawing a
  // frame takes up.
  SkeletonAnimation* doll = MakeDoll([](SkeletonAnimation& s) { s.SetTimeScale(0); });
  EXPECT_TRUE(testing::MatchesGolden(DrawFrame(), "skeleton_doll_setup"));
  auto wave = doll->AnimationState()->SetAnimation(0, "wave", true);
  wave->SetTrackTime(0.25f);  // arm up, body lifted
  doll->Skeleton()->SetAttachment("hat", "hat_pay_0");
  EXPECT_TRUE(testing::MatchesGolden(DrawFrame(), "skeleton_doll_wave"));
}

TEST_F(Skeleton_Component, TweenShortcutsFadeTintAndFlash) {
  SkeletonAnimation* doll = MakeDoll();
  DoFade(doll, 0.0f, {.duration = 0.5f, .ease = tween::Ease::Linear});
  DoSlotColor(doll, "body", {0, 0, 1, 1}, {.duration = 0.5f});
  DoSlotColor(doll, "no_such_slot", {0, 0, 1, 1}, {.duration = 0.5f});  // writes nothing
  DoFillPhase(doll, 1.0f, {1, 1, 1, 1}, {.duration = 0.5f});
  // 15 frames are 0.25 s, half of the 0.5 s fade, so linear easing from 1 to 0 gives alpha 0.5.
  // One frame changes alpha by about 0.033, so the tolerance of 0.02 is less than a frame.
  Frames(15);
  EXPECT_NEAR(doll->Skeleton()->color.a, 0.5f, 0.02f);
  // 35 frames in total are about 0.58 s, past the end of the tweens. The exact comparisons below
  // need each tween to finish on its target value, not near it.
  Frames(20);
  EXPECT_EQ(doll->Skeleton()->color.a, 0.0f);
  EXPECT_EQ(doll->Skeleton()->FindSlot("body")->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(doll->propertyBlock().GetFloat("_FillPhase"), 1.0f);
  EXPECT_EQ(doll->propertyBlock().GetColor("_FillColor"), Color::White());
  Destroy(doll->gameObject());
  Frames(2);  // the tweens of a destroyed skeleton end quietly
}

TEST_F(Skeleton_Component, GraphicDrawsOnItsCanvas) {
  InstallUi(*engine_);
  MakeCamera(2);
  GameObject* c = GameObject::Create("Canvas");
  c->ReplaceTransform(std::make_unique<ui::RectTransform>());
  c->AddComponent<ui::Canvas>();
  GameObject* go = GameObject::Create("doll");
  go->ReplaceTransform(std::make_unique<ui::RectTransform>());
  go->transform()->SetParent(c->transform(), false);
  // Inactive for the same reason as in MakeDoll: Awake must find the data, scale and animation
  // name already set.
  go->SetActive(false);
  auto* g = go->AddComponent<SkeletonGraphic>();
  g->skeletonDataAsset = Resources::Load<SkeletonDataAsset>(kDoll);
  g->meshScale = 10;  // 10 canvas units (pixels here) per skeleton unit
  g->startingAnimation = "idle";
  go->SetActive(true);
  ASSERT_TRUE(g->valid());
  Frames(2);
  const Image& frame = DrawFrame();
  // The body's centre sits 12.5 px above the doll's origin at the canvas centre.
  Color32 body = testing::PixelAt(frame, 32, 32 + 12);
  // High red with limited green tells the body from a white or grey background.
  EXPECT_GT(body.r, 200);
  EXPECT_LT(body.g, 150);
  EXPECT_GT(g->AnimationState()->GetCurrent(0)->TrackTime(), 0.0f);
}

}  // namespace
}  // namespace engine
