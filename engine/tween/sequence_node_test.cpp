/*
 * Checks sequences through their handles: each test builds a timeline, steps the time, and
 * compares floats, transforms or the recorded events. The steps of 0.25 and 0.3125 s are exact in
 * binary, so item boundaries are hit exactly and many values can be compared without a tolerance.
 * The positions in the comments below count from the start of the sequence.
 */
#include "engine/tween/sequence_node.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

// The tweens write straight into a, b and c by reference, and the callbacks append to `events`, so
// a test reads its results from the fixture.
class Tween_Sequence : public TweenTest {
 protected:
  // A linear tween of one of the test floats from its current value to `end`.
  TweenHandle Of(float& v, float end, float duration, TweenDef def = {}) {
    def.duration = duration;
    if (def.ease == Ease::Unset) def.ease = Ease::Linear;
    return tweens().To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, def);
  }
  TweenCallback Note(const char* what) {
    // Only the pointer is captured and it is read when the callback runs, so `what` must live that
    // long; string literals do.
    return [this, what] { events.push_back(what); };
  }
  int Count(const char* what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }
  float a = 0.0f, b = 0.0f, c = 0.0f;
};

TEST_F(Tween_Sequence, InsertAndJoinAtTheSameTime) {
  SequenceHandle s = tweens().Sequence({.onComplete = Note("done")});
  s.Append(Of(a, 1.0f, 1.0f)).Insert(0.5f, Of(b, 1.0f, 1.0f)).Join(Of(c, 1.0f, 0.5f));
  // a covers 0 to 1 s, b 0.5 to 1.5 s and c 0.5 to 1 s, so the end of b sets the duration.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  // At 0.75 s both b and c are 0.25 s in, which is a quarter of b but half of c.
  Step(0.25f, 3);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f) << "Join starts with the item added last, the inserted one";
  Step(0.25f, 4);
  EXPECT_EQ((std::vector<float>{a, b, c}), (std::vector<float>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Count("done"), 1);
}

TEST_F(Tween_Sequence, NothingIsDroppedAtAStepBoundary) {
  SequenceHandle s = tweens().Sequence();
  s.Append(Of(a, 1.0f, 0.5f)).Append(Of(b, 1.0f, 0.5f));
  Step(0.3125f);
  EXPECT_FLOAT_EQ(a, 0.625f);
  // At 0.625 s the first child stops at its 0.5 s, and the second is 0.125 s into its own 0.5 s.
  Step(0.3125f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.25f) << "the time past the first step goes to the second";
}

TEST_F(Tween_Sequence, AnEaseOrACurveShapesTheWholeSequence) {
  SequenceHandle s = tweens().Sequence({.ease = Ease::InQuad});
  s.Append(Of(a, 1.0f, 1.0f)).Append(Of(b, 1.0f, 1.0f));
  Step(0.25f, 4);  // half the time: InQuad(0.5) = 0.25 of the content
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  Step(0.25f, 2);  // InQuad(0.75) = 0.5625 -> 1.125 s of content
  EXPECT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.125f);
  Step(0.25f, 2);
  EXPECT_EQ(b, 1.0f);

  // A keyframed curve from scene data does the same (smoothstep: 0.25 -> 0.15625).
  a = b = 0.0f;
  // Two steps are 0.5 s of 2 s, a quarter of the time; 0.15625 of the 2 s content is 0.3125 s,
  // still inside the first child.
  SequenceHandle curved = tweens().Sequence({.curve = AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}}});
  curved.Append(Of(a, 1.0f, 1.0f)).Append(Of(b, 1.0f, 1.0f));
  Step(0.25f, 2);
  EXPECT_FLOAT_EQ(a, 0.3125f);
}

TEST_F(Tween_Sequence, CallbacksRunInTimeOrderEveryRestartLoop) {
  SequenceHandle s = tweens().Sequence({.loops = 2, .onStepComplete = Note("seq step"), .onComplete = Note("seq done")});
  // "begin" sits at 0, "middle" at 0.25 and "end" at 0.5 s, so a loop takes two steps. The
  // inserted callback does not move the end of the content.
  s.AppendCallback(Note("begin")).Append(Of(a, 1.0f, 0.5f)).InsertCallback(0.25f, Note("middle")).AppendCallback(Note("end"));
  const std::vector<std::vector<std::string>> frames = {
      {"begin", "middle"},
      {"end", "seq step", "begin"},  // one loop ends and the next begins in the same update
      {"middle"},
      {"end", "seq step", "seq done"},
      {},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    // Clearing at each frame checks the update a callback runs in, not just the order.
    events.clear();
    Step(0.25f);
    EXPECT_EQ(events, frames[f]) << "frame " << f + 1;
  }
}

