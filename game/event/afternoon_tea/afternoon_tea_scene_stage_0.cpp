/*
 * Runs the tea preparation as a chain of steps, 0 to 8: teapot, tea leaves, hot water, cups, cup
 * props, tray, desserts, reward. In a sticker step the bar opens, SelectSticker dresses a carrier
 * as the picked item, and OnRelease checks the guide it was dropped on and passes a fit to Land,
 * which sends the carrier off. Filled guides lead to OnCheckBox, which hides the bar and moves on.
 * Step 3 uses no stickers; its bottle goes from BottleRelease to Pour. The item names and the
 * closed lid's position are stored on the way for later callbacks.
 */
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_0.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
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
using Stage = AfternoonTeaScene_Stage_0;

constexpr const char* kPrep = "game06_afternoontea/02_preparation/";
// In "Guide_2" the letters take positions 0 to 4 and the underscore 5, so the digit stands at 6.
constexpr size_t kGuideDigitAt = 6;
constexpr float kGuideIn = 0.2f;  // the bar's wait in steps 2 and 4 to 7

// Effects by index.
constexpr int kEffectLanded = 0, kEffectBrew = 1, kEffectWater = 2, kEffectCup = 3, kEffectLeave = 4,
              kEffectSmall = 14;

std::string Prep(const char* name) { return std::string(kPrep) + name; }


// Reads one digit of the collider's name as its slot: "Guide_3" gives 3, while a plain "Guide" is
// too short and gives -1, as does a non-digit in that place. Further digits are ignored. The hit
// must not be null.
int GuideIndex(const engine::Collider2D* hit) {
  const std::string& n = hit->name();
  if (n.size() <= kGuideDigitAt || n[kGuideDigitAt] < '0' || n[kGuideDigitAt] > '9') return -1;
  return n[kGuideDigitAt] - '0';
}

}  // namespace

// Shift from the teapot guide to the place where the pot with this sticker index comes to rest.
// Pot 3, for example, lands at x + 0.15 and y - 0.28 from the guide; an index outside 0 to 5 gets
// no shift.
engine::Vector3 Stage::TeapotOffset(int index) {
  static constexpr float kX[] = {0.0f, 0.06f, -0.02f, 0.15f, 0.07f, 0.2f};
  static constexpr float kY[] = {-0.26f, -0.34f, -0.23f, -0.28f, -0.25f, -0.45f};
  if (index < 0 || index > 5) return {};
  return {kX[index], kY[index], 0.0f};
}

// Height above the lid's shadow at which OpenLid sets the lid down. It depends on the pot: 0.7 for
// pot 3, 0.35 for pot 0, and 0.5 for an index without a case.
float Stage::LidOpenHeight(int index) {
  switch (index) {
    case 1: return 0.52f;
    case 3: return 0.7f;
    case 4: return 0.6f;
    case 5: return 0.55f;
    case 0:
    case 2: return 0.35f;
    default: return 0.5f;
  }
}

void Stage::Init() {
  PlayKeySound("bgm_tea_01");
  Show(character.Get(), false);
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
  auto* hint = gameObject()->AddComponent<GroupTouchGuide>();
  hint->onStartGuide = [] { PlayKeySound("eff_object_guide_02"); };
  _groupTouchGuide = engine::Ref<GroupTouchGuide>(hint);
  FindObjects();
  FindProxies();
  // This carrier has two skeletons, one on itself and one on its child "Sprite". Both serve the
  // tea leaves; in step 7 the outer one is switched to the desserts and the child is hidden at
  // each pick.
  if (TouchDragObject* proxy = _selectItemMove_1.Get()) {
    _selectItemMoveSpine = engine::Ref<engine::SkeletonAnimation>(proxy->GetComponent<engine::SkeletonAnimation>());
    _selectItemMoveSpine_1 =
        engine::Ref<engine::SkeletonAnimation>(Under<engine::SkeletonAnimation>(proxy->transform(), "Sprite"));
  }
  // Stays disabled until BottleIn has slid the bottle in during step 3.
  if (TouchDragObject* bottle = _bottle.Get()) bottle->SetEnabled(false);
  StartStep(0);
}

