/*
 * Steps an engine frame by frame and checks the values tweens write, the order of their callbacks
 * and what stays active. Step takes a frame length in seconds and, optionally, a number of frames,
 * so expected values follow from adding up frame lengths. The first half works through handles,
 * ids and targets, with events and log from the fixture as shared records. The second half plays
 * one scene twice, once on the packed lane and once on the nodes' own path, and compares the
 * recordings bit for bit. It also destroys targets while tweens in the lane still refer to them.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

using Tween_Basics = TweenTest;
using Tween_Loops = TweenTest;
using Tween_Control = TweenTest;
using Tween_Target = TweenTest;

// A float the tests tween through a getter and a setter, recording callbacks.
struct Probe {
  float value = 0.0f;
  std::vector<std::string>* events = nullptr;
  // The lambdas here and below capture `this`, so a Probe must stay alive and in place until its
  // tween has ended.
  Getter<float> get() { return [this] { return value; }; }
  Setter<float> set() { return [this](float v) { value = v; }; }
  TweenCallback note(std::string what) {
    // The text is copied into the callback, but `events` is followed when the callback fires, so
    // it must be set by then.
    return [this, what] { events->push_back(what); };
  }
  // The update note records `value` as the callback finds it, so a test also sees that the setter
  // ran before onUpdate. std::to_string prints six decimals, hence "update 0.500000".
  TweenDef def(float duration) {
    TweenDef d;
    d.duration = duration;
    d.ease = Ease::Linear;
    d.onStart = note("start");
    d.onPlay = note("play");
    d.onUpdate = [this](const TweenHandle&) { events->push_back("update " + std::to_string(value)); };
    d.onStepComplete = note("step");
    d.onComplete = note("complete");
    d.onKill = note("kill");
    return d;
  }
};

TEST_F(Tween_Basics, EndValuesAreExactForEveryKindOfEase) {
  for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::InOutElastic, Ease::OutBounce, Ease::InOutSine, Ease::InExpo}) {
    Transform* t = MakeTransform("mover", {0.1f, 0.3f, 0.0f});
    LocalMoveX(t, 0.7f, {.duration = 0.3f, .ease = ease});
    Scale(t, 1.3f, {.duration = 0.3f, .ease = ease});
    // 20 frames of 1/60 s make about 0.333 s, past the 0.3 s duration, so both tweens finish and
    // are gone before the next ease reuses the same names.
    Step(1.0f / 60.0f, 20);
    // Exact comparison on purpose: the last write must be the end value itself, not a start plus a
    // difference that may round to a neighbouring float.
    EXPECT_EQ(t->localPosition().x, 0.7f) << EaseName(ease);
    EXPECT_EQ(t->localPosition().y, 0.3f) << "an axis shortcut leaves the other axes";
    EXPECT_EQ(t->localScale(), (Vector3{1.3f, 1.3f, 1.3f})) << EaseName(ease);
  }
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(Tween_Basics, ZeroDurationReachesTheEndAtItsFirstUpdateEvenWithTimeStopped) {
  Probe p{0.0f, &events};
  // With a time scale of 0 the frame adds no scaled time, so the tween has to finish on an update
  // of zero seconds.
  engine.time().timeScale = 0.0f;
  tweens().To<float>(p.get(), p.set(), 4.0f, p.def(0.0f));
  EXPECT_EQ(p.value, 0.0f) << "tweens start at their first update";
  Step(0.25f);
  EXPECT_EQ(p.value, 4.0f);
  // Even a pass of no length runs the full order: the value is written before "update", and the
  // step comes before the completion that kills the tween.
  EXPECT_EQ(events, (std::vector<std::string>{"play", "start", "update 4.000000", "step", "complete", "kill"}));
}

TEST_F(Tween_Loops, CallbacksFrameByFrameForAYoyoOfTwoLoops) {
  Probe p{0.0f, &events};
  TweenDef def = p.def(0.5f);
  def.loops = 2;
  def.loopType = LoopType::Yoyo;
  tweens().To<float>(p.get(), p.set(), 1.0f, def);
  // One row per 0.25 s frame. At 0.5 s pass 0 ends and pass 1 starts mirrored at its far end, so
  // the value is 1. At 1.0 s the pass is held at the last one, 1, with 0.5 s inside it, which
  // mirrored gives 0. The empty row shows that a killed tween stays silent.
  const std::vector<std::vector<std::string>> frames = {
      {"play", "start", "update 0.500000"},
      {"step", "update 1.000000"},  // the turn: the first direction counts as a loop
      {"update 0.500000"},
      {"update 0.000000", "step", "complete", "kill"},
      {},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    // Cleared before each step so that a row is compared with the callbacks of its own frame
    // alone.
    events.clear();
    Step(0.25f);
    EXPECT_EQ(events, frames[f]) << "frame " << f + 1;
  }
}

TEST_F(Tween_Loops, LoopTypesEndWhereTheyShould) {
  struct Row {
    LoopType type;
    int loops;
    float end;
    int steps;
  };
  // An odd number of yoyo passes ends at the far value and an even number back at the start.
  // Incremental adds the distance once per pass, so three passes from 0 to 1 end at 3.
  const Row rows[] = {
      {LoopType::Restart, 3, 1.0f, 3},
      {LoopType::Yoyo, 3, 1.0f, 3},
      {LoopType::Yoyo, 4, 0.0f, 4},
      {LoopType::Incremental, 3, 3.0f, 3},
  };
  for (const Row& row : rows) {
    float v = 0.0f;
    int steps = 0, completes = 0;
    tweens().To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f,
                       {.duration = 0.5f, .ease = Ease::OutQuad, .loops = row.loops, .loopType = row.type,
                        .onStepComplete = [&] { ++steps; }, .onComplete = [&] { ++completes; }});
    // A 0.5 s pass takes two frames. The two extra frames would expose a step or completion that
    // fires again after the end.
    Step(0.25f, 2 * row.loops + 2);
    EXPECT_EQ(v, row.end) << "loops " << row.loops;
    EXPECT_EQ(steps, row.steps);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(Tween_Loops, InfiniteRestartStartsEveryLoopAfreshAndNeverCompletes) {
  float v = 0.0f;
  bool completed = false;
  TweenHandle h = tweens().To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f,
                                     {.duration = 0.5f, .ease = Ease::Linear, .loops = -1,
                                      .onComplete = [&] { completed = true; }});
  Step(0.25f, 9);  // 2.25 s: half way through the fifth loop
  EXPECT_FLOAT_EQ(v, 0.5f);
  // 2.25 s divided by 0.5 s is 4.5, rounded down to 4 finished loops, with the remaining 0.25 s
  // being half a pass.
  EXPECT_EQ(h.CompletedLoops(), 4);
  EXPECT_TRUE(std::isinf(h.Duration()));
  EXPECT_FLOAT_EQ(h.ElapsedPercentage(), 0.5f);
  EXPECT_FALSE(completed);
  // Completing a tween that loops forever ends its current loop.
  h.Complete();
  // The pass under way is number 4, and a restarting pass ends at 1.0. Auto-kill then makes the
  // handle inactive.
  EXPECT_EQ(v, 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween_Target, KillByTargetWithCompletionRunsOnCompleteOnce) {
  Transform* t = MakeTransform();
  Transform* other = MakeTransform("other");
  int moveDone = 0, scaleDone = 0, seqDone = 0, seqCallback = 0, kills = 0;
  LocalMoveX(t, 2.0f, {.duration = 1.0f, .onComplete = [&] { ++moveDone; }, .onKill = [&] { ++kills; }});
  Scale(t, 3.0f, {.duration = 1.0f, .loops = -1, .loopType = LoopType::Yoyo, .onComplete = [&] { ++scaleDone; }});
  // The sequence moves nothing of `t`; giving it `t` as target is what lets the calls by target
  // find it, which makes the count 3.
  SequenceHandle seq = tweens().Sequence({.target = t, .onComplete = [&] { ++seqDone; }});
  seq.AppendInterval(1.0f).AppendCallback([&] { ++seqCallback; });
  int otherDone = 0;
  TweenHandle otherMove = LocalMoveY(other, 1.0f, {.duration = 1.0f, .onComplete = [&] { ++otherDone; }});
  Step(0.25f);

  EXPECT_EQ(tweens().PlayingCountTarget(t), 3);
  // Killing with completion runs each tween to its end first. The empty second half of the
  // sequence is played too, so the appended callback fires although only 0.25 s have passed.
  EXPECT_EQ(tweens().KillTarget(t, true), 3);
  EXPECT_EQ(t->localPosition().x, 2.0f);
  // The endless yoyo is still in its first, unmirrored pass, so completing it lands on 3 and not
  // on the start scale.
  EXPECT_EQ(t->localScale(), (Vector3{3.0f, 3.0f, 3.0f}));
  EXPECT_EQ(tweens().PlayingCountTarget(t), 0);
  // Two more frames after the kill: a tween still queued for an update would raise one of the
  // counters to 2.
  Step(0.25f, 2);
  EXPECT_EQ((std::vector<int>{moveDone, scaleDone, seqDone, seqCallback, kills}), (std::vector<int>{1, 1, 1, 1, 1}));

  // Without completion nothing completes and the value stays where it was.
  const float y = other->localPosition().y;
  EXPECT_EQ(tweens().KillTarget(other), 1);
  Step(0.25f, 8);
  EXPECT_EQ(otherDone, 0);
  EXPECT_EQ(other->localPosition().y, y);
  EXPECT_FALSE(otherMove.IsActive());
  // A null target matches nothing, not even tweens made without a target.
  EXPECT_EQ(tweens().KillTarget(nullptr, true), 0);
}

TEST_F(Tween_Control, ByIdPauseResumeAndKill) {
  Transform* t = MakeTransform();
  Transform* u = MakeTransform("u");
  GameObject* owner = GameObject::Create("owner");
  // The three tweens use three kinds of id: a string, a number and an object.
  LocalMoveY(t, 4.0f, {.duration = 1.0f, .ease = Ease::Linear, .id = "MoveCharacterTween"});
  LocalMoveX(u, 4.0f, {.duration = 4.0f, .ease = Ease::Linear, .id = 7});
  LocalMoveZ(u, 4.0f, {.duration = 4.0f, .ease = Ease::Linear, .id = TweenId(owner)});
  Step(0.25f);
  EXPECT_EQ(tweens().Pause("MoveCharacterTween"), 1);
  EXPECT_EQ(tweens().PlayingCount("MoveCharacterTween"), 0);
  Step(0.25f, 2);
  // The move covers 4 units in 1 s, so the first frame gives 1. The two paused frames add nothing,
  // and the next frame after Play gives 2.
  EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f) << "a paused tween stands still";
  EXPECT_EQ(tweens().Play("MoveCharacterTween"), 1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(t->localPosition().y, 2.0f);

  EXPECT_EQ(tweens().Kill(7), 1);
  EXPECT_EQ(tweens().Kill(TweenId(owner), true), 1);
  // This kill asked for completion, so z jumps to its end, while the tween with id 7 was dropped
  // where it stood.
  EXPECT_EQ(u->localPosition().z, 4.0f);
  EXPECT_EQ(tweens().Kill(TweenId()), 0) << "an empty id names nothing";
  EXPECT_EQ(tweens().Kill("StageEndMoveTween"), 0);
  Step(0.25f);
  // Four frames of 0.25 s at 1 unit per second had passed before the kill, so x stays at 1.
  EXPECT_FLOAT_EQ(u->localPosition().x, 1.0f) << "killed at 1 s, never moved again";
  // What remains is the string-id tween, which has played 0.75 s of its 1 s because of the pause.
  EXPECT_EQ(tweens().ActiveCount(), 1);
}

TEST_F(Tween_Target, ADestroyedTargetEndsItsTweensQuietly) {
  // Both ways of destroying an object are covered: at once, and through the deferred Destroy.
  for (bool immediate : {false, true}) {
    GameObject* go = GameObject::Create("doomed");
    Transform* t = go->transform();
    int callbacks = 0;
    // Counts onComplete and onKill together, since a lost target must trigger neither of them.
    auto count = [&] { ++callbacks; };
    TweenHandle move = LocalMoveX(t, 5.0f, {.duration = 1.0f, .onComplete = count, .onKill = count});
    // A generic tween whose setter holds a raw pointer: the target Ref guards it.
    TweenHandle raw = tweens().To<Vector3>([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                                           Vector3{2, 2, 2}, {.duration = 1.0f, .target = go, .onComplete = count});
    // One frame first, so that both tweens have been set up and have written to the object before
    // it goes away.
    Step(0.25f);
    if (immediate) DestroyImmediate(go);
    else Destroy(go);
    // Eight frames make 2 s, twice the duration, so a tween that survived would have completed and
    // been counted.
    Step(0.25f, 8);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(raw.IsActive());
    EXPECT_EQ(callbacks, 0) << (immediate ? "immediate" : "deferred");
    move.Complete();  // a stale handle does nothing
    EXPECT_EQ(callbacks, 0);
  }
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(Tween_Basics, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
  Transform* t = MakeTransform("walker", {0.0f, 2.4f, 1.0f});
  int done = 0;
  // The distance is 0, so 0 / 0.5 gives a duration of 0 and the tween ends at its first update.
  TweenHandle stay = LocalMoveY(t, 2.4f, {.ease = Ease::Linear, .speed = 0.5f, .onComplete = [&] { ++done; }});
  Step(0.25f);
  EXPECT_EQ(done, 1) << "zero distance completes at once";
  EXPECT_FALSE(stay.IsActive());

  // From 2.4 to 0.4 is 2 units, which at 0.5 units per second takes 4 s. The first 0.25 s covers
  // 0.125, and 15 more frames reach 4 s.
  TweenHandle walk = LocalMoveY(t, 0.4f, {.ease = Ease::Linear, .speed = 0.5f, .onComplete = [&] { ++done; }});
  Step(0.25f);
  EXPECT_FLOAT_EQ(walk.Duration(), 4.0f);
  EXPECT_FLOAT_EQ(t->localPosition().y, 2.4f - 0.125f);
  Step(0.25f, 15);
  EXPECT_EQ(t->localPosition().y, 0.4f);
  EXPECT_EQ(done, 2);

  // Emptied so that the check below can match only a warning from the tween that follows.
  log.Clear();
  // A speed of 0 cannot give a duration, so the tween warns and completes at once instead of
  // dividing by zero.
  LocalMoveY(t, 9.0f, {.speed = 0.0f, .onComplete = [&] { ++done; }});
  Step(0.25f);
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(log.Contains("TWEEN: a speed-based tween needs a speed above 0"));
}

TEST_F(Tween_Basics, UnscaledTweensAndDelayedCallsRunWhileTimeStandsStill) {
  engine.time().timeScale = 0.0f;
  Transform* t = MakeTransform();
  LocalMoveX(t, 1.0f, {.duration = 0.5f});
  LocalMoveY(t, 1.0f, {.duration = 0.5f, .unscaled = true});
  int scaledCalls = 0, unscaledCalls = 0;
  tweens().DelayedCall(0.4f, [&] { ++scaledCalls; });
  tweens().DelayedCall(0.4f, [&] { ++unscaledCalls; }, true);
  // Three frames make 0.75 s of real time, enough for the 0.5 s move and the 0.4 s call, but 0 s
  // of scaled time for the other two.
  Step(0.25f, 3);
  EXPECT_EQ(t->localPosition().x, 0.0f);
  EXPECT_EQ(t->localPosition().y, 1.0f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(unscaledCalls, 1);
}

TEST_F(Tween_Basics, FromRelativeAndDelay) {
  Transform* t = MakeTransform();
  // The object's current x of 0 becomes the end and 5 the start, so x finishes at 0.
  LocalMoveX(t, 5.0f, {.duration = 0.5f, .from = true});
  EXPECT_EQ(t->localPosition().x, 5.0f) << "a From tween shows its from value at creation";
  // The 2 is added to the y found at the first update, not at creation. The position set on the
  // next line makes that 1, so y ends at 3.
  LocalMoveY(t, 2.0f, {.duration = 0.5f, .relative = true});
  t->SetLocalPosition({5.0f, 1.0f, 0.0f});  // the relative tween starts from here
  // A delayed tween takes its start value when the delay is over.
  LocalMoveZ(t, 3.0f, {.duration = 0.5f, .ease = Ease::Linear, .delay = 0.5f});
  Step(0.25f);
  Vector3 p = t->localPosition();
  // Changes z during the delay, keeping the x and y that the other two tweens have just written.
  p.z = 1.0f;
  t->SetLocalPosition(p);
  Step(0.25f, 2);
  // At 0.75 s the delayed tween is 0.25 s into its 0.5 s, halfway from 1 to 3. Had it taken z at
  // creation, the result would be 1.5.
  EXPECT_FLOAT_EQ(t->localPosition().z, 2.0f);
  Step(0.25f);
  EXPECT_EQ(t->localPosition(), (Vector3{0.0f, 3.0f, 3.0f}));
}

TEST_F(Tween_Basics, FromAGivenValue) {
  Transform* heart = MakeTransform();
  heart->SetLocalScale({2.0f, 2.0f, 2.0f});
  // The given start replaces the current scale of 2, so halfway to 0.6 the scale is 0.8.
  Scale(heart, 0.6f, {.duration = 0.5f, .ease = Ease::Linear, .fromValue = Vector3{1.0f, 1.0f, 1.0f}});
  EXPECT_EQ(heart->localScale(), (Vector3{1.0f, 1.0f, 1.0f})) << "at once, before the first update";
  Step(0.25f);
  EXPECT_FLOAT_EQ(heart->localScale().x, 0.8f);
  float v = 3.0f;
  tweens().To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, {.duration = 0.5f}).From(9.0f);
  EXPECT_EQ(v, 9.0f);
  // LocalMoveX tweens a single float, so a Vector3 start is refused with a log line.
  LocalMoveX(heart, 1.0f, {.duration = 0.5f}).From(Vector3{});
  EXPECT_TRUE(log.Contains("TWEEN: this tween cannot start from a value of that kind"));
  Step(0.25f);
  // The scale has had its two frames here. The float tween was made one frame later and needs
  // another step before it reaches 1.
  EXPECT_EQ(heart->localScale(), (Vector3{0.6f, 0.6f, 0.6f}));
  Step(0.25f);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(Tween_Control, HandleControlsOfAKeptTween) {
  Probe p{0.0f, &events};
  TweenDef def = p.def(1.0f);
  // Without this the tween would be killed on completing, and the Rewind and Restart below would
  // act on a dead handle.
  def.autoKill = false;
  def.paused = true;
  TweenHandle h = tweens().To<float>(p.get(), p.set(), 1.0f, def);
  Step(0.25f);
  EXPECT_TRUE(events.empty()) << "created paused";
  h.Play();
  Step(0.25f, 2);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
  EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
  h.Goto(0.75f);
  EXPECT_FLOAT_EQ(p.value, 0.75f);
  EXPECT_FALSE(h.IsPlaying()) << "Goto without andPlay pauses";
  h.Goto(0.25f, true);
  // From 0.25 s, four frames lead to 1.25 s, past the end; the position is held at 1 s and the
  // value at exactly 1.
  Step(0.25f, 4);
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_TRUE(h.IsComplete());
  EXPECT_TRUE(h.IsActive()) << "autoKill false keeps it";
  h.Rewind();
  EXPECT_EQ(p.value, 0.0f);
  events.clear();
  // Completing left the tween not playing, so Restart counts as a new start and fires "play"
  // first.
  h.Restart();
  Step(0.25f, 4);
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_EQ(events.front(), "play");
  EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 1);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(events.back(), "kill");
}

TEST_F(Tween_Control, CallbacksMayKillCreateAndCompleteFreely) {
  Transform* t = MakeTransform();
  int kills = 0, completes = 0;
  // Kills itself (through its target) from its own update: nothing more happens.
  LocalMoveX(t, 1.0f, {.duration = 1.0f,
                       .onUpdate = [&] { tweens().KillTarget(t); },
                       .onComplete = [&] { ++completes; },
                       .onKill = [&] { ++kills; }});
  // Creates a tween from its onComplete: the new one starts next frame.
  TweenHandle made;
  tweens().DelayedCall(0.0f, [&] { made = LocalMoveY(t, 1.0f, {.duration = 0.25f, .ease = Ease::Linear}); });
  // Completes a tween of another target from inside a callback.
  Transform* u = MakeTransform("u");
  // With a duration of 10 s, x can be 3 after one frame only because the callback completed the
  // tween.
  TweenHandle uMove = LocalMoveX(u, 3.0f, {.duration = 10.0f});
  tweens().DelayedCall(0.0f, [&] { uMove.Complete(); });
  Step(0.25f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(made.IsActive());
  // The tween made inside the callback is active but has not been updated in the frame that
  // created it. The next 0.25 s frame is its whole duration.
  EXPECT_EQ(t->localPosition().y, 0.0f);
  EXPECT_EQ(u->localPosition().x, 3.0f);
  Step(0.25f);
  EXPECT_EQ(t->localPosition().y, 1.0f);
}

TEST_F(Tween_Basics, CapacityIsAHintNotALimit) {
  tweens().SetCapacity(1250, 312);
  int done = 0;
  // 2000 calls exceed both numbers given above, so the manager has to grow and still run each of
  // them once.
  for (int i = 0; i < 2000; ++i) tweens().DelayedCall(0.1f, [&] { ++done; });
  Step(0.25f);
  EXPECT_EQ(done, 2000);
}

TEST_F(Tween_Basics, TweensLiveAcrossSceneLoadsButNotTheirTargets) {
  float v = 0.0f;
  int calls = 0;
  // Neither this tween nor the delayed call is given a target, so nothing ties them to the scene
  // being replaced.
  tweens().Value(0.0f, 1.0f, [&](float x) { v = x; }, {.duration = 1.0f, .ease = Ease::Linear});
  tweens().DelayedCall(0.5f, [&] { ++calls; });
  Transform* t = MakeTransform();
  int sceneTweenCallbacks = 0;
  LocalMoveX(t, 1.0f, {.duration = 1.0f, .onComplete = [&] { ++sceneTweenCallbacks; }});
  Step(0.25f);
  engine.scenes().NewScene("Next");
  // With the frame before the load this makes 1.25 s, enough for the value tween to end. The move
  // lost its transform and must end without onComplete.
  Step(0.25f, 4);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sceneTweenCallbacks, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(Tween_Basics, InstallIsIdempotentAndTheFacadeInstallsWhenNeeded) {
  // If a second install added a second update per frame, x would read 0.5 below instead of 0.25.
  InstallTween(engine);
  Transform* t = MakeTransform();
  LocalMoveX(t, 1.0f, {.duration = 1.0f, .ease = Ease::Linear});
  Step(0.25f);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f) << "one update a frame";

  Engine bare;
  EXPECT_EQ(bare.TryGet<TweenManager>(), nullptr);
  // Asking for the manager while `bare` has none installs one and logs it; the pointer returned
  // must be the one `bare` then holds.
  TweenManager* installed = &Tweens();
  EXPECT_EQ(installed, bare.TryGet<TweenManager>());
  EXPECT_TRUE(log.Contains("TWEEN: the tween part was not installed"));
}

TEST_F(Tween_Basics, BadInputGetsALogLineAndASafeDefault) {
  // Refused tweens return an inactive handle, so callers can go on chaining calls without a null
  // check.
  EXPECT_FALSE(tweens().To<float>([] { return 0.0f; }, nullptr, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("TWEEN: a tween needs a setter"));
  EXPECT_FALSE(LocalMoveX(nullptr, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("TWEEN: LocalMoveX of a missing object"));
  float v = 0.0f;
  // Neither the negative duration nor the NaN delay may hold the tween back: it has to reach 2 in
  // the next frame.
  tweens().To<float>([&] { return v; }, [&](float x) { v = x; }, 2.0f, {.duration = -1.0f, .delay = NAN});
  EXPECT_TRUE(log.Contains("TWEEN: duration -1"));
  Step(0.25f);
  EXPECT_EQ(v, 2.0f);
  // Zero length and endless loops would spin forever: it plays once.
  int steps = 0;
  tweens().To<float>([&] { return v; }, [&](float x) { v = x; }, 3.0f,
                     {.loops = -1, .onStepComplete = [&] { ++steps; }});
  Step(0.25f, 2);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(log.Contains("TWEEN: a tween of zero duration cannot loop forever"));
  // An exception in a callback is logged and the frame goes on.
  tweens().DelayedCall(0.0f, [] { throw std::runtime_error("boom"); });
  // Made after the throwing call and due in the same frame, so v becomes 9 only if the exception
  // did not stop the update.
  tweens().DelayedCall(0.0f, [&] { v = 9.0f; });
  Step(0.25f);
  EXPECT_TRUE(log.Contains("TWEEN: a tween callback threw: boom"));
  EXPECT_EQ(v, 9.0f);
}

}  // namespace
}  // namespace engine::tween

namespace engine::tween {
namespace {

// Bits of every placement the tweens write, and what their handles read.
struct Recording {
  std::vector<uint32_t> bits;
  // Bits rather than floats are compared, which tells 0 from -0 and lets two equal NaN patterns
  // match.
  void Add(float v) { bits.push_back(std::bit_cast<uint32_t>(v)); }
  void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
};

// Plain transform tweens move from the manager's packed lane without their
// nodes, and a sequence's plain children from its own entries; the same scene
// played with every tween touched before each frame (a change through a handle
// sends all of them down their nodes' own path) must write the same bits, read
// the same through handles (a child's too), and show a callback of one tween
// the others in creation order.
class Tween_Lane : public TweenTest {
 protected:
  Recording Play(bool touchEveryFrame);
  // Filled by the test before Play, which uses indices 0 to 10 and so needs at least 11
  // transforms.
  std::vector<Transform*> ts;
};

Recording Tween_Lane::Play(bool touchEveryFrame) {
  // Endless tweens of an earlier run are still active, so they are removed before the placements
  // are reset; otherwise the second run would not start from the same state.
  tweens().KillAll();
  for (size_t i = 0; i < ts.size(); ++i) {
    ts[i]->SetLocalPosition({0.1f * i, 0.0f, 0.0f});
    ts[i]->SetLocalScale({1, 1, 1});
  }
  // The callbacks below hold a reference to this local. After Play returns, no frame may run until
  // KillAll has removed them.
  Recording seen;
  std::vector<TweenHandle> hs = {
      LocalMove(ts[0], {3.0f, 1.0f, -2.0f}, {.duration = 0.37f, .loops = -1, .loopType = LoopType::Yoyo}),
      LocalMoveX(ts[1], 4.0f, {.duration = 0.25f, .ease = Ease::Linear, .loops = 3}),
      // Its update reads a tween made before (already moved) and one made after.
      LocalMoveY(ts[2], 1.0f, {.duration = 10.0f, .onUpdate = [this, &seen](const TweenHandle&) {
                   seen.Add(ts[0]->localPosition()), seen.Add(ts[3]->localScale());
                 }}),
      Scale(ts[3], 1.5f, {.duration = 0.3f, .ease = Ease::OutBack, .loops = 5, .loopType = LoopType::Yoyo}),
      ScaleY(ts[4], 0.2f, {.duration = 0.05f, .ease = Ease::InOutSine, .loops = -1}),  // passes skipped in a frame
      LocalMoveZ(ts[5], 1.0f, {.duration = 0.2f, .loops = 4, .loopType = LoopType::Incremental}),
      LocalMove(ts[6], {1, 1, 1}, {.duration = 0.3f, .delay = 0.1f, .loops = -1, .loopType = LoopType::Yoyo,
                                  .unscaled = true}),
      ScaleX(ts[7], 3.0f, {.duration = 0.4f, .ease = Ease::Flash, .overshoot = 2.0f, .loops = -1}),
  };
  // Children that start, run across frames and end inside one frame, a child
  // that loops itself, callbacks between them, and sequences that restart, run
  // back (yoyo) and ease as a whole.
  const TweenHandle pulse = Scale(ts[8], 1.3f, {.duration = 0.2f, .ease = Ease::OutBack});
  // Kept as handles, like `pulse`, because the test also reads the times of children owned by a
  // sequence.
  const TweenHandle bob = LocalMoveY(ts[9], 0.7f, {.duration = 0.1f, .loops = 3, .loopType = LoopType::Yoyo});
  tweens()
      .Sequence({.loops = -1})
      .Append(pulse)
      .AppendCallback([this, &seen] { seen.Add(ts[8]->localScale()), seen.Add(ts[9]->localPosition()); })
      .Append(LocalMoveX(ts[8], 2.0f, {.duration = 0.15f, .ease = Ease::Linear}))
      .Join(bob)
      .AppendInterval(0.05f);
  // The two children overlap: the move covers 0 to 0.3 s and the scale 0.1 to 0.35 s, on a time
  // line that is itself eased and mirrored.
  tweens()
      .Sequence({.ease = Ease::InOutSine, .loops = 4, .loopType = LoopType::Yoyo})
      .Append(LocalMove(ts[10], {1.0f, -1.0f, 0.5f}, {.duration = 0.3f}))
      .Insert(0.1f, ScaleZ(ts[10], 2.0f, {.duration = 0.25f, .ease = Ease::InQuad}));
  hs.push_back(pulse);
  hs.push_back(bob);
  // Uneven lengths put pass ends at odd places. The 0.0 checks a frame without progress, and 0.2
  // at full speed spans four passes of the 0.05 s loop.
  const float dts[] = {0.016f, 0.033f, 0.13f, 0.0f, 0.05f, 0.021f, 0.2f};
  for (int frame = 0; frame < 140; ++frame) {
    engine.time().timeScale = frame % 50 < 25 ? 1.0f : 0.5f;
    // Auto-kill is already on, so this changes no behaviour; the call matters for sending the
    // tweens to the other path. The first handle serves because its tween loops forever and stays
    // valid for all 140 frames.
    if (touchEveryFrame) hs[0].SetAutoKill(true);
    Step(dts[frame % 7]);
    for (Transform* t : ts) seen.Add(t->localPosition()), seen.Add(t->localScale());
    for (const TweenHandle& h : hs) seen.Add(h.Elapsed(true)), seen.Add(static_cast<float>(h.CompletedLoops()));
  }
  // The last frame, 139, has 139 % 50 = 39 and so ran at half speed; the scale is put back for
  // whatever follows.
  engine.time().timeScale = 1.0f;
  return seen;
}

TEST_F(Tween_Lane, WritesTheBitsOfTheNodesOwnPath) {
  for (int i = 0; i < 11; ++i) ts.push_back(MakeTransform("t" + std::to_string(i)));
  const Recording lane = Play(false);
  const Recording nodes = Play(true);
  // Checked first, since a callback fired more or less often changes the length and would shift or
  // overrun the comparison below.
  ASSERT_EQ(lane.bits.size(), nodes.bits.size());
  for (size_t i = 0; i < lane.bits.size(); ++i) ASSERT_EQ(lane.bits[i], nodes.bits[i]) << "value " << i;
}

TEST_F(Tween_Lane, ATargetDestroyedBetweenFramesIsNeverWrittenAgain) {
  for (bool immediate : {false, true}) {
    Transform* keep = MakeTransform("keep");
    GameObject* doomed = GameObject::Create("doomed");
    TweenHandle gone = LocalMove(doomed->transform(), {5, 5, 5}, {.duration = 1.0f, .loops = -1});
    TweenHandle stays = LocalMoveX(keep, 5.0f, {.duration = 1.0f, .ease = Ease::Linear});
    Step(0.25f, 2);  // both are in the lane by now
    if (immediate) DestroyImmediate(doomed);
    else Destroy(doomed);
    Step(0.25f);
    EXPECT_FALSE(gone.IsActive());
    // Three frames of 0.25 s at 5 units per second give 3.75, so removing the dead neighbour
    // neither skipped nor repeated this tween's update.
    EXPECT_EQ(keep->localPosition().x, 3.75f) << (immediate ? "immediate" : "deferred");
    // Killed so that the second round starts without a leftover from the first.
    stays.Kill();
  }
}

// A child's callback destroys the target of a later child that moves from its
// sequence's lane entry: in that same drive the later child must not write
// (the sanitizer build would see a write into the freed transform).
TEST_F(Tween_Lane, ASequenceChildWhoseTargetDiesMidDriveIsNeverWritten) {
  Transform* keep = MakeTransform("keep");
  GameObject* doomed = GameObject::Create("doomed");
  const TweenHandle orphan = LocalMove(doomed->transform(), {5, 5, 5}, {.duration = 1.0f});
  tweens()
      .Sequence()
      .Append(LocalMoveX(keep, 1.0f, {.duration = 0.2f, .onComplete = [doomed] { DestroyImmediate(doomed); }}))
      .Insert(0.1f, orphan);
  Step(0.05f, 3);  // the orphan started at 0.1 and has moved from the lane since
  // If the orphan had ended already, the rest of the test would prove nothing, so it stops here.
  ASSERT_TRUE(orphan.IsActive());
  // Moves the sequence from 0.15 to 0.25 s. The first child completes at 0.2 and destroys the
  // object, while the orphan is still due in the same drive.
  Step(0.1f);
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(keep->localPosition().x, 1.0f);
  Step(0.05f, 4);
}

}  // namespace
}  // namespace engine::tween
