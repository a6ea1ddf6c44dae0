/*
 * Plays the tea party: a cloth is chosen, two place settings are laid on a card, the companion
 * pours the tea, and photos and an ending follow. StartStep dispatches steps 0 to 7; each step
 * hands on through a callback from a delay, a tween, an animation or a drop, so a lost callback
 * halts the stage. Drags run from SelectSticker through OnRelease to ClothLanded or ItemLanded.
 * `_curretnStep`, `_popupWearSet` and `_isFirstSelect` tell these shared handlers which step and
 * which setting is being laid. Init must run first, since the steps use the objects, cups and
 * callbacks it prepares.
 */
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_1.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/sticker_bar/sticker_set.h"
#include "game/frame/ui_setter.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::PlayNarrationThen;
using Tavoli::Quilvara::Scripts::Common::PlayThen;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;
using Kind = GameData::EStickerType;
using engine::tween::Ease;
using Stage = AfternoonTeaScene_Stage_1;

constexpr const char* kParty = "game06_afternoontea/03_afternoontea/";
constexpr int kEffectCloth = 6, kEffectItem = 7, kEffectDone = 8, kEffectPrincess = 12, kEffectFriend = 13,
              kEffectEnd = 15;
// Both tables are indexed by the sticker's index in the bar. Index 2, the cup, has no item name,
// because ItemLanded moves the carried cup copy onto the card instead of switching on a child that
// is already there.
const char* const kItemShadows[] = {"Spoon_Shadow", "Fork_Shadow", "TeaCup_Shadow", "Plate_Shadow"};
const char* const kItemNames[] = {"Spoon", "Fork", "", "Plate"};

std::string Anim(const char* name) { return std::string(kParty) + name; }


// The first sticker list of the panel's tab `tab`.
Tavoli::Quilvara::Scripts::Common::StickerBar::StickerSet* FirstList(StickerBarParent* bar, size_t tab) {
  // Gives null when the bar is missing, the tab does not exist or the tab has no list, so callers
  // test one pointer instead of three conditions.
  auto* row = bar && bar->stickerBar.size() > tab ? bar->stickerBar[tab].Get() : nullptr;
  return row && !row->sets.empty() ? row->sets[0].Get() : nullptr;
}

// A missing root or child is passed over, so one list of part names can be applied to groups that
// lack some of them.
void ShowChild(engine::GameObject* root, const char* name, bool on) {
  engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
  if (t) t->gameObject()->SetActive(on);
}

// The cup's "Cup", "Holder", "Shadow" and "Prop" shown (or the shadow hidden).
void ShowCupParts(engine::GameObject* cup, bool shadow) {
  // The shadow is the one part that varies: the copy in the bar and the cups on the table have it,
  // the copy being dragged does not.
  ShowChild(cup, "Cup", true);
  ShowChild(cup, "Cup/Front", true);
  ShowChild(cup, "Holder", true);
  ShowChild(cup, "Shadow", shadow);
  ShowChild(cup, "Prop", true);
}

// Falls back from the face object to the character's own position, and to the zero vector when
// there is no character, so an effect always gets a position.
engine::Vector3 FaceOf(const MiniGame::MiniGameStage::Character* c) {
  if (!c) return {};
  if (engine::GameObject* face = c->face.Get()) return face->transform()->position();
  return c->transform()->position();
}

}  // namespace

int Stage::NextPose(int previous) {
  // Draws again until the number differs from `previous`, so the same pose is not struck twice
  // running. A `previous` outside the drawn range accepts the first draw.
  int pose = previous;
  while (pose == previous) pose = engine::Random::Range(1, 4);
  return pose;
}

// Prepares the characters first, then the objects and proxies, and starts step 0 last, because
// from then on delayed callbacks use everything set up here.
void Stage::Init() {
  PlayKeySound("bgm_tea_02");
  Character* princess = character.Get();
  Character* guest = friend_.Get();
  Show(princess, true);
  Show(guest, true);
  if (princess) {
    // Reuses a sorting group if the princess has one and adds one otherwise, so the order of 2
    // applies to her as a whole rather than to single renderers.
    auto* group = princess->GetComponent<engine::SortingGroup>();
    if (!group) group = princess->gameObject()->AddComponent<engine::SortingGroup>();
    group->SetSortingOrder(2);
  }
  const GameData& gd = *GameData::Instance();
  if (guest) guest->Init(gd.friendRace, GameData::EBasicCostumeType::Pajama, true);
  if (auto* companion = tuffaloo.Get()) companion->Init(gd.selectRace);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(gd.selectRace);
  if (guest) guest->SetRandomCustomize();
  // The two start mirrored at x -10.5 and 10.5, one at each side. WalkToChairs later changes only
  // x, so the height set here is the one they walk and sit at.
  const std::pair<Character*, engine::Vector3> places[] = {{princess, {-10.5f, 0.73f, 1.0f}}, {guest, {10.5f, 0.73f, 1.0f}}};
  for (const auto& [who, at] : places) {
    if (!who) continue;
    who->transform()->SetLocalScale({0.25f, 0.25f, 1.0f});
    who->transform()->SetLocalPosition(at);
  }
  // Subscribes a member function to a character's arm events. The lambda goes through a Ref, so an
  // event that arrives when the stage no longer resolves does nothing; a character without an arm
  // state is skipped.
  auto listen = [this](Character* who, void (Stage::*handler)(engine::skeleton::TrackEntry*, const engine::skeleton::SkeletonEvent&)) {
    engine::SkeletonAnimation* arm = who ? who->spineArm.Get() : nullptr;
    engine::skeleton::AnimationState* state = arm ? arm->AnimationState() : nullptr;
    if (!state) return;
    const engine::Ref<Stage> self(this);
    state->Event.AddListener(
        [self, handler](engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e) {
          if (Stage* s = self.Get()) (s->*handler)(entry, e);
        },
        this);
  };
  listen(princess, &Stage::CharacterArmHandleEvent);
  listen(guest, &Stage::FriendArmHandleEvent);
  FindObjects();
  // Place 0 is the companion's home: flights with the teapot end there, and LaySetting puts the
  // companion back there.
  if (auto* companion = tuffaloo.Get()) {
    companion->transform()->SetLocalPosition(_tuffalooPos[0]);
    UISetter::SetOrder(companion->spineTuffaloo.Get(), 11);
  }
  FindProxies();
  // Both callbacks must be in place before PhotoStep activates the frame, as they are what stops
  // the posing and leads on to step 7.
  if (auto* photo = takePicture.Get()) {
    photo->takeCallback = On(*this, [](Stage& s) {
      // Stopping CPose leaves the characters in the pose that was photographed; otherwise the next
      // round would change it within four seconds.
      if (s._pose) s.StopCoroutine(s._pose);
      s._pose = {};
      if (engine::GameObject* icon = s.albumIcon.Get()) {
        icon->SetActive(true);
        engine::tween::Scale(icon->transform(), 1.0f, {.duration = 0.5f, .ease = Ease::OutBack});
      }
    });
    photo->endCallback = On(*this, [](Stage& s) {
      if (engine::GameObject* icon = s.albumIcon.Get())
        engine::tween::Scale(icon->transform(), 0.0f, {.duration = 0.5f, .ease = Ease::InBack});
      s.StartStep(7);
    });
  }
  StartStep(0);
}

