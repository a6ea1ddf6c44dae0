// The lobby's two characters after the arrival: the companion's appearance, the
// endless idle chains of the companion and the princess, and their tap
// reactions.
//
// A chain is a run of animations, each started when the one before completes;
// any other animation set on the same skeleton (a tap, a tutorial, a pose)
// replaces the running one, whose completion then never comes, so the old chain
// stops there. Every completion, sound end and tween end is bound to the lobby.
#include <array>
#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "scenes/lobby/lobby_scene.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;

constexpr float kFlightHeight = 0.8f;
constexpr float kFlightSeconds = 5.0f;

struct Reaction {
  const char* sound;  // null: a talk narration drawn at random
  const char* animation;
};

// The princess's reactions to taps, in turn.
constexpr std::array<Reaction, 7> kCharacterReactions{{
    {"contents_princess_joy_01", "look"},
    {"contents_princess_joy_05", "joy"},
    {"contents_princess_call", "talk_02"},
    {"contents_princess_joy_02", "lovely"},
    {"contents_princess_joy_03", "wink_01"},
    {"contents_princess_joy_03", "wink_02"},
    {"contents_princess_call", "talk_03"},
}};

// The companion's, in turn.
constexpr std::array<Reaction, 5> kTuffalooReactions{{
    {"contents_tuffaloo_idle", "joy"},
    {nullptr, "talk_01"},
    {"contents_tuffaloo_idle", "twinkle"},
    {"contents_tuffaloo_idle", "fly"},
    {nullptr, "talk_02"},
}};

// CharacterIdleStep draws its index with a literal 4, so a change to this list's length has to be
// made there too.
constexpr std::array<const char*, 4> kCharacterFlourishes{"look", "wink_01", "joy", "wink_02"};

// Decides whether the arrival is played as a first appearance, with its own sounds and animations,
// or as a plain return.
bool FromIntro() {
  const GameData& gd = *GameData::Instance();
  return gd.preScene == gd.Intro;
}

}  // namespace

// Null when the companion is absent, which callers have to check before moving or hiding her.
engine::Transform* LobbyScene::Companion() const {
  engine::SkeletonAnimation* companion = _tuffaloo.Get();
  return companion ? companion->transform() : nullptr;
}

void LobbyScene::PlaceCompanion(float scale, engine::Vector3 localPosition) {
  engine::Transform* companion = Companion();
  if (!companion) return;
  companion->gameObject()->SetActive(true);
  // A positive scale on x also undoes the mirrored facing that a flight to the second spot leaves
  // behind.
  companion->SetLocalScale({scale, scale, scale});
  companion->SetLocalPosition(localPosition);
}

// Adds the shared animation prefix to the short name. With no companion the callback is dropped,
// so a chain that relies on it stops.
void LobbyScene::TuffalooAni(const std::string& shortName, bool loop, Action callback) {
  if (!_tuffaloo) return;
  Action bound;
  // An empty callback is left empty, not wrapped, so SetAnimation can still tell that nothing
  // waits for the end.
  if (callback) bound = engine::BindTo(this, std::move(callback));
  UISetter::SetAnimation(_tuffaloo.Get(), GameData::Instance()->aniPrefix + shortName, loop, std::move(bound));
}

void LobbyScene::PrincessAni(const std::string& shortName, bool loop, Action callback) {
  Action bound;
  if (callback) bound = engine::BindTo(this, std::move(callback));
  // Goes through CharacterSetAni instead of the skeleton directly, so that the bare hand is folded
  // away whenever she holds an item.
  CharacterSetAni(GameData::Instance()->aniPrefix + shortName, loop, std::move(bound));
}

std::string LobbyScene::RandomTalk() {
  // Draws 0 to 3: a draw of 1 gives "narr_princess_11", and 3 gives the separately named line.
  const int k = engine::Random::Range(0, 4);
  return k < 3 ? "narr_princess_1" + std::to_string(k) : "narr_princess_18_contents";
}

// ---- Appearance ----

void LobbyScene::AppearTuffaloo(bool idleAni) {
  engine::Vector3 spot{};
  if (!tuffalooPos.empty() && tuffalooPos[0]) spot = tuffalooPos[0]->position();
  else engine::LogWarning("GAME: LobbyScene: no arrival spot \"tuffalooPos[0]\" for the companion");
  PlaceCompanion(kCompanionMapScale, spot);

  const bool fromIntro = FromIntro();
  if (fromIntro) {
    PlayKeySound("contents_tuffaloo_appear");
    PlayKeySound("narr_princess_65");
  }
  // With idleAni the talk animation loops for as long as the narration lasts, and the end of the
  // sound, not of the animation, starts the idle chain. Without it she stays in a plain loop and
  // no chain begins.
  TuffalooAni(fromIntro ? "appear" : "idle_02", false, [this, idleAni] {
    if (!idleAni) {
      TuffalooAni("idle_02", true);
      return;
    }
    TuffalooAni("talk_01", true);
    PlayThen("narr_princess_18_contents", [this] { TuffalooIdleAni(); });
  });
  // The princess runs on her own completion, so her chain can start well before the companion has
  // finished talking.
  PrincessAni(fromIntro ? "talk_01" : "idle_01", false, [this, idleAni] {
    if (idleAni) CharacterIdleAni();
    else PrincessAni("idle_01", true);
  });
}

// ---- Idle chains ----