void Stage::FindObjects() {
  engine::Transform* me = transform();
  auto sprite = [&](const std::string& path) { return engine::Ref<engine::SpriteRenderer>(Under<engine::SpriteRenderer>(me, path)); };
  _teapotRoot = engine::Ref<engine::GameObject>(ObjectUnder(me, "Objects/Teapot"));
  _teapot = sprite("Objects/Teapot/Pot");
  _teapotLid = sprite("Objects/Teapot/Pot/Lid");
  _teapotGuide = sprite("Objects/Teapot/Guide");
  _teapotShadow = sprite("Objects/Teapot/PotShadow");
  _teapotLidShadow = sprite("Objects/Teapot/LidShadow");
  _tealeaveCollider = engine::Ref<engine::Collider2D>(Under<engine::Collider2D>(me, "Objects/Leave/Guide"));
  _bottle = engine::Ref<TouchDragObject>(Under<TouchDragObject>(me, "Tool_Bottle"));
  _teaCupRoot = engine::Ref<engine::GameObject>(ObjectUnder(me, "Objects/Teacup"));
  for (int i = 0; i < 2; ++i) {
    const std::string cup = "Objects/Teacup/" + std::to_string(i) + "/";
    _teaCups[i] = engine::Ref<engine::GameObject>(ObjectUnder(me, "Objects/Teacup/" + std::to_string(i)));
    _teaCup_Holder[i] = sprite(cup + "Holder");
    _teaCup_Front[i] = sprite(cup + "Cup/Front");
    _teaCup_Back[i] = sprite(cup + "Cup");
    _teaCup_Shadow[i] = sprite(cup + "Shadow");
    _teaCup_Prop[i] = sprite(cup + "Prop");
    _teaCup_Guide[i] = sprite(cup + "Guide_" + std::to_string(i));
    // The prop guides continue the cups' numbers: cup 0 has Guide_0 and Guide_2, cup 1 has Guide_1
    // and Guide_3. OnRelease tells a cup's place from a prop's by that number, and Land and Landed
    // subtract 2 to get back to the slot.
    _teaCup_Prop_Guide[i] = sprite(cup + "Guide_" + std::to_string(i + 2));
  }
  _teaTrayRoot = engine::Ref<engine::GameObject>(ObjectUnder(me, "Objects/Tray"));
  _teaTray = sprite("Objects/Tray/Tray");
  _teaTrayTop = sprite("Objects/Tray/Tray/TopTray");
  _teaTrayGuide = sprite("Objects/Tray/Guide");
  _teaTrayShadow = sprite("Objects/Tray/Shadow");
  for (int i = 0; i < 4; ++i) {
    const std::string at = "Objects/Tray/Desert/" + std::to_string(i) + "/";
    _deserts[i] = engine::Ref<engine::SkeletonAnimation>(Under<engine::SkeletonAnimation>(me, at + "Desert"));
    _desertGuide[i] = sprite(at + "Guide_" + std::to_string(i));
  }
}

// --- The steps ---

void Stage::StartStep(int step) {
  // Only a repeat of the current step is dropped, so a second callback cannot replay its narration
  // or open its bar again. The step is stored before its work starts because OnCheckBox, OnRelease
  // and Land choose their behaviour by it.
  if (step == _curretnStep) return;
  _curretnStep = step;
  switch (step) {
    case 0:
      DelayStep(1.0f, Bound([](MiniGameStage& s) { s.StartStep(1); }));
      return;
    case 1:
      Introduce();
      return;
    case 2:
      PlayKeySound("narr_princess_53");
      Show(_teapotGuide.Get(), false);
      StickerBarShow(1, On(*this, [](Stage& s) {
                       // The leaves' target is a collider, not a guide sprite like the others, so
                       // it is activated and listed by hand. It stays active through step 3, where
                       // the bottle needs it too.
                       if (engine::Collider2D* leaves = s._tealeaveCollider.Get()) {
                         leaves->gameObject()->SetActive(true);
                         s._guideColliders.emplace_back(leaves);
                       }
                     }),
                     kGuideIn);
      return;
    case 3:
      // This step opens no sticker bar and does not pass through OnCheckBox; Pour starts step 4
      // itself at the end of its chain.
      FirebaseManager::Instance()->SessionStart("Tea_Hot_Water");
      BottleIn();
      return;
    case 4:
      PlayKeySound("narr_princess_54");
      StickerBarShow(2, On(*this, [](Stage& s) {
                       for (auto& g : s._teaCup_Guide) s.ShowAndList(g.Get());
                     }),
                     kGuideIn);
      return;
    case 5:
      for (auto& g : _teaCup_Guide) Show(g.Get(), false);
      PlayKeySound("narr_princess_55");
      StickerBarShow(3, On(*this, [](Stage& s) {
                       for (auto& g : s._teaCup_Prop_Guide) s.ShowAndList(g.Get());
                     }),
                     kGuideIn);
      return;
    case 6:
      for (auto& g : _teaCup_Prop_Guide) Show(g.Get(), false);
      PlayKeySound("narr_princess_56");
      StickerBarShow(4, On(*this, [](Stage& s) {
                       s.ShowAndList(s._teaTrayGuide.Get());
                     }),
                     kGuideIn);
      return;
    case 7:
      Show(_teaTrayGuide.Get(), false);
      PlayKeySound("narr_princess_57");
      // The carrier that showed the tea leaves is reused for the desserts, so its skeleton is
      // swapped before the bar offers the first one.
      UISetter::SetSpine(_selectItemMoveSpine.Get(), kDessertSpine);
      StickerBarShow(5, On(*this, [](Stage& s) {
                       // These guides are listed without ShowAndList because their picture depends
                       // on the dessert: SelectSticker gives them a sprite and activates them at
                       // each pick, and a release hides them again.
                       for (auto& g : s._desertGuide) s.ListGuide(g.Get());
                     }),
                     kGuideIn);
      return;
    case 8:
      ClearStage();
      return;
    default:
      return;
  }
}