// Takes over the tray and cups made in the preparation. They are moved under this stage's
// "Objects" and hidden until LaidTable, but the cups are read and copied before that, so they must
// be found here.
void Stage::FindObjects() {
  engine::Transform* me = transform();
  engine::Transform* objects = me->Find("Objects");
  for (engine::GameObject* group : {teaTray.Get(), teaCup.Get()}) {
    if (!group) {
      engine::LogError("GAME: " + name() + " has not got the preparation's tray or cups");
      continue;
    }
    if (objects) group->transform()->SetParent(objects, true);
    group->SetActive(false);
  }
  // Index 0 is the princess's cup and index 1 the guest's; Drink, StickerBarShow and the
  // companion's pouring all rely on this order.
  if (engine::GameObject* cups = teaCup.Get()) {
    for (int i = 0; i < 2; ++i) {
      engine::Transform* cup = cups->transform()->Find(std::to_string(i));
      _cups[i] = engine::Ref<engine::GameObject>(cup ? cup->gameObject() : nullptr);
      engine::Transform* back = cup ? cup->Find("Cup") : nullptr;
      _teaCupNames[i] = Cut(SpriteNameOf(back ? back->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr),
                            kCupBackCut);
    }
  }
  _wear = engine::Ref<engine::GameObject>(ObjectUnder(me, "Objects/Wear"));
  _cloth = engine::Ref<engine::SkeletonAnimation>(Under<engine::SkeletonAnimation>(me, "Objects/Table/Cloth"));
  _clothGuide = engine::Ref<engine::SpriteRenderer>(Under<engine::SpriteRenderer>(me, "Objects/Table/Guide"));
  _clothShadow = engine::Ref<engine::GameObject>(ObjectUnder(me, "Objects/Table/Cloth/Shadow"));
  _popup = engine::Ref<Tavoli::Quilvara::Scripts::Common::GamePopup>(
      Under<Tavoli::Quilvara::Scripts::Common::GamePopup>(me, "Popup"));
}