TEST_F(Tween_Sequence, YoyoPlaysBackwardWithoutRunningCallbacks) {
  // A turn, a rest, forever there and back; the sound only on the way out.
  SequenceHandle s = tweens().Sequence({.loops = -1, .loopType = LoopType::Yoyo});
  s.AppendCallback(Note("sound")).Append(Of(a, 1.0f, 0.5f)).AppendInterval(0.5f);
  // A pass lasts 1 s. The fifth to eighth values read it backward, at 0.75, 0.5, 0.25 and 0 s, and
  // the ninth belongs to the next forward pass.
  const float expected[] = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f};
  for (size_t f = 0; f < std::size(expected); ++f) {
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, expected[f]) << "frame " << f + 1;
  }
  EXPECT_EQ(Count("sound"), 2) << "at the start of each forward pass";
}

TEST_F(Tween_Sequence, RestartLoopsPutEveryChildBackWhereItBegan) {
  Transform* hand = MakeTransform("hand");
  SequenceHandle s = tweens().Sequence({.loops = -1});
  s.Append(Of(a, 1.0f, 0.5f)).Append(LocalMoveX(hand, 2.0f, {.duration = 0.5f, .ease = Ease::Linear}));
  // A loop lasts 1 s, so 1.25 s leaves a halfway and the move, which begins at 0.5 s, not yet
  // reached.
  Step(0.25f, 5);  // 0.25 s into the second loop
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(hand->localPosition().x, 0.0f) << "the move waits at its start again";
  // At 0.75 s of the loop the move is half done, so x is 1 on its way to 2.
  Step(0.25f, 2);
  EXPECT_FLOAT_EQ(hand->localPosition().x, 1.0f);

  // Four scale tweens there and back end exactly on the scale they began from.
  Transform* tool = MakeTransform("tool");
  tool->SetLocalScale({2.0f, 2.0f, 2.0f});
  SequenceHandle pulse = tweens().Sequence();
  for (int i = 0; i < 4; ++i) pulse.Append(Scale(tool, i % 2 == 0 ? Vector3{2.2f, 2.2f, 2.2f} : Vector3{2, 2, 2}, {.duration = 0.25f}));
  Step(0.25f);
  EXPECT_EQ(tool->localScale(), (Vector3{2.2f, 2.2f, 2.2f}));
  // The four tweens last 1 s in total, so these steps go past the end; the exact comparison shows
  // that no rounding error is left in the scale.
  Step(0.25f, 4);
  EXPECT_EQ(tool->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(Tween_Sequence, PrependAndIntervalsPlaceItemsOnTheTimeline) {
  SequenceHandle s = tweens().Sequence();
  // Each prepend pushes back what is there: b ends up at 0.25 to 0.5 s, a at 0.5 to 1 s, and the
  // callback at 1.5 s, after the interval.
  s.Append(Of(a, 1.0f, 0.5f)).Prepend(Of(b, 1.0f, 0.25f)).PrependInterval(0.25f).AppendInterval(0.5f).AppendCallback(Note("end"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Step(0.25f);
  EXPECT_EQ(b, 0.0f);
  Step(0.25f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(a, 0.0f);
  Step(0.25f, 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_TRUE(events.empty());
  Step(0.25f, 2);
  EXPECT_EQ(Count("end"), 1);
}

TEST_F(Tween_Sequence, ASequenceDelayLeadsEveryLoop) {
  Transform* hint = MakeTransform("hint");
  SequenceHandle s = tweens().Sequence({.delay = 1.0f, .loops = -1});
  s.AppendCallback(Note("start"))
      .Append(Scale(hint, 1.2f, {.duration = 0.25f, .ease = Ease::Linear, .loops = 4, .loopType = LoopType::Yoyo}))
      .AppendCallback(Note("end"));
  // One pass is 1 s of lead-in plus four yoyo loops of 0.25 s.
  EXPECT_FLOAT_EQ(s.Duration(false), 2.0f);
  EXPECT_FLOAT_EQ(s.Delay(), 1.0f);
  Step(0.25f, 3);
  EXPECT_TRUE(events.empty()) << "the lead-in comes first";
  // At 1.25 s the content is 0.25 s in, where the first scale loop reaches its peak.
  Step(0.25f, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  EXPECT_FLOAT_EQ(hint->localScale().x, 1.2f);
  Step(0.25f, 3);
  EXPECT_EQ(Count("end"), 1);
  EXPECT_EQ(hint->localScale().x, 1.0f) << "an even number of yoyo loops ends where it began";
  // This reaches 3 s: the second pass began at 2 s and its lead-in has just ended.
  Step(0.25f, 4);
  EXPECT_EQ(Count("start"), 2) << "after the next lead-in";
}

TEST_F(Tween_Sequence, KillWithCompletionRunsEveryCallbackItPasses) {
  GameObject* panel = GameObject::Create("panel");
  SequenceHandle s = tweens().Sequence({.target = panel->transform(), .onComplete = Note("seq done")});
  s.Append(LocalMoveX(panel->transform(), -3.0f, {.duration = 1.0f, .ease = Ease::InBack, .onComplete = Note("move done")}))
      .AppendCallback([&] { panel->SetActive(false); });
  Step(0.25f);
  // The move has the same target as its sequence, yet only one kill is counted. Completing it
  // still takes the move to its end and runs the unfired callbacks, the child's before the
  // sequence's own.
  EXPECT_EQ(tweens().KillTarget(panel->transform(), true), 1);
  EXPECT_EQ(panel->transform()->localPosition().x, -3.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"move done", "seq done"}));
  Step(0.25f, 4);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(Tween_Sequence, NestedSequencesFollowTheirParent) {
  SequenceHandle inner = tweens().Sequence();
  inner.Append(Of(a, 1.0f, 0.25f)).Append(Of(b, 1.0f, 0.25f));
  SequenceHandle outer = tweens().Sequence({.loops = 2});
  // c fills the first half second and the inner sequence the second, so at 0.75 s a is done and b
  // has not begun.
  outer.Append(Of(c, 1.0f, 0.5f)).Append(inner);
  EXPECT_FLOAT_EQ(outer.Duration(false), 1.0f);
  Step(0.25f, 3);
  EXPECT_EQ((std::vector<float>{c, a, b}), (std::vector<float>{1.0f, 1.0f, 0.0f}));
  Step(0.25f, 2);  // the second loop rewinds everything
  EXPECT_EQ((std::vector<float>{c, a, b}), (std::vector<float>{0.5f, 0.0f, 0.0f}));
  Step(0.25f, 3);
  EXPECT_EQ((std::vector<float>{c, a, b}), (std::vector<float>{1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(Tween_Sequence, RefusesWhatCannotJoinAndKeepsChildrenUnderItsControl) {
  TweenHandle running = Of(a, 1.0f, 1.0f);
  Step(0.25f);
  SequenceHandle s = tweens().Sequence();
  s.Append(running);
  EXPECT_TRUE(log.Contains("TWEEN: Append of a tween that has started; ignored"));
  // The child is still accepted, but plays once: the sequence's duration below is its plain 0.5 s.
  TweenHandle child = Of(b, 1.0f, 0.5f, {.loops = -1});
  s.Append(child);
  EXPECT_TRUE(log.Contains("TWEEN: a tween inside a sequence cannot loop forever"));
  SequenceHandle other = tweens().Sequence();
  other.Append(child);
  EXPECT_TRUE(log.Contains("TWEEN: Append of a tween that is already in a sequence"));
  s.Append(s);
  EXPECT_TRUE(log.Contains("TWEEN: Append of a sequence into itself"));
  child.Kill();
  EXPECT_TRUE(log.Contains("TWEEN: Kill on a tween inside a sequence is ignored"));
  EXPECT_TRUE(child.IsActive());
  // This step starts the sequence, so its timeline can no longer grow and the interval below adds
  // nothing.
  Step(0.25f);
  s.AppendInterval(1.0f);
  EXPECT_TRUE(log.Contains("TWEEN: AppendInterval on a sequence that has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(child.IsPlaying());
  Step(0.25f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(child.IsActive()) << "it goes with its sequence";
}

TEST_F(Tween_Sequence, AnEmptySequenceCompletesAtOnceWithItsCallbacks) {
  SequenceHandle s = tweens().Sequence({.onComplete = Note("done")});
  // Both callbacks sit at 0 in content of no length. They run because the first move of a pass
  // includes its own start, in the order they were added.
  s.AppendCallback(Note("first")).AppendCallback(Note("second"));
  Step(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "done"}));
}

}  // namespace
}  // namespace engine::tween
