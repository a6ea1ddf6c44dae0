// The princess's animation over the placeholder rig, on a stepped clock of 64
// frames a second (exact in binary, so entry ends land on frame boundaries):
// poses, the idle cycles counted by entry starts, reactions, events, and Init.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/character/character.h"
#include "game/frame/frame_test_support.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {
namespace {

using engine::skeleton::TrackEntry;
using ERaceType = GameData::ERaceType;
using Costume = GameData::EBasicCostumeType;

// One frame is 1/64 = 0.015625 s, a sum of which clock_ can hold without rounding. The tolerance
// of 0.05 s used below is therefore a little over three frames.
constexpr float kFps = 64.0f;

// An entry start on a layer: when and what.
struct Start {
  // Seconds on clock_ when the listener ran. Seconds() moves the clock after the step, so a start
  // raised inside the 256th step is stamped 255/64 = 3.984, not 4.0.
  double at;
  std::string name;
  // Whether the entry was started as a loop. The repeats of a loop are not new starts, which is
  // why a looping idle counts once in the lists below.
  bool loop;
};

// Fixture that holds the engine harness, a sound sheet with the princess's keys and a test clock
// that moves in step with the frames. A test makes a princess, records the layers it cares about,
// starts an animation, lets time pass with Seconds and then compares the recorded starts and the
// played sounds.
class Frame_CharacterAnimation : public ::testing::Test {
 protected:
  // The harness has to exist before the sound sheet is handed over, so h_ is built in the
  // initializer list. Each sound row gets one clip that bears the row's own key, and Played relies
  // on that when it looks for a key among the clip names.
  Frame_CharacterAnimation() : h_(Config()) {
    auto sheet = std::make_shared<Pavix::Module::Sound::SoundSourceData>();
    for (const char* key : {"princess_idle", "princess_joy", "princess_wink_01", "princess_wink_02", "princess_look"}) {
      auto row = std::make_shared<Pavix::Module::Sound::SoundSource>();
      row->key = row->fileName = key;
      row->type = Pavix::Module::Sound::ESoundType::Effect;
      row->volume = 1.0f;
      row->overlap = -1;
      row->clips.push_back(engine::AudioClip::Create(key, 300, 1, 1000));
      sheet->Add(row);
    }
    Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(sheet);
  }

  // Static because it runs in the initializer of h_, before the other members are built.
  static engine::HarnessConfig Config() {
    engine::HarnessConfig c = Common::Test::FrameHarnessConfig();
    c.fps = kFps;
    return c;
  }

  // A princess from the template, dressed as GetCharacter does, after her start.
  Character* Make() {
    // Init comes before the step, so the princess is dressed when her Start runs in that step and
    // binds the event handlers through SetHandler. The step goes straight to h_ and leaves clock_
    // as it was.
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Character"));
    Character* c = go->GetComponent<Character>();
    c->Init(ERaceType::white, Costume::Dress, true);
    h_.Step(1);
    return c;
  }

  // Records every entry start on track 0 of a layer from now on.
  std::vector<Start>& Record(engine::SkeletonAnimation* spine) {
    // The listener keeps a reference into starts_, and a std::map does not move its elements when
    // others are added, so recording a second layer leaves the first reference good. Recording the
    // same layer twice would add a second listener and double its entries.
    std::vector<Start>& out = starts_[spine];
    spine->AnimationState()->Start.AddListener([this, &out](TrackEntry* e) {
      out.push_back({clock_, e->AnimationName(), e->Loop()});
    });
    return out;
  }
  // Drops times and loop flags, so the order of a whole cycle can be compared in one expectation.
  static std::vector<std::string> Names(const std::vector<Start>& starts) {
    std::vector<std::string> out;
    for (const Start& s : starts) out.push_back(s.name);
    return out;
  }

