// The lobby's characters after the greeting: the princess's and the
// companion's idle chains, the companion's flights between her two spots, and
// the tap reactions of both, in turn, a tap during a reaction ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "scenes/lobby/lobby_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

const std::string kPrefix = "04_contents_select/";

// Every animation a skeleton starts on track 0, by short name, in order.
struct Entries {
  explicit Entries(const engine::SkeletonAnimation* s) : spine(s) {}
  const engine::SkeletonAnimation* spine;
  std::shared_ptr<engine::skeleton::TrackEntry> last;
  std::vector<std::string> names;

  void Poll() {
    auto entry = spine->AnimationState()->GetCurrent(0);
    if (!entry || entry == last) return;
    last = entry;
    std::string name = entry->AnimationName();
    if (name.starts_with(kPrefix)) name = name.substr(kPrefix.size());
    names.push_back(name);
  }
  std::string Current() const { return names.empty() ? "" : names.back(); }
};

// Steps the lobby, polling the recorders every frame, until `done` or `seconds`.
bool Watch(LobbyStage& s, std::vector<Entries*> recorders, float seconds, const std::function<bool()>& done = {}) {
  return s.h.StepUntil(
      [&] {
        for (Entries* r : recorders) r->Poll();
        return done && done();
      },
      seconds);
}

bool OneOf(const std::string& name, std::set<std::string> names) { return names.count(name) > 0; }

// After an ordinary arrival the princess plays her idle once, then her chain
// without end: idle_01 three times, idle_02 or idle_03 with a joy sound, one of
// four flourishes with another, and again.
TEST(Lobby_Idle, ThePrincessChain) {
  LobbyStage s({}, kLongRun);
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  Entries body(scene->_character->spineBody.Get());
  Watch(s, {&body}, 40.0f);
  ASSERT_GE(body.names.size(), 12u);
  EXPECT_EQ(body.names[0], "idle_01") << "the greeting's own idle before the chain";
  for (size_t cycle = 0; 1 + 5 * cycle + 4 < body.names.size(); ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const size_t at = 1 + 5 * cycle;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(body.names[at + i], "idle_01");
    EXPECT_TRUE(OneOf(body.names[at + 3], {"idle_02", "idle_03"})) << body.names[at + 3];
    EXPECT_TRUE(OneOf(body.names[at + 4], {"look", "wink_01", "joy", "wink_02"})) << body.names[at + 4];
  }
  const int cycles = static_cast<int>((body.names.size() - 1) / 5);
  EXPECT_GE(s.Played("contents_princess_joy_01"), cycles);
  EXPECT_GE(s.Played("contents_princess_joy_03"), cycles);
}

// The companion greets with "idle_02" and "talk_01" while her greeting plays,
// then chains idle_02 three times and idle_01, and draws a talk, the magic
// stick or a flight. Each flight goes to her other spot: the second one
// mirrored, and back to the first facing forward again.
TEST(Lobby_Idle, TheCompanionChainAndHerFlights) {
  LobbyStage s({}, kLongRun);
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  Entries companion(scene->_tuffaloo.Get());
  engine::Transform* t = scene->_tuffaloo->transform();
  int flights = 0;
  bool flying = false;
  Watch(s, {&companion}, 240.0f, [&] {
    if (companion.Current() == "fly") flying = true;
    else if (flying) {
      // The flight is over: she stands on her next spot, facing its way.
      flying = false;
      ++flights;
      SCOPED_TRACE("flight " + std::to_string(flights));
      engine::Transform* spot = scene->tuffalooPos[static_cast<size_t>(flights % 2)].Get();
      EXPECT_NEAR(t->localPosition().x, spot->localPosition().x, 1e-3f);
      EXPECT_NEAR(t->localPosition().y, spot->localPosition().y, 1e-3f);
      EXPECT_NEAR(t->localScale().x, flights % 2 ? -LobbyScene::kCompanionMapScale : LobbyScene::kCompanionMapScale,
                  1e-6f);
      EXPECT_EQ(scene->_tuffalooPosIdx, flights);
    }
    return flights == 2;
  });
  EXPECT_EQ(flights, 2);
  const std::vector<std::string>& n = companion.names;
  ASSERT_GE(n.size(), 7u);
  EXPECT_EQ(n[0], "idle_02");
  EXPECT_EQ(n[1], "talk_01");
  for (size_t i = 2; i + 4 < n.size(); i += 5) {
    SCOPED_TRACE("cycle from entry " + std::to_string(i));
    EXPECT_EQ(std::vector<std::string>(n.begin() + i, n.begin() + i + 4),
              (std::vector<std::string>{"idle_02", "idle_02", "idle_02", "idle_01"}));
    EXPECT_TRUE(OneOf(n[i + 4], {"talk_01", "magicstick", "fly"})) << n[i + 4];
  }
  EXPECT_GE(s.Played("narr_princess_18_contents"), 1);
}