// Looks up a setting, or a child of it, inside the card. Setting(1, "Guide_2") searches
// "Scroll/1/Guide_2", and an empty child gives the setting itself, "Scroll/1". The result is null
// without a card, so callers have to test it.
engine::GameObject* Stage::Setting(int set, const std::string& child) const {
  auto* popup = _popup.Get();
  engine::GameObject* body = popup ? popup->popupBack.Get() : nullptr;
  if (!body) return nullptr;
  const std::string path = "Scroll/" + std::to_string(set) + (child.empty() ? "" : "/" + child);
  engine::Transform* t = body->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// --- The steps ---

void Stage::StartStep(int step) {
  // A repeated request for the running step is dropped, so two callbacks that ask for the same
  // step start it once.
  if (step == _curretnStep) return;
  // The number is stored before the step's work because a step may start another at once:
  // LaySetting without a card calls StartStep(4), which a later assignment would overwrite.
  _curretnStep = step;
  switch (step) {
    case 0:
      DelayStep(1.0f, Bound([](MiniGameStage& s) { s.StartStep(1); }));
      return;
    case 1:
      CompanionIntroduction();
      return;
    case 2:
      LaySetting(0);
      return;
    case 3:
      SecondSetting();
      return;
    case 4:
      LaidTable();
      return;
    case 5:
      WalkToChairs();
      return;
    case 6:
      PhotoStep();
      return;
    case 7:
      Party();
      return;
    default:
      return;
  }
}

// The chain runs appear, then the talk with its narration, then the cloth bar. The callbacks are
// built from the last to the first, which is why `clothBar` is defined before the animation that
// leads to it.
void Stage::CompanionIntroduction() {
  PlayKeySound("tea_5_tuffaloo_appear");
  auto* companion = tuffaloo.Get();
  engine::SkeletonAnimation* spine = companion ? companion->spineTuffaloo.Get() : nullptr;
  UISetter::SetActive(spine, true);
  auto clothBar = On(*this, [](Stage& s) {
    s.Companion(Anim("idle"), true);
    // While step 1 lasts, MoveTuffaloo keeps starting the next leg by itself, so the companion
    // circles until LaySetting's card callback ends the flight.
    s.MoveTuffaloo(1, false);
    // The cloth guide is shown and listed from the bar's callback, so the target does not appear
    // before there is a cloth to drag onto it.
    s.StickerBarShow(0, On(s, [](Stage& st) {
                       st.ShowAndList(st._clothGuide.Get());
                     }),
                     0.0f);
  });
  Companion(Anim("appear"), false, On(*this, [clothBar](Stage& s) {
              PlayKeySound("narr_princess_59");
              s.Companion(Anim("talk"), false, clothBar);
            }));
}

void Stage::LaySetting(int set) {
  FirebaseManager::Instance()->SessionStart("Tea_Party_Cutlery");
  Show(_clothGuide.Get(), false);
  // Lists the four guides of this setting. ItemLanded takes an empty guide list as the sign that
  // the setting is complete, so they must be listed before the first item can be dropped.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* guide = Setting(set, "Guide_" + std::to_string(i));
    ListGuide(guide ? guide->GetComponent<engine::SpriteRenderer>() : nullptr);
  }
  PlayKeySound("narr_princess_60");
  auto* popup = _popup.Get();
  // Without a card there are no settings to fill, so the stage goes to step 4 and skips the second
  // setting as well.
  if (!popup) {
    engine::LogError("GAME: " + name() + " has no card; the table is laid at once");
    StartStep(4);
    return;
  }
  // The card's background follows the cloth on the table: a `_clothName` of "free_1" gives
  // "afternoontea_popup_back_free_1".
  if (engine::GameObject* body = popup->popupBack.Get())
    UISetter::SetSprite(body->GetComponent<engine::SpriteRenderer>(), atlas_1, "afternoontea_popup_back_" + _clothName);
  popup->Show(On(*this, [](Stage& s) {
    if (auto* c = s.tuffaloo.Get()) {
      // Ends the circling begun in step 1. The scale is reset along with the position, because a
      // flight to place 1 leaves the companion mirrored at x -1.
      engine::tween::Tweens().KillTarget(c->transform(), false);
      c->transform()->SetLocalPosition(s._tuffalooPos[0]);
      c->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    s.StickerBarShow(1, {}, 0.0f);
  }));
}

// Moves the card from the princess's setting to the guest's. After the effect has had 1.5 s, the
// scroll slides, the new guides are listed, the bar leaves and then returns with the same items.
void Stage::SecondSetting() {
  PlayKeySound("tea_5_particle");
  auto* popup = _popup.Get();
  engine::GameObject* body = popup ? popup->popupBack.Get() : nullptr;
  if (body) PlayEffect(kEffectDone, body->transform()->position());
  DelayStep(1.5f, On(*this, [](Stage& s) {
              // Must change before the bar comes back: StickerBarShow and SelectSticker use it to
              // choose which cup to copy, and ItemLanded to choose the setting that receives the
              // item.
              s._popupWearSet = 1;
              if (engine::GameObject* second = s.Setting(1)) second->SetActive(true);
              // Tweens the parent of setting 0. Both settings lie under that "Scroll" object, so
              // moving it to x -9 carries the first away and brings the second along.
              if (engine::GameObject* scroll = s.Setting(0) ? s.Setting(0)->transform()->parent()->gameObject() : nullptr)
                engine::tween::LocalMoveX(scroll->transform(), -9.0f, {.duration = 1.3f, .ease = Ease::OutBack});
              for (int i = 0; i < 4; ++i) {
                engine::GameObject* guide = s.Setting(1, "Guide_" + std::to_string(i));
                s.ListGuide(guide ? guide->GetComponent<engine::SpriteRenderer>() : nullptr);
              }
              auto again = On(s, [](Stage& st) {
                // The same four items serve the friend's setting: they come back
                // to the bar at full size.
                auto* set = FirstList(st.stickerBar.Get(), 1);
                for (size_t i = 0; set && i < set->stickers.size() && i < 4; ++i) {
                  if (StickerBase* sticker = set->stickers[i].Get()) {
                    sticker->gameObject()->SetActive(true);
                    sticker->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                  }
                }
                st.StickerBarShow(1, On(st, [](Stage& x) {
                                    // The first setting stays active until the bar's callback, so
                                    // it does not vanish while the scroll is still sliding.
                                    if (engine::GameObject* first = x.Setting(0)) first->SetActive(false);
                                    // ItemLanded set this when the first setting was complete. If
                                    // it stayed true, filling the second setting would not start
                                    // step 4.
                                    x._isFirstSelect = false;
                                  }),
                                  0.3f);
              });
              // With no bar to hide, the continuation is called directly so that the step still
              // goes on; LaidTable and the cloth drop use the same pattern.
              if (StickerBarParent* bar = s.stickerBar.Get())
                bar->SubHide(again);
              else
                again();
            }));
}

void Stage::StickerBarShow(int index, Action callback, float delay) {
  StickerBarParent* bar = stickerBar.Get();
  // For tab 1 the third sticker has to show the cup decorated in the preparation, so a live copy
  // of it is put under the sticker before the bar comes in.
  if (index == 1 && bar) {
    auto* set = FirstList(bar, 1);
    StickerBase* cupSticker = set && set->stickers.size() > 2 ? set->stickers[2].Get() : nullptr;
    engine::GameObject* cup = _cups[static_cast<size_t>(_popupWearSet)].Get();
    if (cupSticker && cup) {
      // The copy is always named "Cup", so the second showing finds the princess's cup here and
      // replaces it with the guest's instead of stacking the two.
      if (engine::Transform* old = cupSticker->transform()->Find("Cup")) engine::Destroy(old->gameObject());
      engine::GameObject* copy = engine::Instantiate(cup, cupSticker->transform());
      copy->SetName("Cup");
      copy->SetActive(true);
      copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
      copy->transform()->SetLocalScale({0.32f, 0.32f, 1.0f});
      ShowCupParts(copy, true);
    }
    bar->SetSelecIdx(index);
    bar->SetAuto(true);
  }
  AfternoonTeaStage::StickerBarShow(index, std::move(callback), delay);
}

// Clears the card and dresses the real table in a fixed order: effect, bar out, cups placed, card
// out, tray grown, the companion's joy, then step 5. The cups are placed while the card is still
// there, the tray only after it has gone.
void Stage::LaidTable() {
  PlayKeySound("tea_5_particle");
  auto* popup = _popup.Get();
  engine::GameObject* body = popup ? popup->popupBack.Get() : nullptr;
  if (body) PlayEffect(kEffectDone, body->transform()->position());
  DelayStep(1.5f, On(*this, [](Stage& s) {
              auto table = On(s, [](Stage& st) {
                Show(st._wear.Get() ? st._wear->transform() : nullptr, true);
                if (engine::GameObject* cups = st.teaCup.Get()) {
                  cups->SetActive(true);
                  // The group's scale also shrinks the offsets of its cups: a local x of 12.76
                  // becomes 12.76 * 0.2 = 2.552 in the parent's units, and y -3.62 becomes -0.724.
                  cups->transform()->SetLocalScale({0.2f, 0.2f, 1.0f});
                  cups->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                }
                const engine::Vector3 at[] = {{-12.76f, -3.62f, 1.0f}, {12.76f, -3.62f, 1.0f}};
                for (size_t i = 0; i < 2; ++i) {
                  engine::GameObject* cup = st._cups[i].Get();
                  if (!cup) continue;
                  cup->transform()->SetLocalPosition(at[i]);
                  // The princess's cup is mirrored in x, so the two cups stand symmetrically about
                  // the middle.
                  cup->transform()->SetLocalScale({i == 0 ? -1.0f : 1.0f, 1.0f, 1.0f});
                  ShowCupParts(cup, true);
                }
                auto tray = On(st, [](Stage& x) {
                  x.Companion(Anim("magicstick"), true);
                  engine::GameObject* group = x.teaTray.Get();
                  PlayKeySound("narr_princess_58");
                  PlayKeySound("tea_6_cake_appear");
                  // With no tray there is no growing tween to wait for, so the walk to the chairs
                  // starts at once.
                  if (!group) {
                    x.StartStep(5);
                    return;
                  }
                  group->SetActive(true);
                  for (const char* part : {"Tray", "Shadow", "Desert"}) ShowChild(group, part, true);
                  group->transform()->SetLocalPosition({0.0f, 0.05f, 1.0f});
                  x.PlayEffect(kEffectItem, group->transform()->position());
                  // Starts from zero so that the tray pops out of the first effect; the second
                  // effect and the companion's joy wait until it has reached 0.35.
                  group->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
                  engine::tween::Scale(group->transform(), engine::Vector3{0.35f, 0.35f, 1.0f},
                                       {.duration = 0.5f, .ease = Ease::OutBack, .onComplete = On(x, [](Stage& y) {
                                          if (engine::GameObject* g = y.teaTray.Get())
                                            y.PlayEffect(kEffectDone, g->transform()->position());
                                          y.Companion(Anim("joy"), false, On(y, [](Stage& z) {
                                                        z.Companion(Anim("idle"), true);
                                                        z.StartStep(5);
                                                      }));
                                        })});
                });
                if (auto* card = st._popup.Get())
                  card->Hide(tray);
                else
                  tray();
              });
              if (StickerBarParent* bar = s.stickerBar.Get())
                bar->SubHide(table);
              else
                table();
            }));
}

// Puts the player's animation prefix before the name. When the character is missing nothing plays
// and `then` is not called, so a step chained on it does not follow.
void Stage::PlayOn(bool isFriend, const std::string& name, bool loop, Action then) {
  if (Character* who = Princess(isFriend)) who->SetAni(GameData::Instance()->aniPrefix + name, loop, std::move(then));
}

void Stage::WalkToChairs() {
  FirebaseManager::Instance()->SessionStart("Tea_Party_Setting");
  PlayKeySound("tea_6_princess_joy_01");
  for (bool isFriend : {false, true}) {
    Character* who = Princess(isFriend);
    if (!who) continue;
    Show(who, true);
    PlayOn(isFriend, "walk", true);
    engine::GameObject* chair = ObjectUnder(transform(), isFriend ? "Objects/Chair/1" : "Objects/Chair/0");
    // With no chair the target is the character's own x. The tween still runs its 4 s and calls
    // Seated, so the sequence continues with the character sitting where it stood.
    const float x = chair ? chair->transform()->position().x : who->transform()->position().x;
    engine::tween::MoveX(who->transform(), x, {.duration = 4.0f, .ease = Ease::Linear, .onComplete = On(*this, [isFriend](Stage& s) {
                           s.Seated(isFriend);
                         })});
  }
}

// Called once for each character at the end of its walk. The princess's branch ends in an idle
// loop; only the guest's branch carries the stage on, by sending the companion off with the teapot
// after the twinkle.
void Stage::Seated(bool isFriend) {
  if (!isFriend) PlayKeySound("tea_6_princess_joy_02");
  // The body's mask is switched half a second after the walk ends, when the sitting animation is
  // under way, not while the character is still walking.
  DelayStep(0.5f, On(*this, [isFriend](Stage& s) {
              Character* who = s.Princess(isFriend);
              if (engine::SkeletonAnimation* body = who ? who->spineBody.Get() : nullptr)
                body->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
            }));
  if (!isFriend) {
    PlayOn(false, "sit", false, On(*this, [](Stage& s) {
             PlayKeySound("narr_princess_62");
             s.PlayOn(false, "talk_01", false, On(s, [](Stage& st) { st.PlayOn(false, "idle_01", true); }));
           }));
    return;
  }
  PlayOn(true, "sit", false, On(*this, [](Stage& s) {
           s.PlayEffect(kEffectFriend, FaceOf(s.friend_.Get()));
           s.PlayOn(true, "twinkle", false, On(s, [](Stage& st) {
                      st.PlayOn(true, "idle_01", true);
                      st.MoveTuffaloo(1, true);
                    }));
         }));
}

// Posing starts once the narration is over, and the frame comes a second later, so the first poses
// are already struck when it appears. The callbacks set in Init take over from there.
void Stage::PhotoStep() {
  PlayOn(false, "talk_02", true);
  PlayNarrationThen("narr_princess_64", On(*this, [](Stage& s) {
                      s._pose = s.StartCoroutine(s.CPose());
                      s.DelayStep(1.0f, On(s, [](Stage& st) {
                                    if (auto* photo = st.takePicture.Get()) {
                                      photo->gameObject()->SetActive(true);
                                      return;
                                    }
                                    engine::LogError("GAME: " + st.name() + " has no photo frame; the party goes on");
                                    st.StartStep(7);
                                  }));
                    }));
}

// Changes all three poses every 4 s without an end of its own; the photo's callback stops it
// through `_pose`. A drawn 2 gives the sound "tea_6_princess_photo_02" and the animation
// "pose_02".
engine::Routine Stage::CPose() {
  while (true) {
    // Each character remembers its own last pose, so each one changes every round, though both may
    // strike the same one together.
    _posePrincess = NextPose(_posePrincess);
    _poseFriend = NextPose(_poseFriend);
    PlayKeySound("tea_6_princess_photo_0" + std::to_string(_posePrincess));
    PlayOn(false, "pose_0" + std::to_string(_posePrincess), true);
    PlayOn(true, "pose_0" + std::to_string(_poseFriend), true);
    // The companion's number is not compared with the last one, so its pose may repeat.
    const int companion = engine::Random::Range(1, 3);
    PlayKeySound("tea_6_tuffaloo_photo_0" + std::to_string(companion));
    Companion(Anim("pose_0") + std::to_string(companion), true);
    co_await engine::WaitForSeconds(4.0f);
  }
}

void Stage::Party() {
  Companion(Anim("idle"), true);
  // Outside step 1 a flight without the teapot makes one round and stops: places 1, 2 and 0 take
  // 3.4 + 6.4 + 3.4 = 13.2 s.
  MoveTuffaloo(1, false);
  PlayKeySound("tea_7_princess_joy_01");
  // One draw serves both characters, so they always get different party animations.
  const bool r = engine::Random::Range(0, 2) == 1;
  PlayOn(false, r ? "party_02" : "party_01", true);
  PlayOn(true, r ? "party_01" : "party_02", true);
  PlayEffect(kEffectPrincess, FaceOf(character.Get()));
  PlayEffect(kEffectFriend, FaceOf(friend_.Get()));
  if (engine::GameObject* tray = teaTray.Get()) {
    engine::Transform* desserts = tray->transform()->Find("Desert");
    int k = 0;
    for (engine::SkeletonAnimation* d :
         desserts ? desserts->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(false)
                  : std::vector<engine::SkeletonAnimation*>{}) {
      ++k;
      const engine::Ref<engine::SkeletonAnimation> dessert(d);
      // The desserts disappear one by one: the k-th starts to fade after 2.5 * k s, so four of
      // them start at 2.5, 5, 7.5 and 10 s. The Ref is tested then because the dessert may be gone
      // by that time.
      DelayStep(2.5f * static_cast<float>(k), [dessert] {
        if (engine::SkeletonAnimation* eaten = dessert.Get()) UISetter::DoFadeSpine(eaten, 1.0f, 0.0f, 1.0f);
      });
    }
  }
  // Runs from the start of the party, alongside the flight and the fading desserts, and does not
  // wait for either to finish.
  DelayStep(kEndingAt, Bound([](MiniGameStage& s) { s.ClearStage(); }));
}

// --- The companion's flights ---

void Stage::MoveTuffaloo(int pos, bool bTeaPot) {
  // Flies one leg to place `pos` and starts the next from its own completion, in the order 1, 2,
  // 0. With the teapot the companion pours at places 1 and 2 and ends the step at 0; without it,
  // it circles for as long as step 1 lasts, or makes one round in other steps.
  auto* companion = tuffaloo.Get();
  if (!companion || pos < 0 || pos > 2) return;
  float seconds = 0.0f;
  if (bTeaPot) {
    // The companion carries the teapot chosen in the preparation: the end of that sprite's name
    // selects the attachment, so "pay_2" gives "preparation_item_teapot_pay_2".
    const std::string teapot = Cut(SpriteNameOf(teaPot.Get()), kTeapotCut);
    Companion(Anim("tea_01"), true);
    if (auto* spine = companion->spineTuffaloo.Get(); spine && spine->Skeleton())
      spine->Skeleton()->SetAttachment("preparation_item_teapot", "preparation_item_teapot_" + teapot);
    PlayKeySound("tea_6_tuffaloo_fly");
    // The leg to place 2 gets the longest time in every mode, here 2 s against 1 s for the others.
    seconds = pos == 2 ? 2.0f : 1.0f;
  } else if (_curretnStep == 1) {
    seconds = pos == 2 ? 7.0f : 4.0f;
  } else {
    seconds = pos == 2 ? 6.4f : 3.4f;
  }
  engine::Transform* t = companion->transform();
  const engine::Ref<engine::Transform> flier(t);
  // Shared between calls of the update callback so that the turn is made only once per leg.
  auto turned = std::make_shared<bool>(false);
  // The facing on arrival prepares the next leg: mirrored at place 1, unmirrored at places 2 and
  // 0.
  const float facing = pos == 1 ? -1.0f : 1.0f;
  // The jump's height is negative for the leg to place 2, so that arc dips down while the other
  // two rise.
  engine::tween::LocalJump(
      t, _tuffalooPos[static_cast<size_t>(pos)], pos == 2 ? -1.0f : 1.0f, 1,
      {.duration = seconds,
       .onUpdate = [flier, turned, facing](const engine::tween::TweenHandle& h) {
         // OutQuad is 1 - (1 - p)^2, which passes 0.98 at p of about 0.86. On a 4 s leg the
         // companion therefore turns after roughly 3.4 s, just before landing.
         if (*turned || engine::tween::EvaluateEase(Ease::OutQuad, h.ElapsedPercentage()) <= 0.98f) return;
         *turned = true;
         if (engine::Transform* f = flier.Get()) f->SetLocalScale({facing, 1.0f, 1.0f});
       },
       .onComplete = On(*this, [pos, bTeaPot](Stage& s) {
         const int next = (pos + 1) % 3;
         if (!bTeaPot) {
           // Place 0 closes the round. Only step 1 goes on from there; in other steps the flight
           // ends.
           if (s._curretnStep == 1 || pos != 0) {
             s.MoveTuffaloo(next, false);
           } else if (auto* c = s.tuffaloo.Get()) {
             engine::tween::Tweens().KillTarget(c->transform(), false);
           }
           return;
         }
         // Home again with both cups poured, the companion puts the teapot away and starts the
         // photo step.
         if (pos == 0) {
           if (auto* c = s.tuffaloo.Get(); c && c->spineTuffaloo && c->spineTuffaloo->Skeleton())
             c->spineTuffaloo->Skeleton()->SetAttachment("preparation_item_teapot", "");
           s.Companion(Anim("idle"), true);
           s.StartStep(6);
           return;
         }
         PlayKeySound("tea_6_tuffaloo_pour");
         PlayKeySound("tea_6_tuffaloo_joy");
         // Place 1 belongs to cup 0 and place 2 to cup 1. The tea rises after a 0.4 s delay, while
         // the pouring animation is playing, and the end of that animation starts the next leg.
         if (engine::GameObject* cup = s._cups[static_cast<size_t>(pos - 1)].Get())
           if (engine::Transform* tea = cup->transform()->Find("Cup/Tea"))
             engine::tween::ScaleY(tea, kPoured, {.duration = 0.8f, .delay = 0.4f});
         s.Companion(Anim("tea_02"), false, On(s, [next](Stage& st) { st.MoveTuffaloo(next, true); }));
       })});
}

void Stage::TuffalooIdle() { TuffalooIdleLoop(0); }

// One round is four idles and a joy. Counts 0 to 3 each play an idle, the sound comes as the
// fourth one ends, and count 4 plays the joy and begins again at 0.
void Stage::TuffalooIdleLoop(int count) {
  if (count < 4) {
    Companion(Anim("idle"), false, On(*this, [count](Stage& s) {
                if (count == 3) PlayKeySound("tea_7_tuffaloo_joy_01");
                s.TuffalooIdleLoop(count + 1);
              }));
    return;
  }
  Companion(Anim("joy"), false, On(*this, [](Stage& s) { s.TuffalooIdleLoop(0); }));
}

// --- Drinking ---

void Stage::CharacterArmHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e) {
  static_cast<void>(entry);
  engine::Log("GAME: princess arm event " + e.name());
  Drink(0, e.name(), true);
}