  void Seconds(double s) {
    // Rounds to the nearest whole frame: 1.05 s gives 67.2 + 0.5, cut to 67 frames or 1.047 s, and
    // 0.3 s gives 19 frames or 0.297 s.
    const int frames = static_cast<int>(s * kFps + 0.5);
    for (int i = 0; i < frames; ++i) {
      h_.Step(1);
      clock_ += 1.0 / kFps;
    }
  }
  // Times (seconds since the test's clock began) at which a sound key played.
  std::vector<double> Played(const std::string& key) const {
    // The play records carry audio time, so the base taken in ResetClock is subtracted to make
    // them comparable with Start::at.
    std::vector<double> out;
    for (const engine::PlayRecord& r : engine::AudioSystem::Current()->played())
      if (r.clip == key) out.push_back(r.start - audioStart_);
    return out;
  }
  // Zeroes the frame clock, takes the audio base and forgets earlier plays in one go, so starts
  // and sounds count from the same moment. The recorded starts stay; a test that needs them empty
  // clears them itself.
  void ResetClock() {
    clock_ = 0;
    audioStart_ = engine::AudioSettings::dspTime();
    engine::AudioSystem::Current()->ClearPlayed();
  }

  // An empty string means the track has no entry at all. A track that was set to the empty
  // animation has an entry and reads "<empty>".
  static std::string Current(engine::SkeletonAnimation* spine) {
    auto e = spine->AnimationState()->GetCurrent(0);
    return e ? e->AnimationName() : "";
  }
  static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r->gameObject()->activeSelf(); }
  // The slot must exist in the rig, since the result of FindSlot is used directly. An empty string
  // means the slot shows nothing.
  static std::string At(engine::SkeletonAnimation* spine, const std::string& slot) {
    return spine->Skeleton()->FindSlot(slot)->attachmentName();
  }

  // Declared first so that it is built before the other members and before the constructor body
  // uses the engine.
  engine::Harness h_;
  std::map<engine::SkeletonAnimation*, std::vector<Start>> starts_;
  double clock_ = 0;
  // Audio time at the last ResetClock; a play's start minus this is its time on the test clock.
  double audioStart_ = 0;
};

TEST_F(Frame_CharacterAnimation, SetAniShowsTheFaceThenHidesTheLashesOfClosedEyePoses) {
  Character* c = Make();
  // The flags say which lashes should be shown once the pose is set; a false one belongs to an eye
  // that is closed in that pose.
  struct Row {
    const char* name;
    bool right, left;
  };
  const Row rows[] = {
      {"04_contents_select/pose_01", true, false}, {"04_contents_select/pose_02", false, false},
      {"04_contents_select/pose_03", false, true}, {"04_contents_select/pose_04", true, true},
      {"04_contents_select/pose_05", false, true}, {"04_contents_select/pose_06", true, false},
      {"04_contents_select/pose_07", true, false}, {"04_contents_select/pose_08", false, true},
      {"game01_hair/joy", true, true},
  };
  for (const Row& row : rows) {
    // The lashes and lips are hidden before each pose, so a shown one can only be the work of
    // SetAni and not a leftover of the row before.
    for (auto* r : {&c->spriteEyeLashR, &c->spriteEyeLashL, &c->spriteLips}) (*r)->gameObject()->SetActive(false);
    c->SetAni(row.name, false);
    EXPECT_EQ(Shown(c->spriteEyeLashR), row.right) << row.name;
    EXPECT_EQ(Shown(c->spriteEyeLashL), row.left) << row.name;
    EXPECT_TRUE(Shown(c->spriteLips)) << row.name;
    // The eye, mouth, body and arm all play the same animation name. The wing is left out because
    // it takes part only while it is shown.
    for (auto* spine : {c->spineEye.Get(), c->spineMouth.Get(), c->spineBody.Get(), c->spineArm.Get()})
      EXPECT_EQ(Current(spine), row.name) << spine->name();
  }
}

// The body holds a pose longer than the arm; the callback follows the arm.
TEST_F(Frame_CharacterAnimation, SetAniCallbackRunsOnTheArmsCompletionAndEveryLoop) {
  Character* c = Make();
  int calls = 0;
  c->SetAni("04_contents_select/pose_04", false, [&] { ++calls; });
  auto body = c->spineBody->AnimationState()->GetCurrent(0);
  // The test needs the body to be the longer one. With equal lengths a callback after one second
  // could not tell which layer it follows.
  ASSERT_GT(body->AnimationEnd(), c->spineArm->AnimationState()->GetCurrent(0)->AnimationEnd());
  Seconds(1.05);
  EXPECT_EQ(calls, 1);
  // The count is already 1 while the body still plays, so the call came from the shorter arm.
  EXPECT_FALSE(body->IsComplete());
  // Past the end of the body as well: a pose that does not loop calls back once, and the body's
  // end adds nothing.
  Seconds(2.0);
  EXPECT_EQ(calls, 1);

  calls = 0;
  c->SetAni("04_contents_select/pose_04", true, [&] { ++calls; });
  // 195 frames or 3.047 s, enough for three loops of the arm and too short for a fourth.
  Seconds(3.05);
  EXPECT_EQ(calls, 3);
  // A new pose replaces the entry: the old callback never runs again.
  c->SetAni("04_contents_select/pose_01", false);
  // Two more seconds would bring further calls if the replaced loop were still alive.
  Seconds(2.0);
  EXPECT_EQ(calls, 3);
}

