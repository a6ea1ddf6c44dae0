// The viewer scene: categories and entries by index, the info texts, making and
// playing an effect, the loop toggle and the documentation link.
#include <gtest/gtest.h>

#include "engine/device/url_opener.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/text.h"
#include "module/particles/constants.h"
#include "module/particles/particles_test_support.h"
#include "module/particles/tail_effect.h"
#include "module/particles/ui_particle_controller.h"
#include "module/particles/ui_selector_controller.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

class Particles_Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("ParticleViewer"));
    h.Step();
    selector = h.Find("Canvas/Selector")->GetComponent<UISelectorController>();
    controls = selector->objUISelector.Get();
  }
  UIParticleController* Player() { return controls->GetComponent<UIParticleController>(); }
  std::string Info() { return selector->txtInfo->text(); }
  GameObject* Shown() { return Player()->particleObject(); }
  void Choose(int category, int entry) {
    selector->dropdownParent->SetValue(category);
    selector->dropdownChild->SetValue(entry);
  }

  Harness h{ParticlesHarnessConfig()};
  UISelectorController* selector = nullptr;
  GameObject* controls = nullptr;
};

}  // namespace

TEST_F(Particles_Viewer, StartsWithTheCategoriesOnlyAndTheControlsDisabled) {
  ui::Dropdown* parent = selector->dropdownParent.Get();
  ASSERT_EQ(parent->options.size(), 5u);
  const char* lines[] = {"--종류 선택--", "미니 파티클", "전체 파티클", "물 효과 파티클", "스터디 파티클"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(parent->options[i].text, lines[i]);
  EXPECT_EQ(parent->value(), 0);
  EXPECT_TRUE(parent->gameObject()->activeSelf());
  EXPECT_FALSE(selector->dropdownChild->gameObject()->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  selector->dropdownParent->SetValue(1);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(Player()->btnPlay->interactable());
  EXPECT_FALSE(Player()->toggleLooping->interactable());
  const auto& entries = selector->dropdownChild->options;
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries[0].text, "--종류 선택--");
  EXPECT_EQ(entries[3].text, "mini_follow");
  EXPECT_EQ(entries[12].text, "mini_tail");
  selector->dropdownParent->SetValue(0);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_FALSE(selector->dropdownChild->gameObject()->activeSelf());
}

// Entry j of a category makes its template j - 1, with the info text of the
// same index for Mini and Full and none for Water and ETC; entry 0 makes nothing.
TEST_F(Particles_Viewer, EntriesFollowTheIndexRules) {
  struct Row { int category, entry; const char* effect; std::string info; };
  const Row rows[] = {
      {1, 1, "mini_fly_down", Constants::MINI_INFO[0]}, {1, 6, "mini_splash", Constants::MINI_INFO[5]},
      {1, 12, "mini_tail", Constants::MINI_INFO[11]},   {2, 1, "full_center", Constants::FULL_IFNO[0]},
      {2, 5, "full_top_under", Constants::FULL_IFNO[4]}, {3, 1, "water_bubble", ""},
      {3, 2, "water_drop", ""},                          {4, 2, "etc_color_star", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.effect);
    Choose(r.category, r.entry);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->name(), r.effect);
    EXPECT_EQ(Shown()->transform()->position(), Vector3());
    EXPECT_EQ(Info(), r.info);
    EXPECT_TRUE(Player()->btnPlay->interactable());
    h.Step();
  }
  // Entry 0: nothing new, the info emptied; the shown effect stays.
  Choose(1, 1);
  GameObject* shown = Shown();
  selector->dropdownChild->SetValue(0);
  EXPECT_EQ(Info(), "");
  EXPECT_EQ(Shown(), shown);
  // A new effect replaces the old one.
  Ref<GameObject> old(shown);
  selector->dropdownChild->SetValue(2);
  EXPECT_FALSE(old.Get());
  EXPECT_EQ(Shown()->name(), "mini_fly_up");
}

