/*
 * Checks posing, skins and JSON reading against the small rig and against short inline documents.
 * The pose and skin tests each load a fresh skeleton, change it and compare positions or
 * attachments with fixed values. The reader tests feed damaged text and check both the result and
 * the logged lines through a LogCapture, which must exist before the calls whose lines it is to
 * hold.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_test_support.h"

namespace engine::skeleton {
namespace {

TEST(Skeleton_Pose, SetupPoseWorldTransformsFollowTheHierarchy) {
  Skeleton s(LoadRig());
  s.UpdateWorldTransform();
  Bone& arm = *s.FindBone("arm");
  EXPECT_FLOAT_EQ(arm.worldX, 0.5f);
  EXPECT_FLOAT_EQ(arm.worldY, 1.0f);
  EXPECT_NEAR(arm.WorldRotation(), 90.0f, 1e-4f);
  // A point 1 along the arm's x axis lies straight above the shoulder.
  Vector2 tip = arm.LocalToWorld({1, 0});
  EXPECT_NEAR(tip.x, 0.5f, 1e-5f);
  EXPECT_NEAR(tip.y, 2.0f, 1e-5f);
  EXPECT_EQ(s.FindBone("tail"), nullptr);
  EXPECT_EQ(s.FindSlot("body")->bone().name(), "body");
}

TEST(Skeleton_Pose, BoneOverridesReplaceThePoseAndMoveTheChildren) {
  Skeleton s(LoadRig());
  Bone& body = *s.FindBone("body");
  body.rotation = 30;  // as an animation would leave it
  body.scaleOverride = Vector2{2, 0.5f};
  body.positionOverride = Vector2{1, 1};
  s.ApplyBoneOverrides();
  s.UpdateWorldTransform();
  EXPECT_EQ(body.scaleX, 2.0f);
  // No rotation override was set, so the animated value must come through untouched.
  EXPECT_EQ(body.rotation, 30.0f);
  Bone& arm = *s.FindBone("arm");
  float r = 30 * Mathf::Deg2Rad;
  // The arm sits 0.5 along the body's x axis, doubled by the scale override and turned by 30
  // degrees about (1, 1): about (1.866, 1.5).
  EXPECT_NEAR(arm.worldX, 1 + std::cos(r) * 0.5f * 2, 1e-5f);
  EXPECT_NEAR(arm.worldY, 1 + std::sin(r) * 0.5f * 2, 1e-5f);
  body.scaleOverride.reset();
  // Going back to setup restores the scale once its override is gone; overrides themselves are not
  // part of the pose and outlast the reset.
  s.SetBonesToSetupPose();
  s.ApplyBoneOverrides();
  EXPECT_EQ(body.scaleX, 1.0f);
  EXPECT_EQ(body.x, 1.0f);  // the position override still holds
}

TEST(Skeleton_Skin, SkinsAndAttachmentsByNameWithFailuresReported) {
  LogCapture log;
  Skeleton s(LoadRig());
  Slot& body = *s.FindSlot("body");
  Slot& hat = *s.FindSlot("hat");
  EXPECT_EQ(body.attachment()->path, "body");  // the default skin before any skin is set
  EXPECT_TRUE(s.SetSkin("white"));
  // Setting a skin swaps the attachment a slot already shows for the one of the same name in the
  // new skin.
  EXPECT_EQ(body.attachment()->path, "body_white");
  EXPECT_TRUE(s.SetAttachment("hat", "hat_0"));
  EXPECT_EQ(hat.attachmentName(), "hat_0");
  EXPECT_TRUE(s.SetAttachment("arm", "arm"));  // found in the default skin

  const struct { const char* slot; const char* attachment; const char* logged; } failures[] = {
      {"hat", "hat_9", "SKELETON: attachment \"hat_9\" not found for slot \"hat\" in \"rig\""},
      {"cape", "cape_0", "SKELETON: slot \"cape\" not found in \"rig\""},
  };
  for (const auto& f : failures) {
    EXPECT_FALSE(s.SetAttachment(f.slot, f.attachment));
    EXPECT_TRUE(log.Contains(f.logged)) << f.logged;
  }
  EXPECT_EQ(hat.attachmentName(), "hat_0");  // a failed set leaves the slot alone

  EXPECT_TRUE(s.SetSkin("black"));
  EXPECT_EQ(body.attachment()->path, "body_black");
  EXPECT_EQ(hat.attachmentName(), "hat_0");  // black has no hat_0: the old one stays
  // Setup shows no hat but keeps the black skin, so body is looked up in black again.
  s.SetSlotsToSetupPose();
  EXPECT_EQ(hat.attachment(), nullptr);
  EXPECT_EQ(body.attachment()->path, "body_black");
  EXPECT_TRUE(s.SetAttachment("body", ""));
  EXPECT_EQ(body.attachment(), nullptr);
  EXPECT_FALSE(s.SetSkin("purple"));
  EXPECT_TRUE(log.Contains("SKELETON: skin \"purple\" not found in \"rig\""));
  EXPECT_EQ(s.skin()->name(), "black");
}

TEST(Skeleton_Json, StructuralFaultsFailAndLocalFaultsAreSkipped) {
  LogCapture log;
  // logged is a part of a line, not the whole. In the third case bone "b" exists, but after its
  // child, and parents must come first.
  const struct { const char* text; const char* logged; } broken[] = {
      {"[1, 2]", "SKELETON: not a JSON object: t"},
      {"{\"bones\": []}", "SKELETON: no bones in t"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "unknown parent \"b\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "unknown bone \"x\""},
  };
  for (const auto& b : broken) {
    EXPECT_EQ(ReadSkeletonJson(b.text, "t"), nullptr) << b.text;
    EXPECT_TRUE(log.Contains(b.logged)) << b.logged;
  }
  // Three faults that stay local: a bad colour, a timeline on an unknown bone and a key of an
  // undefined event. Root's key at time 2 is the part that must survive.
  auto data = ReadSkeletonJson(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "color": "#zz0000"}],
    "animations": {"a": {
      "bones": {"ghost": {"rotate": [{"time": 0, "angle": 1}]}, "root": {"rotate": [{"time": 2, "angle": 5}]}},
      "events": [{"time": 1, "name": "nobody"}]}}})", "t");
  ASSERT_NE(data, nullptr);
  const Animation* a = data->FindAnimation("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->bones.size(), 1u);
  EXPECT_TRUE(a->events.empty());
  EXPECT_FLOAT_EQ(a->duration, 2.0f);  // the last key when no duration is given
  EXPECT_EQ(data->slots[0].color, Color::White());
  EXPECT_TRUE(log.Contains("names an unknown bone \"ghost\""));
  EXPECT_TRUE(log.Contains("fires an undefined event \"nobody\""));
  EXPECT_TRUE(log.Contains("bad colour"));
}

TEST(Skeleton_Json, DeepWrongAndHugeMembersNeverThrowOrOverflow) {
  // Far deeper than the 512 levels allowed, so the reader must refuse it by depth instead of
  // recursing until the stack runs out.
  const std::string deep(100000, '[');
  // 1e300 and -1e39 exceed a float, whose limit is about 3.4e38, so such members fall back to
  // their defaults. In the last case t is slot 1 of 2: its offset is clamped to 3, giving place 4;
  // s gets -3, giving place -3.
  const struct {
    const char* what;
    std::string text;
    bool loads;
    const char* logged;
  } cases[] = {
      {"deep document", deep + std::string(100000, ']'), false, "nesting deeper than 512 levels"},
      {"deep skeleton member", R"({"skeleton":)" + std::string(600, '[') + std::string(600, ']') + "}", false,
       "nesting deeper"},
      {"members of the wrong kind", R"({"skeleton":5,"bones":[{"name":7,"x":"a","rotation":1e300,"length":[1]}],
          "slots":{"a":1},"skins":[1],"events":3,"animations":{"a":7,"b":{"bones":[1],"slots":2,"drawOrder":{"x":1},
          "events":"e"}}})", true, ""},
      {"keys of the wrong kind", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":[1e300,0,0]}],
          "events":{"e":{"int":1e300,"float":-1e39}},
          "animations":{"a":{"bones":{"root":{"rotate":[5,{"time":"x","angle":1e300,"curve":[1e300,0,1,1]}],
              "scale":{"x":1}}},"slots":{"s":{"color":[7],"attachment":"x"}},
              "drawOrder":[5,{"time":1,"offsets":7}],"events":[{"name":"e","int":1e300}]}}})", true, "bad colour"},
      {"draw-order offset at the int limit", R"({"bones":[{"name":"root"}],
          "slots":[{"name":"s","bone":"root"},{"name":"t","bone":"root"}],
          "animations":{"a":{"drawOrder":[{"time":0,"offsets":[{"slot":"t","offset":2147483647}]},
                                          {"time":1,"offsets":[{"slot":"s","offset":-2147483648}]}]}}})", true,
       "moves a slot out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so one case's lines cannot satisfy another.
    LogCapture log;
    auto data = ReadSkeletonJson(c.text, "t");
    EXPECT_EQ(data != nullptr, c.loads);
    // An empty logged asks for no particular line.
    EXPECT_TRUE(!*c.logged || log.Contains(c.logged));
    EXPECT_FALSE(log.Contains("malformed skeleton data"));  // nothing reached the exception backstop
  }
}

}  // namespace
}  // namespace engine::skeleton