TEST_F(Frame_CharacterAnimation, AHiddenWingIsLeftAloneAndAShownOneTakesPart) {
  Character* c = Make();
  c->SetWing(2);  // builds the wing's skeleton
  c->spineWing->gameObject()->SetActive(false);
  // Recording begins while the wing is hidden, so the list covers each of the calls that follow.
  std::vector<Start>& wing = Record(c->spineWing.Get());
  c->SetAni("04_contents_select/pose_04", true);
  c->Hair_IdleAni();
  c->Makeup_WinkIdleAni();
  c->Makeup_IdleAni();
  c->Dress_IdleAni();
  c->Hair_JoyWinkAni();
  c->SetEmptyAni();
  // Longer than a hair cycle of 6.4 s, so a delayed start left behind by one of the cycles would
  // have time to reach the wing.
  Seconds(8.0);
  EXPECT_TRUE(wing.empty());
  // No entry at all, not even the "<empty>" one that SetEmptyAni puts on a shown wing further
  // down.
  EXPECT_EQ(c->spineWing->AnimationState()->GetCurrent(0), nullptr);

  c->spineWing->gameObject()->SetActive(true);
  c->SetAni("04_contents_select/pose_04", false);
  EXPECT_EQ(Current(c->spineWing.Get()), "04_contents_select/pose_04");
  c->SetEmptyAni();
  EXPECT_EQ(Current(c->spineWing.Get()), "<empty>");
  // ClearTrack takes the wing too, shown or not.
  c->SetAni("04_contents_select/pose_04", false);
  c->spineWing->gameObject()->SetActive(false);
  c->ClearTrack();
  // ClearTrack leaves the track without an entry, where SetEmptyAni leaves an empty animation on
  // it.
  EXPECT_EQ(c->spineWing->AnimationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(c->spineBody->AnimationState()->GetCurrent(0), nullptr);
}

TEST_F(Frame_CharacterAnimation, HairCycleIsFourIdleOnesThenTwoIdleTwosWithTheSoundAfterTheFourth) {
  Character* c = Make();
  // Init hides the wing, and a hidden wing is skipped by the cycle, so it has to be shown before
  // the cycle starts.
  c->spineWing->gameObject()->SetActive(true);
  ResetClock();
  std::vector<Start>& body = Record(c->spineBody.Get());
  std::vector<Start>& arm = Record(c->spineArm.Get());
  std::vector<Start>& eye = Record(c->spineEye.Get());
  std::vector<Start>& wing = Record(c->spineWing.Get());
  c->Hair_IdleAni();
  // One cycle: 4 x 1 s + 2 x 1.2 s, then the next begins.
  Seconds(6.5);
  const std::string i1 = "game01_hair/idle_01", i2 = "game01_hair/idle_02";
  // Six plays make the cycle and the seventh start belongs to the next one.
  const std::vector<std::string> cycle{i1, i1, i1, i1, i2, i2, i1};
  EXPECT_EQ(Names(body), cycle);
  EXPECT_EQ(Names(arm), cycle);
  // The eye and wing loop one idle while the body and arm play it several times, so they start
  // three times where the body starts seven times.
  EXPECT_EQ(Names(eye), (std::vector<std::string>{i1, i2, i1}));
  EXPECT_EQ(Names(wing), (std::vector<std::string>{i1, i2, i1}));
  ASSERT_EQ(eye.size(), 3u);
  EXPECT_TRUE(eye[1].loop);
  EXPECT_NEAR(eye[1].at, 4.0, 0.05);
  // The next cycle begins at 4 x 1 + 2 x 1.2 = 6.4 s.
  EXPECT_NEAR(body.back().at, 6.4, 0.05);
  const std::vector<double> sound = Played("princess_idle");
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0], 4.0, 0.05);
  // The cycle goes on by itself.
  Seconds(6.4);
  // About 12.9 s have passed and the third cycle begins at 12.8 s: 6 + 6 starts and the first of
  // the third make 13. The sounds fall near 4.0 and 10.4 s, hence two.
  EXPECT_EQ(body.size(), 13u);
  EXPECT_EQ(Played("princess_idle").size(), 2u);
}

