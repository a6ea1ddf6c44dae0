// The frame's documented order, seen from game code: one frame that runs an
// Update, a routine, a tween, a LateUpdate, an animation step, a physics message,
// an end-of-frame routine, a destroy and a scene switch records them in that order.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/player/harness.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// One log shared by the probes, the routines and the listeners. The test empties it just before
// the measured frame.
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

// Three objects carry this probe: the keeper, the victim and TriggerA. Only the keeper's is armed,
// so onArmedUpdate must be set before armed is, since Update calls it unchecked.
class OrderProbe : public Component {
 public:
  bool armed = false;
  std::function<void()> onArmedUpdate;
  void Update() override {
    if (!armed) return;
    armed = false;
    Seen().push_back("Update");
    onArmedUpdate();
  }
  void LateUpdate() override { Seen().push_back("LateUpdate"); }
  void OnTriggerEnter2D(Collider2D*) override { Seen().push_back("Physics"); }
  void OnDestroy() override { Seen().push_back("Destroy"); }
};

// The wait comes before the push, so an entry marks a resume and not the start of the routine.
Routine EveryFrame() {
  for (;;) {
    co_await NextFrame();
    Seen().push_back("Routine");
  }
}

Routine AtEndOfFrame() {
  for (;;) {
    co_await WaitForEndOfFrame();
    Seen().push_back("EndOfFrame");
  }
}

TEST(Player_FrameOrder, OneFrameRunsThePhasesInTheDocumentedOrder) {
  HarnessConfig cfg;
  cfg.assetsDir = QV_TEST_DATA_DIR "/testdata";
  cfg.registerTypes = [](Engine& e) { e.types().Add<OrderProbe>("OrderProbe"); };
  Harness h(cfg);
  GameObject* keeper = GameObject::Create("Keeper");
  // The keeper and the doll must outlive the scene switch that the measured frame asks for.
  DontDestroyOnLoad(keeper);
  auto* probe = keeper->AddComponent<OrderProbe>();
  probe->StartCoroutine(EveryFrame());
  probe->StartCoroutine(AtEndOfFrame());
  h.engine().scenes().sceneLoaded.AddListener([](const std::string& name) { Seen().push_back("SceneSwitch:" + name); });

  GameObject* doll = GameObject::Create("Doll");
  DontDestroyOnLoad(doll);
  auto* anim = doll->AddComponent<SkeletonAnimation>();
  anim->SetSkeletonDataAsset(SkeletonDataAsset::ReadFile(
      QV_SOURCE_DIR "/engine/skeleton/testdata/Resources/Skeleton/doll_SkeletonData.json", "Skeleton/doll_SkeletonData"));
  GameObject* victim = GameObject::Create("Victim");
  victim->AddComponent<OrderProbe>();
  // These frames run with the probe unarmed, and the clear below drops whatever they log.
  h.Step(2);

  probe->onArmedUpdate = [&] {
    // The animation's start, the trigger's enter and the scene switch all come
    // later in this same frame.
    auto wave = anim->AnimationState()->SetAnimation(0, "wave", false);
    // One frame lasts about 0.0167 s, so starting 0.001 s short of the end makes this frame pass
    // it.
    wave->SetTrackTime(wave->AnimationEnd() - 0.001f);  // completes in this frame's step
    wave->Complete.AddListener([](skeleton::TrackEntry*) { Seen().push_back("Animation"); });
    tween::Tweens().Value(0, 1, [](float) { Seen().push_back("Tween"); }, {.duration = 5});
    // TriggerA and TriggerB are both left at the default position, so their boxes overlap at once.
    // Only TriggerA has a probe to log the message.
    GameObject* a = GameObject::Create("TriggerA");
    a->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    a->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    a->AddComponent<OrderProbe>();
    GameObject::Create("TriggerB")->AddComponent<BoxCollider2D>();
    // The destroy and the scene load are asked for during Update, yet must be logged last, which
    // shows that both are deferred.
    Destroy(victim);
    h.engine().scenes().LoadScene("FrameOrderNext");
  };
  probe->armed = true;
  Seen().clear();
  h.Step(1);
  std::vector<std::string> firsts;
  // Runs of equal entries shrink to one, as several probes log LateUpdate. A phase that came back
  // after another one would stay in the list and fail the test.
  for (const std::string& s : Seen())
    if (firsts.empty() || firsts.back() != s) firsts.push_back(s);
  EXPECT_EQ(firsts, (std::vector<std::string>{"Update", "Routine", "Tween", "LateUpdate", "Animation", "Physics",
                                              "EndOfFrame", "Destroy", "SceneSwitch:FrameOrderNext"}));
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "FrameOrderNext");
}

}  // namespace
}  // namespace engine