void Stage::FriendArmHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e) {
  static_cast<void>(entry);
  engine::Log("GAME: friend arm event " + e.name());
  Drink(1, e.name(), false);
}

// Keeps the table cup in step with the arm animation: "tea_on" hides it while the character
// drinks, "tea_off" brings it back, and other events are ignored. The tea is lowered while the cup
// is hidden, so the new level is seen on its return. Only the princess has drinking sounds.
void Stage::Drink(int cupIndex, const std::string& eventName, bool princess) {
  engine::GameObject* cup = _cups[static_cast<size_t>(cupIndex)].Get();
  if (eventName == "tea_on") {
    if (cup) {
      cup->SetActive(false);
      if (engine::Transform* tea = cup->transform()->Find("Cup/Tea")) {
        // An empty cup stays empty: a third sip would turn the tea upside down.
        engine::Vector3 sc = tea->localScale();
        sc.y = std::max(0.0f, sc.y - kSip);
        tea->SetLocalScale(sc);
      }
    }
    if (princess) {
      PlayKeySound("tea_7_eat_tea");
      PlayKeySound("tea_7_princess_humming_01");
      PlayKeySound("tea_7_princess_humming_02");
    }
  } else if (eventName == "tea_off") {
    if (cup) cup->SetActive(true);
  }
}