TEST_F(Frame_CharacterAnimation, DressCycleIsThreeIdleOnesThenOneIdleTwo) {
  Character* c = Make();
  ResetClock();
  std::vector<Start>& body = Record(c->spineBody.Get());
  std::vector<Start>& arm = Record(c->spineArm.Get());
  std::vector<Start>& mouth = Record(c->spineMouth.Get());
  // Hidden first to show that starting the cycle brings the lips back.
  c->spriteLips->gameObject()->SetActive(false);
  c->Dress_IdleAni();
  EXPECT_TRUE(Shown(c->spriteLips));
  Seconds(4.3);
  const std::string i1 = "game03_dress/idle_01", i2 = "game03_dress/idle_02";
  // Three plays of 1 s and one of 1.2 s end at 4.2 s, so the 4.3 s window just catches the first
  // start of the next cycle.
  const std::vector<std::string> cycle{i1, i1, i1, i2, i1};
  EXPECT_EQ(Names(body), cycle);
  EXPECT_EQ(Names(arm), cycle);
  EXPECT_EQ(Names(mouth), (std::vector<std::string>{i1, i2, i1}));
  const std::vector<double> sound = Played("princess_idle");
  ASSERT_EQ(sound.size(), 1u);
  // The sound goes with the change to the second idle, after the third play of the first one.
  EXPECT_NEAR(sound[0], 3.0, 0.05);
}

TEST_F(Frame_CharacterAnimation, MakeupCycleEndsInALoopingIdleAndNeverStartsAgain) {
  Character* c = Make();
  ResetClock();
  std::vector<Start>& body = Record(c->spineBody.Get());
  std::vector<Start>& arm = Record(c->spineArm.Get());
  std::vector<Start>& eye = Record(c->spineEye.Get());
  c->Makeup_IdleAni();
  // Far longer than the four timed plays, so a cycle that began again would add starts to the
  // lists.
  Seconds(12.0);
  const std::string i1 = "game02_makeup/idle_01", wink = "game02_makeup/wink_01";
  const std::vector<std::string> cycle{i1, i1, i1, wink, i1};
  EXPECT_EQ(Names(body), cycle);
  EXPECT_EQ(Names(arm), cycle);
  EXPECT_EQ(Names(eye), (std::vector<std::string>{i1, wink, i1}));
  // The last entry loops, so the idle goes on without a new start and nothing follows it.
  for (auto* starts : {&body, &arm, &eye}) {
    ASSERT_FALSE(starts->empty());
    EXPECT_TRUE(starts->back().loop);
  }
  EXPECT_EQ(Played("princess_wink_01").size(), 1u);
  EXPECT_TRUE(Played("princess_idle").empty());
}

TEST_F(Frame_CharacterAnimation, MakeupWinkGoesToALoopingIdleOnEveryLayer) {
  Character* c = Make();
  c->spineWing->gameObject()->SetActive(true);
  ResetClock();
  std::vector<Start>& body = Record(c->spineBody.Get());
  std::vector<Start>& wing = Record(c->spineWing.Get());
  c->Makeup_WinkIdleAni();
  Seconds(3.0);
  EXPECT_EQ(Names(body), (std::vector<std::string>{"game02_makeup/wink_01", "game02_makeup/idle_01"}));
  // The wing does not take the wink. It goes straight to the idle and so has one start where the
  // body has two.
  EXPECT_EQ(Names(wing), (std::vector<std::string>{"game02_makeup/idle_01"}));
  for (auto* spine : {c->spineEye.Get(), c->spineMouth.Get(), c->spineBody.Get(), c->spineArm.Get()}) {
    EXPECT_EQ(Current(spine), "game02_makeup/idle_01") << spine->name();
    EXPECT_TRUE(spine->AnimationState()->GetCurrent(0)->Loop());
  }
  EXPECT_EQ(Played("princess_wink_01").size(), 1u);
}