// Slides the companion in, plays two narrations in a row with a talk animation for each, slides it
// out and then opens the teapot bar. Each part starts when the one before has completed. Without a
// companion the bar opens at once, so the step can still be played.
void Stage::Introduce() {
  PlayKeySound("hair_1_tuffaloo_appear");
  auto* companion = tuffaloo.Get();
  if (!companion) {
    engine::LogError("GAME: " + name() + " has no companion; the teapots come at once");
    StickerBarShow(0, On(*this, [](Stage& s) {
                     s.ShowAndList(s._teapotGuide.Get());
                   }),
                   0.0f);
    return;
  }
  companion->transform()->SetLocalPosition({0.0f, kCompanionDownY, 0.0f});
  UISetter::SetActive(companion->spineTuffaloo.Get(), true);
  Companion(Prep("idle"), true);
  auto leave = On(*this, [](Stage& s) {
    s.Companion(Prep("idle"), false);
    PlayKeySound("hair_1_tuffaloo_disappear");
    auto* c = s.tuffaloo.Get();
    if (!c) return;
    UISetter::ObjectOut(c->gameObject(), kCompanionDownY, true, kToolSlideSeconds).OnComplete(On(s, [](Stage& st) {
      st.StickerBarShow(0, On(st, [](Stage& x) {
                          x.ShowAndList(x._teapotGuide.Get());
                        }),
                        0.0f);
    }));
  });
  UISetter::ObjectIn(companion->gameObject(), 0.0f, true, kToolSlideSeconds).OnComplete(On(*this, [leave](Stage& s) {
    s.Companion(Prep("talk_01"), true);
    PlayNarrationThen("narr_princess_51", On(s, [leave](Stage& st) {
                        st.Companion(Prep("talk_02"), true);
                        PlayNarrationThen("narr_princess_52", leave);
                      }));
  }));
}

// Waits as long as the bars of the other steps do, then slides the bottle in. Dragging and the
// hint are switched on only when the slide has ended, so the finger and the tween do not both move
// the bottle. With no bottle the water is skipped and step 4 starts.
void Stage::BottleIn() {
  DelayStep(kGuideIn, On(*this, [](Stage& s) {
              TouchDragObject* bottle = s._bottle.Get();
              if (!bottle) {
                engine::LogError("GAME: " + s.name() + " has no bottle; the cups come next");
                s.StartStep(4);
                return;
              }
              UISetter::ObjectIn(bottle->gameObject(), kBottleInX, false, kToolSlideSeconds, kToolInSound)
                  .OnComplete(On(s, [](Stage& st) {
                    TouchDragObject* b = st._bottle.Get();
                    if (!b) return;
                    st.ArmTool(b, kTouchScale);
                    b->SetEnabled(true);
                    st.HintTool(st._groupTouchGuide.Get(), b->gameObject());
                  }));
            }));
}

// Hides the bar and then goes on to the next step, for example from 1 to 2. Step 5 is the
// exception: the cups have to leave before step 6 may start, so CupsLeave takes over. In step 1
// the lid begins to open first, and the hiding of the bar does not wait for it.
void Stage::OnCheckBox() {
  if (_curretnStep == 1) OpenLid();
  StickerBarParent* bar = stickerBar.Get();
  auto next = On(*this, [](Stage& s) {
    if (s._curretnStep == 5)
      s.CupsLeave();
    else
      s.StartStep(s._curretnStep + 1);
  });
  if (!bar) {
    next();
    return;
  }
  bar->SubHide(next);
}

void Stage::OpenLid() {
  engine::SpriteRenderer* lid = _teapotLid.Get();
  if (!lid) return;
  PlayKeySound("tea_2_jug_lid_open");
  engine::Transform* t = lid->transform();
  engine::tween::MoveY(t, t->position().y + 0.5f, {.duration = 0.5f, .ease = Ease::OutBack, .onComplete = On(*this, [](Stage& s) {
    engine::SpriteRenderer* l = s._teapotLid.Get();
    engine::SpriteRenderer* shadow = s._teapotLidShadow.Get();
    if (!l || !shadow) return;
    l->SetSortingOrder(8);
    // Pots 4 and 5 get a lid shadow of width 1.2; the pot's own shadow, set in Landed, has that
    // width for pot 5 alone.
    if (s._teapotIndex == 4 || s._teapotIndex == 5) {
      engine::Vector3 sc = shadow->transform()->localScale();
      shadow->transform()->SetLocalScale({1.2f, sc.y, sc.z});
    }
    engine::tween::Rotate(l->transform(), {0.0f, 0.0f, 360.0f}, {.duration = 0.5f, .ease = Ease::Linear},
                          engine::tween::RotateMode::Beyond360);
    const engine::Vector3 to = shadow->transform()->position() + engine::Vector3{0.0f, LidOpenHeight(s._teapotIndex), 0.0f};
    UISetter::ObjectCurve(l->gameObject(), to, 0.5f).OnComplete(On(s, [](Stage& st) {
      Show(st._teapotLidShadow.Get(), true);
      if (engine::SpriteRenderer* l2 = st._teapotLid.Get()) UISetter::Ggulung(l2->gameObject());
    }));
  })});
}