TEST_F(Particles_Viewer, InfoTextsHaveTheirTitlesAndSections) {
  ASSERT_EQ(Constants::MINI_INFO.size(), 12u);
  ASSERT_EQ(Constants::FULL_IFNO.size(), 5u);
  EXPECT_EQ(Constants::MINI_INFO[0].rfind("<size=20><b><color=#ff0000ff>FLY DOWN</color></b></size>\n\n", 0), 0u);
  EXPECT_NE(Constants::MINI_INFO[0].find("<b>Noise</b></size>\n- Strength"), std::string::npos);
  EXPECT_EQ(Constants::MINI_INFO[9].rfind("<size=19>Round Effect</size>", 0), 0u);
  EXPECT_NE(Constants::MINI_INFO[7].find("- Start Speed ( + 값은 바깥으로, - 값은 안쪽으로 움직임)"), std::string::npos);
  EXPECT_NE(Constants::MINI_INFO[8].find("이곳에 원형 파티클이\n제대로 설정되어 있어야\n동시에 원하는 위치에 연출 가능"),
            std::string::npos);
  EXPECT_NE(Constants::FULL_IFNO[4].find("(3개 연출 모두 동일합니다.))"), std::string::npos);
}

// Made, an effect's systems are stopped and the toggle shows the first one's
// loop flag; Play starts them all; the toggle sets every loop flag and plays.
TEST_F(Particles_Viewer, PlayAndLoopToggle) {
  Choose(1, 7);  // mini_spread_burst: one shot
  std::vector<ParticleSystem*> systems = Shown()->GetComponentsInChildren<ParticleSystem>();
  ASSERT_FALSE(systems.empty());
  for (ParticleSystem* s : systems) EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(Player()->toggleLooping->isOn());
  Player()->btnPlay->Press();
  for (ParticleSystem* s : systems) EXPECT_TRUE(s->isPlaying());
  Player()->toggleLooping->SetIsOn(true);
  for (ParticleSystem* s : systems) {
    EXPECT_TRUE(s->main.loop);
    EXPECT_TRUE(s->isPlaying());
  }
}

// "follow" drops its body; "tail" restarts its movement from the start.
TEST_F(Particles_Viewer, FollowAndTailEffectsPlayTheirOwnWay) {
  Choose(1, 3);  // mini_follow
  h.Step();
  auto* body = Shown()->transform()->Find("Main")->gameObject()->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(body->isKinematic());
  Player()->PlayParticle();
  EXPECT_FALSE(body->isKinematic());
  Choose(1, 12);  // mini_tail
  h.Advance(2.0f);
  Transform* particle = Shown()->transform()->Find("Particle");
  Vector3 start = Shown()->transform()->Find("Start")->position();
  EXPECT_NE(particle->position(), start);
  Player()->PlayParticle();
  EXPECT_EQ(particle->position(), start);
  EXPECT_TRUE(particle->gameObject()->GetComponent<ParticleSystem>()->isPlaying());
}

// An effect without a particle system leaves the loop toggle off and disabled.
TEST_F(Particles_Viewer, EffectWithoutSystemsDisablesTheToggle) {
  selector->dropdownParent->SetValue(1);
  GameObject* bare = GameObject::Create("bare");
  Player()->toggleLooping->SetIsOnWithoutNotify(true);
  Player()->MakeParticle(bare);
  EXPECT_EQ(Shown()->name(), "bare");
  EXPECT_FALSE(Player()->toggleLooping->isOn());
  EXPECT_FALSE(Player()->toggleLooping->interactable());
  EXPECT_TRUE(Player()->btnPlay->interactable());
  EXPECT_TRUE(h.log().Contains("has no particle system"));
  Player()->MakeParticle(nullptr);  // none given: nothing changes
  EXPECT_EQ(Shown()->name(), "bare");
}

TEST_F(Particles_Viewer, LinkOpensTheDocumentationSetting) {
  selector->btnLink->Press();
  const auto& records = h.engine().Get<UrlOpener>().records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].url, "https://example.com/particle-kit");
  EXPECT_TRUE(records[0].accepted);
}

}  // namespace Pavix::Module::Test