// A reaction in the middle of a cycle ends that cycle; when the arm's reaction
// ends, exactly one new cycle runs on the body and one on the arm.
TEST_F(Frame_CharacterAnimation, AJoyReactionGoesBackToOneIdleCycle) {
  // Both rooms run the same steps and differ only in the folder, the cycle and its length.
  for (bool dress : {false, true}) {
    SCOPED_TRACE(dress ? "dressing room" : "hair salon");
    Character* c = Make();
    std::vector<Start>& body = Record(c->spineBody.Get());
    std::vector<Start>& arm = Record(c->spineArm.Get());
    dress ? c->Dress_IdleAni() : c->Hair_IdleAni();
    // 2.5 s lies inside the third play of the first idle, so the reaction cuts into a running
    // cycle.
    Seconds(2.5);
    ResetClock();
    // Clearing empties the lists but keeps the listeners, which go on writing into the same
    // vectors.
    body.clear();
    arm.clear();
    dress ? c->Dress_JoyWinkAni() : c->Hair_JoyWinkAni();
    dress ? c->Dress_JoyWinkAni() : c->Hair_JoyWinkAni();  // a second tap replaces the first
    // Both taps start their animation at once, with no step between them, so two starts are there
    // already.
    ASSERT_EQ(body.size(), 2u);
    // The reaction is drawn at random, so its name is read back instead of being fixed.
    const std::string reaction = body[1].name;
    // The way back to the idle hangs on the arm, so the wait is measured from the arm's length and
    // not from the body's.
    const double length = c->spineArm->AnimationState()->GetCurrent(0)->AnimationEnd();
    const std::string folder = dress ? "game03_dress/" : "game01_hair/";
    // The reaction, one full cycle and a small margin: just enough to see the next cycle begin. If
    // the first tap's return were still alive, extra idle starts would show up in the lists.
    Seconds(length + (dress ? 4.2 : 6.4) + 0.05);
    const std::string i1 = folder + "idle_01", i2 = folder + "idle_02";
    std::vector<std::string> expect{body[0].name, reaction};
    for (const std::string& n : dress ? std::vector<std::string>{i1, i1, i1, i2, i1}
                                      : std::vector<std::string>{i1, i1, i1, i1, i2, i2, i1})
      expect.push_back(n);
    EXPECT_EQ(Names(body), expect);
    EXPECT_EQ(Names(arm), expect);
    EXPECT_EQ(Played("princess_idle").size(), 1u);
    // Played counts a key for the whole audio system, so this princess is put away before the next
    // pass counts the same idle sound.
    c->gameObject()->SetActive(false);
  }
}

TEST_F(Frame_CharacterAnimation, JoyReactionsDrawEachOfTheirThreeChoices) {
  Character* c = Make();
  std::map<std::string, std::string> hair, dress;  // animation -> sound
  // If the three choices are equally likely, 40 draws miss one of them with a chance of about 3 x
  // (2/3)^40, less than one in a million.
  for (int i = 0; i < 40; ++i) {
    // Cleared before each reaction so that the last play belongs to that reaction.
    engine::AudioSystem::Current()->ClearPlayed();
    c->Hair_JoyWinkAni();
    hair[Current(c->spineBody.Get())] = engine::AudioSystem::Current()->played().back().clip;
    engine::AudioSystem::Current()->ClearPlayed();
    c->Dress_JoyWinkAni();
    dress[Current(c->spineBody.Get())] = engine::AudioSystem::Current()->played().back().clip;
  }
  // Whole maps are compared, so an unexpected fourth animation fails as surely as a missing one.
  EXPECT_EQ(hair, (std::map<std::string, std::string>{{"game01_hair/joy", "princess_joy"},
                                                      {"game01_hair/wink_01", "princess_wink_01"},
                                                      {"game01_hair/wink_02", "princess_wink_02"}}));
  EXPECT_EQ(dress, (std::map<std::string, std::string>{{"game03_dress/joy", "princess_joy"},
                                                       {"game03_dress/wink_01", "princess_wink_01"},
                                                       {"game03_dress/look", "princess_look"}}));
}