// The 1.2 s give the effect time to play before the group slides out. Step 6 starts when the slide
// ends, or right after the wait if there is no group.
void Stage::CupsLeave() {
  PlayKeySound("tea_3_particle");
  engine::GameObject* cups = _teaCupRoot.Get();
  if (cups) PlayEffect(kEffectLeave, cups->transform()->position() - engine::Vector3{0.0f, 1.0f, 0.0f});
  DelayStep(1.2f, On(*this, [](Stage& s) {
              engine::GameObject* group = s._teaCupRoot.Get();
              if (!group) {
                s.StartStep(6);
                return;
              }
              UISetter::ObjectOut(group, kGroupOutY, true, kToolSlideSeconds, kToolOutSound)
                  .OnComplete(On(s, [](Stage& st) { st.StartStep(6); }));
            }));
}

// The hearts are given only after the tray has shrunk to 0.8, and InvokeClearStage runs from the
// hearts' callback, so the stage is reported as finished last. With no tray the reward starts at
// once.
void Stage::ClearStage() {
  PlayKeySound("narr_princess_58");
  PlayKeySound("tea_4_particle");
  PlayEffect(kEffectLeave);
  if (engine::SkeletonAnimation* glow = halo.Get()) {
    UISetter::SetActive(glow, true);
    UISetter::SetAnimation(glow, "halo", true);
  }
  auto reward = On(*this, [](Stage& s) {
    PlayKeySound("eff_small_heart_get_00");
    s.GiveHearts(kHearts, s.Bound([](MiniGameStage& st) { st.InvokeClearStage(); }));
  });
  engine::GameObject* tray = _teaTrayRoot.Get();
  if (!tray) {
    reward();
    return;
  }
  engine::tween::Scale(tray->transform(), engine::Vector3{0.8f, 0.8f, 1.0f}, {.duration = 0.5f, .onComplete = reward});
}

// --- Picking ---

void Stage::SelectSticker(StickerBase* sticker) {
  // The rest of the method copies the picked sticker's look to a carrier: names are stored for
  // Landed, the shared layers are dressed or hidden for this kind, and CarryProxy takes over.
  // Leaves and desserts use _selectItemMove_1, the other kinds _selectItemMove.
  PickSticker(sticker);
  if (!sticker) return;
  engine::Transform* st = sticker->transform();
  if (st->childCount() > 0) _selectOriginStickerScale = st->GetChild(0)->localScale();
  auto sub = [st](int i) { return st->Find("Sprite/Sprite (" + std::to_string(i) + ")"); };
  // Dresses one layer of the carrier and copies the local position of the sticker's layer with the
  // given number, so the dragged item is laid out like the one in the bar. If the sticker lacks
  // that layer, the position stays as it was.
  auto place = [&](engine::SpriteRenderer* r, int i, const std::string& spriteName) {
    if (!r) return;
    UISetter::SetSprite(r, atlas, spriteName);
    r->gameObject()->SetActive(true);
    if (engine::Transform* from = sub(i)) r->transform()->SetLocalPosition(from->localPosition());
  };
  engine::SpriteRenderer* look = _selectItemMoveSprite.Get();
  engine::SpriteRenderer* s1 = _selectItemMoveSprite_1.Get();
  engine::SpriteRenderer* s2 = _selectItemMoveSprite_2.Get();
  engine::SpriteRenderer* s3 = _selectItemMoveSprite_3.Get();
  const std::string spriteName = StickerSpriteName(sticker);
  TouchDragObject* proxy = _selectItemMove.Get();
  switch (sticker->stickerType) {
    case Kind::AfternoonTeapot:
      _teapotName = spriteName;
      UISetter::SetSprite(look, atlas, _teapotName);
      place(s1, 1, _teapotName + "_lid");
      Show(s2, false);
      Show(s3, false);
      break;
    case Kind::AfternoonTeaLeave: {
      engine::Transform* leaves = sub(1);
      auto* skin = leaves ? leaves->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
      _teaLeaveName = skin && skin->Skeleton() && skin->Skeleton()->skin() ? skin->Skeleton()->skin()->name() : "";
      if (engine::SkeletonAnimation* child = _selectItemMoveSpine_1.Get()) {
        UISetter::SetActive(child, true);
        UISetter::SetSkin(child, _teaLeaveName);
      }
      proxy = _selectItemMove_1.Get();
      break;
    }
    case Kind::AfternoonTeaCup:
      // The stored part is what the holder, back and front sprites have in common; Landed builds
      // the same three names from it for the cup on the stage.
      _teaCupName = Cut(spriteName, kCupCut);
      UISetter::SetSprite(look, atlas, "preparation_teacup_holder_" + _teaCupName);
      place(s1, 1, "preparation_teacup_back_" + _teaCupName);
      place(s2, 2, "preparation_teacup_front_" + _teaCupName);
      if (s1) s1->SetSortingOrder(31);
      Show(s3, false);
      break;
    case Kind::AfternoonTeaProp:
      _teaCupPropName = spriteName;
      UISetter::SetSprite(look, atlas, _teaCupPropName);
      Show(s1, false);
      Show(s2, false);
      Show(s3, false);
      break;
    case Kind::AfternoonTeaTray:
      _teaTrayName = Cut(spriteName, kTrayCut);
      UISetter::SetSprite(look, atlas, "preparation_dessert_tray_" + _teaTrayName);
      place(s1, 1, "preparation_dessert_tray_bar_under");
      place(s2, 2, "preparation_dessert_tray_" + _teaTrayName);
      place(s3, 3, "preparation_dessert_tray_bar_top");
      // The middle layer also takes over the sticker's scale. The orders 31, 32 and 33 then stack
      // the lower bar, the tray and the upper bar.
      if (engine::Transform* from = sub(2); from && s2) s2->transform()->SetLocalScale(from->localScale());
      if (s1) s1->SetSortingOrder(31);
      if (s2) s2->SetSortingOrder(32);
      if (s3) s3->SetSortingOrder(33);
      break;
    case Kind::AfternoonTeaDesert: {
      _desertName = Cut(spriteName, kDessertCut);
      engine::SkeletonAnimation* spine = _selectItemMoveSpine.Get();
      UISetter::SetSkin(spine, _desertName);
      // Shows the dessert in the final pose of "move" by stopping the track's time and setting it
      // to the animation's end. Landed plays the same animation from the start when the dessert is
      // put down.
      if (auto entry = UISetter::SetAnimation(spine, "move", false)) {
        entry->SetTimeScale(0.0f);
        entry->SetTrackTime(entry->AnimationEnd());
      }
      UISetter::SetActive(_selectItemMoveSpine_1.Get(), false);
      for (auto& g : _desertGuide) {
        engine::SpriteRenderer* guide = g.Get();
        if (!guide) continue;
        // A guide that is already active keeps its state and gets only the new sprite, so a fade
        // still running from an earlier pick is not started again.
        if (!guide->gameObject()->activeSelf()) {
          guide->gameObject()->SetActive(true);
          if (guide->color().a == 1.0f) FadeInGuide(guide);
        }
        UISetter::SetSprite(guide, atlas, "preparation_guide_dessert_" + _desertName);
      }
      proxy = _selectItemMove_1.Get();
      break;
    }
    default:
      // This path returns before CarryProxy, so it has to bring the sticker back and clear the
      // grab state itself.
      engine::LogWarning("GAME: " + name() + " takes no sticker of this kind here; it goes back");
      sticker->gameObject()->SetActive(true);
      _isGrap = false;
      BackToIdle();
      return;
  }
  CarryProxy(proxy, true);
}