// --- Picking ---

void Stage::SelectSticker(StickerBase* sticker) {
  PickSticker(sticker);
  if (!sticker) return;
  engine::Transform* st = sticker->transform();
  if (st->childCount() > 0) _selectOriginStickerScale = st->GetChild(0)->localScale();
  const std::string spriteName = StickerSpriteName(sticker);
  if (sticker->stickerType == Kind::AfternoonTeaTableCloth) {
    // Held apart from `_clothName`, which changes only on landing, so a cloth that is picked up
    // but dropped off the guide leaves the table's cloth name as it was.
    _carriedCloth = Cut(spriteName, kClothCut);
    UISetter::SetSprite(_selectItemMoveSprite.Get(), atlas, spriteName);
    CarryProxy(_selectItemMove.Get(), true);
    return;
  }
  // This stage handles two kinds only. Another kind is shown in the bar again and the grab is
  // cleared, so no drag begins without a proxy.
  if (sticker->stickerType != Kind::AfternoonTeaTableWear) {
    engine::LogWarning("GAME: " + name() + " takes no sticker of this kind here; it goes back");
    sticker->gameObject()->SetActive(true);
    _isGrap = false;
    BackToIdle();
    return;
  }
  // The cup is no single sprite, so it travels on the second proxy as a copy of the whole
  // decorated cup.
  if (sticker->index == 2) {
    TouchDragObject* carrier = _selectItemMove_1.Get();
    if (!carrier) return;
    engine::Transform* held = carrier->transform()->Find("Cup");
    engine::GameObject* cup = _cups[static_cast<size_t>(_popupWearSet)].Get();
    // A copy left from a missed drop is used again. A successful drop moves it off the proxy to
    // the card, so the next pick makes a new one from the cup of the setting then being laid.
    if (!held && cup) {
      engine::GameObject* copy = engine::Instantiate(cup, carrier->transform());
      copy->SetName("Cup");
      copy->SetActive(true);
      auto* group = copy->GetComponent<engine::SortingGroup>();
      if (!group) group = copy->AddComponent<engine::SortingGroup>();
      group->SetSortingOrder(30);
      copy->transform()->SetLocalScale({0.7f, 0.7f, 1.0f});
      copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
      ShowCupParts(copy, false);
    } else if (held) {
      held->gameObject()->SetActive(true);
    }
    CarryProxy(carrier, false);
    return;
  }
  UISetter::SetSprite(_selectItemMoveSprite.Get(), atlas_1, spriteName);
  CarryProxy(_selectItemMove.Get(), true);
}