TEST_F(Frame_CharacterAnimation, ArmEventsPutTheCupAndTakeTheItemUnknownOnesIgnored) {
  Character* c = Make();
  engine::SkeletonAnimation* arm = c->spineArm.Get();
  c->SetAni("tea/drink", false);
  Seconds(0.25);
  // The cup's look is the slot name plus teaCupName, which is "free_0" in the template.
  EXPECT_EQ(At(arm, "preparation_teacup_front"), "preparation_teacup_front_free_0");
  EXPECT_EQ(At(arm, "preparation_teacup_back"), "preparation_teacup_back_free_0");
  Seconds(1.3);  // past "tea_off"
  EXPECT_EQ(At(arm, "preparation_teacup_front"), "");
  EXPECT_EQ(At(arm, "preparation_teacup_back"), "");

  // Another cup name changes the attachment that the same arm event puts on:
  // "preparation_teacup_front_" plus "pay_1".
  c->teaCupName = "pay_1";
  c->SetAni("tea/drink", false);
  Seconds(0.25);
  EXPECT_EQ(At(arm, "preparation_teacup_front"), "preparation_teacup_front_pay_1");

  c->SetHandItem(2);
  c->SetAni("item/put_down", false);
  Seconds(0.7);
  EXPECT_EQ(At(arm, "item"), "");

  // "game03_dress/look" keys an event no handler knows.
  c->SetHandItem(3);
  // Taken with an item in the hand, so there is something to lose if the unknown event were
  // handled by mistake.
  std::map<std::string, std::string> before;
  for (auto& slot : arm->Skeleton()->Slots()) before[slot->name()] = slot->attachmentName();
  int events = 0;
  arm->AnimationState()->Event.AddListener([&](TrackEntry*, const engine::skeleton::SkeletonEvent&) { ++events; });
  c->SetAni("game03_dress/look", false);
  Seconds(1.3);
  // Proves that the event was raised, so the unchanged slots below mean it was ignored and not
  // that it never came.
  EXPECT_EQ(events, 1);
  for (auto& slot : arm->Skeleton()->Slots()) EXPECT_EQ(slot->attachmentName(), before[slot->name()]) << slot->name();
  EXPECT_TRUE(Shown(c->spriteEyeLashR) && Shown(c->spriteEyeLashL) && Shown(c->spriteLips));
}

TEST_F(Frame_CharacterAnimation, EyeAndMouthEventsSwitchTheLashesAndLips) {
  Character* c = Make();
  c->SetAni("game01_hair/wink_01", false);  // right lash off at 0.2, on at 0.6
  // 19 frames or 0.297 s, between the off event at 0.2 s and the on event at 0.6 s. The next wait
  // ends at 0.703 s, past both.
  Seconds(0.3);
  EXPECT_FALSE(Shown(c->spriteEyeLashR));
  EXPECT_TRUE(Shown(c->spriteEyeLashL));
  Seconds(0.4);
  EXPECT_TRUE(Shown(c->spriteEyeLashR));
  c->SetAni("game01_hair/wink_02", false);  // the left lash
  Seconds(0.3);
  EXPECT_TRUE(Shown(c->spriteEyeLashR));
  EXPECT_FALSE(Shown(c->spriteEyeLashL));
  c->SetAni("game03_dress/joy", false);  // both lashes and the lips off at 0.3, on at 0.7
  // 26 frames or 0.406 s, between off at 0.3 s and on at 0.7 s; the second wait brings it to
  // 0.8125 s.
  Seconds(0.4);
  EXPECT_FALSE(Shown(c->spriteEyeLashR));
  EXPECT_FALSE(Shown(c->spriteEyeLashL));
  EXPECT_FALSE(Shown(c->spriteLips));
  Seconds(0.4);
  EXPECT_TRUE(Shown(c->spriteEyeLashR) && Shown(c->spriteEyeLashL) && Shown(c->spriteLips));
}

// Handlers are bound to their rig: a repeated SetHandler still switches, and a
// mouth whose rig is gone switches nothing.
TEST_F(Frame_CharacterAnimation, HandlersAreBoundToTheRig) {
  Character* c = Make();
  // Start has already bound the handlers inside Make, so these are the second and third time.
  c->SetHandler();
  c->SetHandler();
  c->SetAni("game01_hair/joy", false);
  Seconds(0.4);
  EXPECT_FALSE(Shown(c->spriteLips));

  engine::GameObject* face = c->face.Get();
  // The face leaves the princess before she is destroyed, so the mouth's skeleton outlives the rig
  // its handler was bound to.
  face->transform()->SetParent(nullptr);
  engine::Destroy(c->gameObject());
  // Gives the destruction a frame to take effect before the mouth plays again.
  h_.Step(1);
  engine::GameObject* lips = face->transform()->Find("Lips")->gameObject();
  // The lips were hidden by the animation above. They are shown here so that a handler still at
  // work would be seen to hide them.
  lips->SetActive(true);
  auto* mouth = face->transform()->Find("Mouth")->gameObject()->GetComponent<engine::SkeletonAnimation>();
  // The animation goes straight onto the mouth's state, because the princess who offered SetAni is
  // gone. It is the one that hid the lips by 0.4 s above.
  mouth->AnimationState()->SetAnimation(0, "game01_hair/joy", false);
  Seconds(0.4);
  EXPECT_TRUE(lips->activeSelf());
}