void Stage::OnPress(TouchDragObject* input) {
  PauseHint(_groupTouchGuide.Get());
  // The bottle's shadow is hidden while it is dragged; BottleRelease shows it again only when the
  // bottle has gone back home.
  if (_curretnStep == 3 && input && input == _bottle.Get())
    if (engine::Transform* shadow = input->transform()->Find("Shadow")) shadow->gameObject()->SetActive(false);
}

// --- Releasing ---

void Stage::OnRelease(TouchDragObject* input) {
  if (!input) return;
  DropProxy(input);
  if (GroupTouchGuide* hint = _groupTouchGuide.Get()) hint->Play(4.0f, 0);
  if (input == _bottle.Get()) {
    BottleRelease(input);
    return;
  }
  // These steps offer several guides at a time, two cups, two props or four desserts, so the
  // nearest one is taken. The other sticker steps have a single guide.
  const bool nearest = _curretnStep == 4 || _curretnStep == 5 || _curretnStep == 7;
  engine::Collider2D* hit = nearest ? NearestByPrefix(input, "Guide") : HitByPrefix(input, "Guide");
  const int guideIndex = hit ? GuideIndex(hit) : -1;
  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  bool fits = hit && sticker;
  if (fits) {
    // The ranges also keep Land inside its arrays, since it uses the index unchecked. A cup
    // dropped on Guide_2 is refused, while a prop dropped there goes to cup 0. Leaves must hit
    // their own collider, whose name carries no number. Pot and tray fall to the default and
    // accept the guide they hit.
    switch (sticker->stickerType) {
      case Kind::AfternoonTeaCup: fits = guideIndex == 0 || guideIndex == 1; break;
      case Kind::AfternoonTeaProp: fits = guideIndex == 2 || guideIndex == 3; break;
      case Kind::AfternoonTeaDesert: fits = guideIndex >= 0 && guideIndex < 4; break;
      case Kind::AfternoonTeaLeave: fits = hit == _tealeaveCollider.Get(); break;
      default: break;
    }
    if (!fits) engine::LogWarning("GAME: the guide \"" + hit->name() + "\" takes no such item; it goes back");
  }
  if (!fits) {
    if (_curretnStep == 7) ShowDessertGuides(false);
    ComebackSticker(input);
    return;
  }
  Land(input, hit, guideIndex);
}