// --- Releasing ---

void Stage::OnRelease(TouchDragObject* input) {
  if (!input) return;
  DropProxy(input);
  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  if (!sticker) return;
  const bool cloth = sticker->stickerType == Kind::AfternoonTeaTableCloth;
  const int index = sticker->index;
  // On the card an item fits only its own place: the fork, index 1, looks for "Guide_1". A cloth
  // looks for the plain "Guide".
  const std::string prefix =
      (_curretnStep == 2 || _curretnStep == 3) && !cloth ? "Guide_" + std::to_string(index) : std::string("Guide");
  engine::Collider2D* hit = HitByPrefix(input, prefix);
  if (!hit) {
    if (cloth) {
      ComebackSticker(input);
      return;
    }
    PlayKeySound("tea_5_dish_fail");
    const engine::Ref<TouchDragObject> carried(input);
    // A misplaced item shakes before it goes back. Four yoyo loops of 0.1 s take 0.4 s, and the
    // even number brings it back to the x where it was released.
    engine::tween::LocalMoveX(input->transform(), 0.2f,
                              {.duration = 0.1f, .ease = Ease::Linear, .loops = 4, .loopType = engine::tween::LoopType::Yoyo,
                               .relative = true, .onComplete = On(*this, [carried](Stage& s) {
                                 s.ComebackSticker(carried.Get());
                               })});
    return;
  }
  // Fill comes at the drop, not at the landing, so the guide list is up to date when the landing
  // code tests whether the setting is complete.
  Fill(hit);
  const engine::Ref<TouchDragObject> carried(input);
  if (cloth) {
    const engine::Vector3 target = hit->transform()->position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    ClearGuide(_clothGuide.Get());
    // The cloth step waits for the check box, unlike the card's items, which advance by themselves
    // when the last guide is filled.
    CheckBoxWhenFilled(kCheckBoxWait, On(*this, [](Stage& s) {
                         auto next = On(s, [](Stage& st) { st.StartStep(st._curretnStep + 1); });
                         if (StickerBarParent* bar = s.stickerBar.Get())
                           bar->SubHide(next);
                         else
                           next();
                       }));
    // Copied at the drop, because picking another cloth during the jump would change
    // `_carriedCloth` before this one lands.
    const std::string landing = _carriedCloth;
    engine::tween::Jump(input->transform(), target, 1.0f, 1,
                        {.duration = kJumpSeconds, .ease = Ease::Linear, .onComplete = On(*this, [carried, landing](Stage& s) {
                           s._clothName = landing;
                           s.ClothLanded(carried.Get());
                         })});
    return;
  }
  engine::Vector3 target = hit->transform()->position();
  // The cup lands a little left of and below its guide: a guide at (2, 1) gives the target (1.89,
  // 0.8).
  if (index == 2) target = target - engine::Vector3{0.11f, 0.2f, 0.0f};
  hit->gameObject()->SetActive(false);
  engine::tween::Jump(input->transform(), target, 1.0f, 1,
                      {.duration = kJumpSeconds, .ease = Ease::Linear, .onComplete = On(*this, [carried, index, target](Stage& s) {
                         s.ItemLanded(carried.Get(), index, target);
                       })});
}