// ---- Init ----

TEST_F(Frame_CharacterAnimation, InitKeepsTheFirstRaceLookAndRecordsTheLast) {
  engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Character"));
  Character* c = go->GetComponent<Character>();
  c->Init(ERaceType::asian, Costume::Dress, true);
  c->Init(ERaceType::black, Costume::Dress, true);
  // The race of the latest Init is recorded even though the skin, the lips and the hair stay with
  // the first one.
  EXPECT_EQ(c->RaceType(), ERaceType::black);
  EXPECT_EQ(c->spineBody->Skeleton()->skin()->name(), "asian");
  EXPECT_EQ(c->spriteLips->sprite()->name(), "princess_asian_lips(Clone)");
  EXPECT_EQ(c->GetHairIdx(), 1);
  EXPECT_TRUE(c->hairs[1]->activeSelf());
  EXPECT_FALSE(c->hairs[2]->activeSelf());
  EXPECT_EQ(At(c->spineBody.Get(), "top"), "dress_basic_top");
  EXPECT_TRUE(c->isLongDress);
  EXPECT_FALSE(c->spineWing->gameObject()->activeSelf());
  EXPECT_FALSE(c->spineHairAcc->gameObject()->activeSelf());
}

TEST_F(Frame_CharacterAnimation, InitCostumes) {
  // The skeleton's name is part of the key, so equal slot names on the body and the arm do not
  // overwrite each other.
  auto look = [](Character* c) {
    std::map<std::string, std::string> out;
    for (auto* spine : {c->spineBody.Get(), c->spineArm.Get()})
      for (auto& slot : spine->Skeleton()->Slots()) out[spine->name() + "/" + slot->name()] = slot->attachmentName();
    return out;
  };
  auto dressed = [&]() {
    Character* c = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Character"))->GetComponent<Character>();
    c->Init(ERaceType::white, Costume::Dress, true);
    c->SetDress(3);
    c->SetWing(1);
    c->SetHairAcc(1);
    // Set to false after the first Init made it true, so a later true could only come from the
    // second Init.
    c->isLongDress = false;
    return c;
  };

  // isCostumDress: the outfit, the wing and the accessory stay.
  Character* kept = dressed();
  // Also the reference for the gown below, since both princesses are dressed by the same steps.
  const auto before = look(kept);
  kept->isCostumDress = true;
  // The race changes to no effect because the race look is already on, and the flag makes Init
  // return before it touches the outfit, the wing or the accessory.
  kept->Init(ERaceType::asian, Costume::Pajama, true);
  EXPECT_EQ(look(kept), before);
  EXPECT_TRUE(kept->spineWing->gameObject()->activeSelf());
  EXPECT_TRUE(kept->spineHairAcc->gameObject()->activeSelf());

  // Gown: no outfit change, but the wing and the accessory go.
  Character* gown = dressed();
  gown->Init(ERaceType::white, Costume::Gown, true);
  EXPECT_EQ(look(gown), before);
  EXPECT_FALSE(gown->isLongDress);
  EXPECT_FALSE(gown->spineWing->gameObject()->activeSelf());
  EXPECT_FALSE(gown->spineHairAcc->gameObject()->activeSelf());

  // Pajama: the pajamas go on.
  Character* pajama = dressed();
  pajama->Init(ERaceType::white, Costume::Pajama, true);
  EXPECT_EQ(At(pajama->spineBody.Get(), "pajamas_top_0"), "pajamas_top_0");
  EXPECT_EQ(At(pajama->spineBody.Get(), "top"), "");
  EXPECT_FALSE(pajama->isLongDress);
  EXPECT_FALSE(pajama->spineWing->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Character