void Stage::ShowDessertGuides(bool show) {
  for (auto& g : _desertGuide) Show(g.Get(), show);
}

// Relies on OnRelease for a fitting hit and a picked sticker and does not check them again. It
// works out the resting place, fills the guide and arranges the check box, all before the carrier
// sets off; Landed or LeavesPour finishes the work on arrival.
void Stage::Land(TouchDragObject* proxy, const engine::Collider2D* hit, int guideIndex) {
  const Kind kind = _selectOriginSticker->stickerType;
  engine::Vector3 target{};
  auto at = [](const engine::Component* c) { return c ? c->transform()->position() : engine::Vector3{}; };
  switch (kind) {
    case Kind::AfternoonTeapot:
      _teapotIndex = _selectOriginSticker->index;
      target = at(_teapotGuide.Get()) + TeapotOffset(_teapotIndex);
      break;
    case Kind::AfternoonTeaCup: target = at(_teaCup_Holder[guideIndex].Get()); break;
    case Kind::AfternoonTeaProp: target = at(_teaCup_Prop[guideIndex - 2].Get()); break;
    case Kind::AfternoonTeaTray: target = at(_teaTray.Get()); break;
    case Kind::AfternoonTeaDesert:
      target = at(_deserts[guideIndex].Get());
      ShowDessertGuides(false);
      break;
    default: break;
  }
  // The leaves' collider is not cleared here because BottleRelease compares against it and Pour
  // takes its position in step 3.
  if (hit != _tealeaveCollider.Get()) ClearGuide(hit->gameObject()->GetComponent<engine::SpriteRenderer>());
  Fill(hit);
  // The longer wait in step 2 leaves room for the pouring, which begins only after the carrier has
  // reached the pot.
  CheckBoxWhenFilled(_curretnStep == 2 ? 3.0f : kCheckBoxWait, On(*this, [](Stage& s) { s.OnCheckBox(); }));
  // The callbacks look the carrier up through this reference, as it may be gone by the time the
  // move ends.
  const engine::Ref<TouchDragObject> carried(proxy);
  if (kind == Kind::AfternoonTeaLeave) {
    const engine::Vector3 over = hit->transform()->position() + engine::Vector3{1.2f, 2.2f, 0.0f};
    UISetter::ObjectDirectMove(proxy->gameObject(), over, kJumpSeconds).OnComplete(On(*this, [carried](Stage& s) {
      if (TouchDragObject* p = carried.Get()) s.LeavesPour(p);
    }));
    return;
  }
  const int k = static_cast<int>(kind);
  engine::tween::Jump(proxy->transform(), target, 1.0f, 1,
                      {.duration = kJumpSeconds, .ease = Ease::Linear, .onComplete = On(*this, [carried, k, guideIndex, target](Stage& s) {
                         s.Landed(carried.Get(), k, guideIndex, target);
                       })});
}