void LobbyScene::CharacterIdleAni() { CharacterIdleStep(0); }

// One round is five animations: "idle_01" for steps 0 to 2, a drawn idle for step 3 and a drawn
// flourish for step 4, whose completion starts again at 0.
void LobbyScene::CharacterIdleStep(int step) {
  // A reaction replaced before its end never runs its completion, which would leave the flag set
  // and taps ignored; each new round clears it.
  if (step == 0) _isTouchCharacter = false;
  if (step < 3) {
    PrincessAni("idle_01", false, [this, step] { CharacterIdleStep(step + 1); });
  } else if (step == 3) {
    PlayKeySound("contents_princess_joy_01");
    PrincessAni(engine::Random::Range(0, 2) == 0 ? "idle_02" : "idle_03", false, [this] { CharacterIdleStep(4); });
  } else {
    PlayKeySound("contents_princess_joy_03");
    const char* flourish = kCharacterFlourishes[static_cast<size_t>(engine::Random::Range(0, 4))];
    PrincessAni(flourish, false, [this] { CharacterIdleStep(0); });
  }
}

void LobbyScene::TuffalooIdleAni() { TuffalooIdleStep(0); }

// Steps 0 to 2 play "idle_02", step 3 plays "idle_01", and step 4 draws one of four values: two
// lead to talking, one to the magic stick and one to a flight.
void LobbyScene::TuffalooIdleStep(int step) {
  if (step == 0) _isTouchTuffaloo = false;
  if (step < 3) {
    TuffalooAni("idle_02", false, [this, step] { TuffalooIdleStep(step + 1); });
    return;
  }
  if (step == 3) {
    TuffalooAni("idle_01", false, [this] { TuffalooIdleStep(4); });
    return;
  }
  switch (engine::Random::Range(0, 4)) {
    case 0:
    case 1:
      TuffalooAni("talk_01", false, [this] { TuffalooIdleStep(0); });
      // The narration is not waited for; the next round starts when the animation ends, even if
      // she is still speaking.
      PlayKeySound(RandomTalk());
      break;
    case 2:
      TuffalooAni("magicstick", false, [this] { TuffalooIdleStep(0); });
      PlayKeySound("contents_tuffaloo_idle");
      break;
    default:
      TuffalooFly();
      break;
  }
}

void LobbyScene::TuffalooFly() {
  // Looped, because the end of the jump and not of this animation leads on to the next round.
  TuffalooAni("fly", true);
  // The counter runs on and its remainder picks the spot: from 0 it becomes 1 and she flies to
  // spot 1, then 2 takes her back to spot 0.
  ++_tuffalooPosIdx;
  engine::Transform* companion = Companion();
  const size_t spot = static_cast<size_t>(_tuffalooPosIdx % 2);
  engine::Transform* to = spot < tuffalooPos.size() ? tuffalooPos[spot].Get() : nullptr;
  // The counter has already moved on, so a later flight tries the other spot. Without a companion
  // the new round ends at once, since TuffalooAni then starts nothing.
  if (!companion || !to) {
    engine::LogWarning("GAME: LobbyScene: the companion has no spot to fly to");
    TuffalooIdleStep(0);
    return;
  }
  // She faces the other way on her second spot.
  engine::tween::LocalJump(companion, to->localPosition(), kFlightHeight, 1,
                           {.duration = kFlightSeconds, .onComplete = engine::BindTo(this, [this] {
                              // The counter still has the value that chose the landing spot, so an
                              // odd one means spot 1 and the mirrored scale.
                              const float x = _tuffalooPosIdx % 2 != 0 ? -kCompanionMapScale : kCompanionMapScale;
                              if (engine::Transform* c = Companion())
                                c->SetLocalScale({x, kCompanionMapScale, 1.0f});
                              TuffalooIdleStep(0);
                            })});
}

// ---- Taps ----

void LobbyScene::OnPressCharacter(UserInput*) {
  // Taps during a running reaction are ignored until it completes or a new idle round clears the
  // flag.
  if (_isTouchCharacter) return;
  _isTouchCharacter = true;
  // The counter advances only when a reaction completes, so an interrupted one is played again at
  // the next tap. After seven the remainder is 0 and the list starts over; the literal must match
  // its length.
  const Reaction& r = kCharacterReactions[static_cast<size_t>(_characterPressCnt % 7)];
  PlayKeySound(r.sound);
  // Replacing the idle animation ends the running chain, so the completion has to start a new one.
  PrincessAni(r.animation, false, [this] {
    _isTouchCharacter = false;
    ++_characterPressCnt;
    CharacterIdleAni();
  });
}

void LobbyScene::OnPressTuffaloot(UserInput*) {
  if (_isTouchTuffaloo) return;
  _isTouchTuffaloo = true;
  // Works like the princess's reactions, with its own counter and flag, so both characters can
  // react at the same time.
  const Reaction& r = kTuffalooReactions[static_cast<size_t>(_tuffalooPressCnt % 5)];
  // The null test must come first, as a string cannot be built from a null pointer.
  PlayKeySound(r.sound ? std::string(r.sound) : RandomTalk());
  TuffalooAni(r.animation, false, [this] {
    _isTouchTuffaloo = false;
    ++_tuffalooPressCnt;
    TuffalooIdleAni();
  });
}

}  // namespace Game::Quilvara::Scripts::Lobby
