#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_test_support.h"

namespace engine::skeleton {
namespace {

// A skeleton and its state, with every state callback written to `heard`.
class Skeleton_State : public ::testing::Test {
 protected:
  Skeleton_State() : data_(LoadRig()), skeleton_(data_), state_(data_, &skeleton_) {
    auto note = [this](const char* what) {
      return [this, what](TrackEntry* e) { heard_.push_back(std::string(what) + " " + e->AnimationName()); };
    };
    state_.Start.AddListener(note("start"));
    state_.Complete.AddListener(note("complete"));
    state_.End.AddListener(note("end"));
    state_.Event.AddListener([this](TrackEntry*, const SkeletonEvent& ev) { heard_.push_back("event " + ev.name()); });
  }
  // One frame: time, then the pose.
  void Step(float dt) {
    state_.Update(dt);
    skeleton_.SetBonesToSetupPose();
    state_.Apply(skeleton_);
    skeleton_.ApplyBoneOverrides();
    skeleton_.UpdateWorldTransform();
  }
  std::vector<std::string> Take() { return std::exchange(heard_, {}); }
  Bone& body() { return *skeleton_.FindBone("body"); }

  std::shared_ptr<SkeletonData> data_;
  Skeleton skeleton_;
  AnimationState state_;
  std::vector<std::string> heard_;
};

using Lines = std::vector<std::string>;

TEST_F(Skeleton_State, AddedEntryStartsAtOnceWhenThePreviousHasEnded) {
  state_.SetAnimation(0, "jump", false);
  Step(0.25f);
  Step(0.5f);  // jump (0.5 s) is over
  EXPECT_EQ(Take(), (Lines{"start jump", "complete jump"}));
  auto walk = state_.AddAnimation(0, "walk", false, 0);
  EXPECT_EQ(state_.GetCurrent(0), walk);
  EXPECT_EQ(walk->TrackTime(), 0.0f);
  EXPECT_EQ(Take(), (Lines{"end jump", "start walk"}));
}

TEST_F(Skeleton_State, QueuedEntryTakesOverAtTheEndAndKeepsTheLeftoverTime) {
  state_.SetAnimation(0, "jump", false);
  Step(0.25f);
  auto walk = state_.AddAnimation(0, "walk", false, 0);
  auto grow = state_.AddAnimation(0, "grow", true, 0);
  EXPECT_NE(state_.GetCurrent(0), walk);
  Step(0.375f);  // jump ends at 0.5; walk gets the remaining 0.125
  EXPECT_EQ(state_.GetCurrent(0), walk);
  EXPECT_FLOAT_EQ(walk->TrackTime(), 0.125f);
  EXPECT_EQ(Take(), (Lines{"start jump", "complete jump", "end jump", "start walk"}));
  Step(1.0f);  // walk ends at 1, grow runs 0.125 s
  EXPECT_EQ(state_.GetCurrent(0), grow);
  EXPECT_EQ(Take(), (Lines{"event blink", "complete walk", "end walk", "start grow"}));
}

TEST_F(Skeleton_State, CompleteFiresAtEveryLoopEnd) {
  auto walk = state_.SetAnimation(0, "walk", true);
  int completes = 0;
  walk->Complete.AddListener([&](TrackEntry*) { ++completes; });
  const struct { float dt; int total; } steps[] = {{0.5f, 0}, {0.5f, 1}, {0.25f, 1}, {2.5f, 3}, {0.25f, 4}};
  for (const auto& s : steps) {
    Step(s.dt);
    EXPECT_EQ(completes, s.total) << "at track time " << walk->TrackTime();
  }
  // A looping entry never ends by itself.
  EXPECT_EQ(state_.GetCurrent(0), walk);
}

TEST_F(Skeleton_State, NoCompleteAfterTheEntryWasReplaced) {
  auto walk = state_.SetAnimation(0, "walk", true);
  int completes = 0;
  walk->Complete.AddListener([&](TrackEntry*) {
    // The first completion replaces the entry; the second of this step is void.
    if (++completes == 1) state_.SetAnimation(0, "jump", false);
  });
  Step(2.5f);  // passes two loop ends in one step
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Take(), (Lines{"start walk", "event blink", "complete walk", "end walk", "start jump"}));
  auto grow = state_.SetAnimation(0, "grow", true);
  int growCompletes = 0;
  grow->Complete.AddListener([&](TrackEntry*) { ++growCompletes; });
  Step(0.5f);
  state_.SetAnimation(0, "walk", false);  // replaced from outside a callback
  Step(1.0f);
  Step(1.0f);
  EXPECT_EQ(growCompletes, 0);
}

TEST_F(Skeleton_State, EventsCarryTheirValuesAndFireOncePerLoop) {
  std::vector<std::string> seen;
  auto shortEntry = state_.SetAnimation(0, "short", true);
  shortEntry->Event.AddListener([&](TrackEntry*, const SkeletonEvent& ev) {
    seen.push_back(ev.name() + ":" + std::to_string(ev.intValue) + ":" + ev.stringValue);
    EXPECT_FLOAT_EQ(ev.floatValue, 0.5f);
  });
  Step(0.125f);  // the key at time 0 fires on the first step
  Step(0.25f);   // the second loop starts at 0.25
  Step(0.125f);  // and the third at 0.5, exactly at the end of this step
  EXPECT_EQ(seen, (Lines{"tea_on:3:mug", "tea_on:3:mug", "tea_on:3:mug"}));
}

TEST_F(Skeleton_State, TrackTimeScrubsWithoutFiringAndClampsBelowZero) {
  auto walk = state_.SetAnimation(0, "walk", false);
  walk->SetTimeScale(0);  // frozen: only the scrub moves it
  Step(0.25f);
  Take();
  walk->SetTrackTime(0.75f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(walk->TrackTime(), 0.75f);
  EXPECT_FLOAT_EQ(body().rotation, 67.5f);
  EXPECT_EQ(Take(), Lines{});  // the blink key at 0.5 was jumped over
  walk->SetTrackTime(-0.5f);
  Step(0.25f);
  EXPECT_EQ(walk->AnimationTime(), 0.0f);
  EXPECT_FLOAT_EQ(body().rotation, 0.0f);
  walk->SetTrackTime(walk->AnimationEnd());
  walk->SetTimeScale(1);
  Step(0.25f);
  EXPECT_EQ(Take(), Lines{});  // already at the end before this step: no completion
  EXPECT_FLOAT_EQ(body().rotation, 90.0f);
}

TEST_F(Skeleton_State, StateAndSkeletonTimeScalesMultiply) {
  auto walk = state_.SetAnimation(0, "walk", true);
  walk->SetTimeScale(2);
  state_.SetTimeScale(0.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(walk->TrackTime(), 0.25f);
  state_.SetTimeScale(0);
  Step(0.25f);
  EXPECT_FLOAT_EQ(walk->TrackTime(), 0.25f);
}

TEST_F(Skeleton_State, UnknownAnimationIsRefusedWithALogLine) {
  LogCapture log;
  EXPECT_EQ(state_.SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state_.AddAnimation(0, "fly", true, 0), nullptr);
  EXPECT_TRUE(log.Contains("SKELETON: animation \"fly\" not found in \"rig\""));
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Skeleton_State, EmptyAnimationReturnsToTheSetupPose) {
  state_.SetAnimation(0, "jump", false);
  Step(0.25f);
  EXPECT_FLOAT_EQ(body().y, 2.0f);
  state_.SetEmptyAnimation(0, 0);
  Step(0.125f);
  EXPECT_FLOAT_EQ(body().y, 1.0f);
  // With a mix the pose blends back over the mix time.
  state_.SetAnimation(0, "jump", false);
  Step(0.5f);
  EXPECT_FLOAT_EQ(body().y, 3.0f);
  state_.SetEmptyAnimation(0, 0.5f);
  Step(0.25f);
  EXPECT_NEAR(body().y, 2.0f, 1e-4f);
  Step(0.25f);
  Step(0.125f);
  EXPECT_FLOAT_EQ(body().y, 1.0f);
}

TEST_F(Skeleton_State, SlotsAPoseKeyedGoBackToSetupWhenItIsReplaced) {
  Slot& arm = *skeleton_.FindSlot("arm");
  state_.SetAnimation(0, "wave", false);
  Step(0.75f);
  EXPECT_EQ(arm.attachment(), nullptr);
  EXPECT_NEAR(arm.color.g, 0.25f, 1e-4f);
  EXPECT_EQ(skeleton_.DrawOrder().back()->name(), "body");
  state_.SetAnimation(0, "walk", true);
  EXPECT_EQ(arm.attachmentName(), "arm");
  EXPECT_EQ(arm.color, Color::White());
  Step(0.125f);
  EXPECT_EQ(skeleton_.DrawOrder().front()->name(), "body");
}

TEST_F(Skeleton_State, CurvesShapeTheSegments) {
  state_.SetAnimation(0, "grow", false);
  Step(0.5f);
  EXPECT_FLOAT_EQ(body().scaleX, 1.0f);  // stepped: holds the first key
  Bone& arm = *skeleton_.FindBone("arm");
  EXPECT_NEAR(arm.rotation, 90 + 50.0f, 0.5f);  // an S-curve passes its middle at half time
  Step(0.125f);
  EXPECT_GT(arm.rotation - 90, 62.5f + 5);  // ahead of linear after the middle
}

}  // namespace
}  // namespace engine::skeleton