void Stage::ClothLanded(TouchDragObject* proxy) {
  PlayKeySound("tea_5_tablecloth");
  engine::SkeletonAnimation* cloth = _cloth.Get();
  if (cloth) {
    PlayEffect(kEffectCloth, cloth->transform()->position());
    UISetter::SetActive(cloth, true);
    UISetter::SetSkin(cloth, _clothName);
    // The shadow stays hidden until "spread" has finished, so it does not lie on the table before
    // the cloth does.
    UISetter::SetActive(_clothShadow.Get(), false);
    PlayThen(cloth, "spread", On(*this, [](Stage& s) { UISetter::SetActive(s._clothShadow.Get(), true); }));
  }
  PlayKeySound("tea_5_tuffaloo_joy");
  Companion(Anim("joy"), false, On(*this, [](Stage& s) { s.Companion(Anim("idle"), true); }));
  ParkAtScaleOne(proxy);
  RegenSticker(proxy);
}

void Stage::ItemLanded(TouchDragObject* proxy, int index, engine::Vector3 target) {
  // Taken at landing and passed to the bounce callback, so the item appears in the setting it was
  // dropped on, whatever `_popupWearSet` holds when the bounce ends.
  const int set = _popupWearSet;
  PlayKeySound("tea_5_dish_stick");
  PlayEffect(kEffectItem, target);
  if (index >= 0 && index < 4) UISetter::SetActive(Setting(set, kItemShadows[index]), true);
  const engine::Ref<TouchDragObject> carried(proxy);
  Bounce(proxy->transform(), 0.1f, On(*this, [carried, index, set](Stage& s) {
           TouchDragObject* p = carried.Get();
           if (index == 2) {
             engine::Transform* cup = p ? p->transform()->Find("Cup") : nullptr;
             engine::GameObject* setting = s.Setting(set);
             if (cup && setting) {
               // The copy becomes part of the setting, with a position local to it, so it slides
               // away with the princess's place. Its order falls from the dragging 30 to 23, and
               // its renderers are masked like the card's content.
               cup->SetParent(setting->transform(), false);
               cup->SetLocalPosition({2.44f, 0.92f, 0.0f});
               cup->SetLocalScale({0.7f, 0.7f, 0.7f});
               if (auto* group = cup->gameObject()->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(23);
               for (engine::Renderer* r : cup->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
                 r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
             }
           } else if (index >= 0 && index < 4) {
             UISetter::SetActive(s.Setting(set, kItemNames[index]), true);
           }
           // Runs on to step 3 after the first setting and to step 4 after the second. The flag
           // lets only one landing do this, even if several bounces end with the guide list
           // already empty.
           if (!s._isFirstSelect && s._guideColliders.empty()) {
             s._isFirstSelect = true;
             s.StartStep(s._curretnStep + 1);
           }
           s.ParkAtScaleOne(p);
           if (StickerBarParent* bar = s.stickerBar.Get()) bar->EnableInput(true);
           if (CheckBox* box = s.checkBox.Get())
             if (auto* input = box->checkBox.Get()) input->SetEnabled(true);
         }));
}

// --- The end ---

void Stage::ClearStage() {
  FirebaseManager::Instance()->SessionStart("Tea_Ending");
  PlayKeySound("tea_7_tuffaloo_joy_03");
  Companion(Anim("joy"), true);
  PlayKeySound("tea_7_particle");
  PlayEffect(kEffectEnd);
  // As in Party, one draw gives the two characters different joy animations.
  const bool r = engine::Random::Range(0, 2) == 1;
  PlayOn(false, "idle_02", false, On(*this, [r](Stage& s) {
           PlayKeySound("tea_7_princess_joy_03");
           s.PlayOn(false, r ? "joy_02" : "joy_01", true);
         }));
  PlayOn(true, "idle_02", false, On(*this, [r](Stage& s) {
           s.PlayOn(true, r ? "joy_01" : "joy_02", true);
           PlayKeySound("eff_small_heart_get_00");
           // The reward hangs on the guest's animation alone, so the hearts are given once
           // although both characters play "idle_02".
           s.GiveHearts(kHearts, On(s, [](Stage& st) {
                          // Ends the stage after a pause, whether the companion's popup was closed
                          // or there was no popup to show.
                          auto closed = On(st, [](Stage& x) {
                            x.DelayStep(kChainEndPause, x.Bound([](MiniGameStage& y) { y.InvokeClearStage(); }));
                          });
                          if (auto* popup = st.tuffalooPopup.Get())
                            popup->Show(closed);
                          else
                            closed();
                        }));
         }));
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