// Replaces the arrived carrier with the real item on the stage, using the name stored at the pick,
// and then parks the carrier and regenerates its sticker. Kind and slot are handed over from the
// drop, not read from the current sticker. Leaves do not come through here.
void Stage::Landed(TouchDragObject* proxy, int kind, int guideIndex, engine::Vector3 target) {
  switch (static_cast<Kind>(kind)) {
    case Kind::AfternoonTeapot: {
      engine::SpriteRenderer* pot = _teapot.Get();
      engine::SpriteRenderer* lid = _teapotLid.Get();
      if (pot) {
        pot->transform()->SetPosition(target);
        UISetter::SetSprite(pot, atlas, _teapotName);
        Show(pot, true);
      }
      if (lid) {
        UISetter::SetSprite(lid, atlas, _teapotName + "_lid");
        Show(lid, true);
        // SelectSticker copied this offset from the sticker, so the lid sits on the pot as it did
        // in the bar. The pot has to be placed first, because the lid is its child and moves with
        // it.
        if (engine::SpriteRenderer* s1 = _selectItemMoveSprite_1.Get())
          lid->transform()->SetLocalPosition(s1->transform()->localPosition());
        // World position of the closed lid, taken once pot and lid are in place and before Settle
        // is started on the pot. LeavesPour and Pour aim at it while the lid lies aside.
        _teapotLidPos = lid->transform()->position();
      }
      if (engine::SpriteRenderer* shadow = _teapotShadow.Get()) {
        Show(shadow, true);
        const engine::Vector3 sc = shadow->transform()->localScale();
        shadow->transform()->SetLocalScale({_teapotIndex == 5 ? 1.2f : 1.0f, sc.y, sc.z});
      }
      PlayKeySound("tea_2_jug_stick");
      if (pot) {
        PlayEffect(kEffectLanded, pot->transform()->position());
        Settle(pot->gameObject(), 0.4f);
      }
      break;
    }
    case Kind::AfternoonTeaCup: {
      const size_t i = static_cast<size_t>(guideIndex);
      PlayKeySound("tea_2_jug_stick");
      UISetter::SetSprite(_teaCup_Holder[i].Get(), atlas, "preparation_teacup_holder_" + _teaCupName);
      UISetter::SetSprite(_teaCup_Back[i].Get(), atlas, "preparation_teacup_back_" + _teaCupName);
      UISetter::SetSprite(_teaCup_Front[i].Get(), atlas, "preparation_teacup_front_" + _teaCupName);
      for (auto* r : {_teaCup_Holder[i].Get(), _teaCup_Back[i].Get(), _teaCup_Front[i].Get(), _teaCup_Shadow[i].Get()})
        Show(r, true);
      if (engine::SpriteRenderer* back = _teaCup_Back[i].Get())
        PlayEffect(kEffectCup, back->transform()->position() - engine::Vector3{0.25f, 0.0f, 0.0f});
      Settle(_teaCups[i].Get(), 0.2f);
      break;
    }
    case Kind::AfternoonTeaProp: {
      // Turns the guide's number back into the slot: Guide_3 gives 1, the prop of cup 1.
      engine::SpriteRenderer* prop = _teaCup_Prop[static_cast<size_t>(guideIndex - 2)].Get();
      PlayKeySound("tea_3_flower_stick");
      UISetter::SetSprite(prop, atlas, _teaCupPropName);
      Show(prop, true);
      if (prop) {
        PlayEffect(kEffectSmall, prop->transform()->position());
        UISetter::Ggulung(prop->gameObject());
      }
      break;
    }
    case Kind::AfternoonTeaTray:
      UISetter::SetSprite(_teaTray.Get(), atlas, "preparation_dessert_tray_" + _teaTrayName);
      UISetter::SetSprite(_teaTrayTop.Get(), atlas, "preparation_dessert_tray_" + _teaTrayName);
      Show(_teaTray.Get(), true);
      Show(_teaTrayShadow.Get(), true);
      PlayKeySound("tea_4_tray_stick");
      PlayEffect(kEffectLanded);
      if (engine::SpriteRenderer* tray = _teaTray.Get()) Settle(tray->gameObject(), 0.4f);
      break;
    case Kind::AfternoonTeaDesert: {
      engine::SkeletonAnimation* dessert = _deserts[static_cast<size_t>(guideIndex)].Get();
      PlayKeySound("tea_4_cake_stick");
      if (dessert) {
        UISetter::SetActive(dessert, true);
        UISetter::SetSkin(dessert, _desertName);
        UISetter::SetAnimation(dessert, "move", false);
        PlayEffect(kEffectSmall, dessert->transform()->position());
      }
      break;
    }
    default:
      break;
  }
  ParkAtScaleOne(proxy);
  RegenSticker(proxy);
}

// Plays "in" above the open pot, then "idle" with the child hidden, then shrinks the carrier to
// nothing and parks it. The draw orders drop to 5 and 6, below the lid that OpenLid put at 8. They
// return to 30 and 31 only after the shrink, when the change cannot be seen.
void Stage::LeavesPour(TouchDragObject* proxy) {
  PlayKeySound("tea_2_tea_pour");
  DelayStep(1.1f, On(*this, [](Stage& s) { s.PlayEffect(kEffectBrew, s._teapotLidPos); }));
  engine::SkeletonAnimation* carrier = _selectItemMoveSpine.Get();
  engine::SkeletonAnimation* leaves = _selectItemMoveSpine_1.Get();
  UISetter::SetOrder(carrier, 5);
  UISetter::SetOrder(leaves, 6);
  UISetter::SetAnimation(leaves, "in", false);
  const engine::Ref<TouchDragObject> carried(proxy);
  PlayThen(carrier, "in", On(*this, [carried](Stage& s) {
             engine::SkeletonAnimation* child = s._selectItemMoveSpine_1.Get();
             // The child is set back to "idle" while hidden, so it does not reappear in the last
             // pose of "in".
             UISetter::SetActive(child, false);
             UISetter::SetAnimation(child, "idle", false);
             PlayThen(s._selectItemMoveSpine.Get(), "idle", On(s, [carried](Stage& st) {
                        TouchDragObject* p = carried.Get();
                        st.RegenSticker(p);
                        if (!p) return;
                        engine::tween::Scale(p->transform(), 0.0f, {.duration = 0.5f, .ease = Ease::InBack, .onComplete = On(st, [carried](Stage& x) {
                          UISetter::SetOrder(x._selectItemMoveSpine.Get(), 30);
                          UISetter::SetOrder(x._selectItemMoveSpine_1.Get(), 31);
                          UISetter::SetActive(x._selectItemMoveSpine_1.Get(), true);
                          x.ParkAtScaleOne(carried.Get());
                        })});
                      }));
           }));
}

// --- The bottle ---