struct TapRow {
  const char* animation;
  std::set<std::string> sounds;  // one of them plays
};

const std::set<std::string> kTalks{"narr_princess_10", "narr_princess_11", "narr_princess_12",
                                   "narr_princess_18_contents"};

int PlayedAny(LobbyStage& s, const std::set<std::string>& clips) {
  int n = 0;
  for (const std::string& c : clips) n += s.Played(c);
  return n;
}

// Taps go round a fixed table: each plays its reaction and sound; a second tap
// during the reaction is ignored; when the reaction ends the idle chain starts
// again and the next tap plays the next row. Eight taps on the princess end on
// her first reaction again, six on the companion on hers.
void TapThrough(LobbyStage& s, const engine::SkeletonAnimation* spine, engine::Vector3 at,
                const std::vector<TapRow>& table, int taps) {
  Entries entries(spine);
  for (int i = 0; i < taps; ++i) {
    const TapRow& row = table[static_cast<size_t>(i) % table.size()];
    SCOPED_TRACE(std::string("tap ") + std::to_string(i) + ": " + row.animation);
    const int sounds = PlayedAny(s, row.sounds);
    s.h.Tap(s.Screen(at));
    entries.Poll();
    EXPECT_EQ(entries.Current(), row.animation);
    EXPECT_EQ(PlayedAny(s, row.sounds), sounds + 1);
    const size_t seen = entries.names.size();
    s.h.Step(5);
    s.h.Tap(s.Screen(at));
    entries.Poll();
    EXPECT_EQ(entries.names.size(), seen) << "a tap during the reaction is ignored";
    ASSERT_TRUE(Watch(s, {&entries}, 4.0f, [&] { return entries.names.size() > seen; }));
    EXPECT_TRUE(OneOf(entries.Current(), {"idle_01", "idle_02"})) << "the idle chain again, not " << entries.Current();
  }
}

TEST(Lobby_TapReaction, ThePrincessReactsInTurn) {
  LobbyStage s({}, kLongRun);
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  const std::vector<TapRow> table{{"look", {"contents_princess_joy_01"}},    {"joy", {"contents_princess_joy_05"}},
                                  {"talk_02", {"contents_princess_call"}},   {"lovely", {"contents_princess_joy_02"}},
                                  {"wink_01", {"contents_princess_joy_03"}}, {"wink_02", {"contents_princess_joy_03"}},
                                  {"talk_03", {"contents_princess_call"}}};
  TapThrough(s, scene->_character->spineBody.Get(), scene->_character->transform()->position(), table, 8);
  EXPECT_EQ(scene->_characterPressCnt, 8);
}

TEST(Lobby_TapReaction, TheCompanionReactsInTurn) {
  LobbyStage s({}, kLongRun);
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  const std::vector<TapRow> table{{"joy", {"contents_tuffaloo_idle"}}, {"talk_01", kTalks},
                                  {"twinkle", {"contents_tuffaloo_idle"}}, {"fly", {"contents_tuffaloo_idle"}},
                                  {"talk_02", kTalks}};
  // Her greeting's talk is over and her chain runs.
  Entries greeting(scene->_tuffaloo.Get());
  ASSERT_TRUE(Watch(s, {&greeting}, 6.0f, [&] {
    const std::vector<std::string>& n = greeting.names;
    return n.size() >= 2 && n[n.size() - 2] == "talk_01";
  }));
  const engine::Vector3 at = scene->_tuffaloo->transform()->position() + engine::Vector3{0.0f, 0.15f, 0.0f};
  TapThrough(s, scene->_tuffaloo.Get(), at, table, 6);
  EXPECT_EQ(scene->_tuffalooPressCnt, 6);
  EXPECT_NEAR(scene->_tuffaloo->transform()->position().x, at.x, 1e-4f) << "her fly reaction stays in place";
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