void Stage::BottleRelease(TouchDragObject* bottle) {
  // Only the leaves' collider accepts the bottle; with a different guide or none it goes home, and
  // its shadow returns on arrival. That callback holds the bottle itself and does nothing if the
  // bottle is gone.
  engine::Collider2D* hit = HitByPrefix(bottle, "Guide");
  if (!hit || hit != _tealeaveCollider.Get()) {
    const engine::Ref<TouchDragObject> b(bottle);
    bottle->ComeBack([b] {
      if (TouchDragObject* home = b.Get())
        if (engine::Transform* shadow = home->transform()->Find("Shadow")) shadow->gameObject()->SetActive(true);
    });
    return;
  }
  bottle->Release(false);
  HintDone(_groupTouchGuide.Get(), bottle->gameObject());
  Pour();
}

// A chain in which each link starts when the one before has completed: the bottle moves over the
// pot, pours and leaves, the lid closes and bounces, the pot's group slides out and step 4 starts.
// With no lid or no group the chain goes to step 4 early.
void Stage::Pour() {
  TouchDragObject* bottle = _bottle.Get();
  engine::Collider2D* leaves = _tealeaveCollider.Get();
  if (!bottle || !leaves) return;
  const engine::Vector3 over = leaves->transform()->position() + engine::Vector3{2.0f, 2.1f, 0.0f};
  UISetter::ObjectDirectMove(bottle->gameObject(), over, kJumpSeconds).OnComplete(On(*this, [](Stage& s) {
    TouchDragObject* b = s._bottle.Get();
    if (!b) return;
    // The water is attached to the pot so that it follows the pot's movements.
    if (engine::GameObject* water = s.PlayEffect(kEffectWater, s._teapotLidPos))
      if (engine::SpriteRenderer* pot = s._teapot.Get()) water->transform()->SetParent(pot->transform(), true);
    PlayKeySound("tea_2_water_pour");
    s.DelayStep(0.05f, On(s, [](Stage& st) {
                  TouchDragObject* bb = st._bottle.Get();
                  if (bb && bb->transform()->childCount() > 0) engine::Destroy(bb->transform()->GetChild(0)->gameObject());
                }));
    engine::SkeletonAnimation* spine = b->GetComponent<engine::SkeletonAnimation>();
    UISetter::SetOrder(spine, 6);
    PlayThen(spine, "pour", On(s, [](Stage& st) {
               TouchDragObject* bb = st._bottle.Get();
               if (bb) UISetter::ObjectOut(bb->gameObject(), kBottleOutX, false, kToolSlideSeconds, kToolOutSound);
               // This collider has now served both the leaves and the bottle, so it is switched
               // off here.
               if (engine::Collider2D* g = st._tealeaveCollider.Get()) g->gameObject()->SetActive(false);
               Show(st._teapotLidShadow.Get(), false);
               engine::SpriteRenderer* lid = st._teapotLid.Get();
               if (!lid) {
                 st.StartStep(4);
                 return;
               }
               PlayKeySound("tea_2_jug_lid_close");
               // One full turn opposite to the one in OpenLid, as long as the curve, so the lid is
               // upright again when it arrives.
               engine::tween::Rotate(lid->transform(), {0.0f, 0.0f, -360.0f}, {.duration = 0.5f, .ease = Ease::Linear},
                                     engine::tween::RotateMode::Beyond360);
               // The lid closes in two moves: if its closed height is y 1.0, it curves to 1.5 and
               // then drops to 1.0. Its draw order goes back to 6 between the two.
               UISetter::ObjectCurve(lid->gameObject(), st._teapotLidPos + engine::Vector3{0.0f, 0.5f, 0.0f}, 0.5f)
                   .OnComplete(On(st, [](Stage& x) {
                     engine::SpriteRenderer* l = x._teapotLid.Get();
                     if (!l) return;
                     l->SetSortingOrder(6);
                     engine::Transform* t = l->transform();
                     engine::tween::MoveY(t, t->position().y - 0.5f, {.duration = 0.5f, .ease = Ease::InBack, .onComplete = On(x, [](Stage& y) {
                       engine::SpriteRenderer* l2 = y._teapotLid.Get();
                       if (!l2) return;
                       PlayKeySound("tea_2_jug_lid_particle");
                       y.PlayEffect(kEffectLanded, l2->transform()->position());
                       engine::tween::ShakeRotation(l2->transform(), {0.0f, 0.0f, 10.0f}, {.duration = kSettleSeconds}, 3, 90.0f);
                       // The last effect waits for the bounce to end, and another 1.2 s pass
                       // before the group slides out, as with the cups.
                       Bounce(l2->transform(), 0.1f, On(y, [](Stage& z) {
                         if (engine::SpriteRenderer* pot = z._teapot.Get()) z.PlayEffect(kEffectLeave, pot->transform()->position());
                         z.DelayStep(1.2f, On(z, [](Stage& w) {
                                       engine::GameObject* root = w._teapotRoot.Get();
                                       if (!root) {
                                         w.StartStep(4);
                                         return;
                                       }
                                       UISetter::ObjectOut(root, kGroupOutY, true, kToolSlideSeconds, kToolOutSound)
                                           .OnComplete(On(w, [](Stage& v) { v.StartStep(4); }));
                                     }));
                       }));
                     })});
                   }));
             }));
  }));
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
