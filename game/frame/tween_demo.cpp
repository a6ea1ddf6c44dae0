/*
 * Plays a named tween on the card of the same name and brings the card back to rest. Start records
 * the resting local pose of the cards, so it must run before Play, which refuses a card without a
 * record. PlayOn first rewinds the card through Reset, then picks the tween by name; moves that
 * end away from home chain a return leg on completion.
 */
#include "game/frame/tween_demo.h"

#include "engine/tween/tween_manager.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace {
constexpr float kSlide = 4.0f;  // how far the slides go out
}

void TweenDemo::Start() {
  engine::GameObject* root = cards.Get();
  if (!root) {
    engine::LogWarning("GAME: TweenDemo has no cards");
    return;
  }
  // Only direct children are recorded, keyed by name, so names must be unique: a later duplicate
  // would overwrite the earlier pose.
  for (engine::Transform* child : root->transform()->children())
    homes_[child->gameObject()->name()] = {child->localPosition(), child->localScale()};
}

void TweenDemo::Reset(engine::GameObject* card) {
  auto it = homes_.find(card->name());
  if (it == homes_.end()) return;
  // Tweens are ended before the pose is written, or a running one would move the card off it
  // again. The card is also shown, as an interrupted move may have left it hidden.
  engine::tween::Tweens().KillTarget(card->transform(), false);
  card->SetActive(true);
  card->transform()->SetLocalPosition(it->second.position);
  card->transform()->SetLocalScale(it->second.scale);
}

void TweenDemo::Play(const std::string& tween) {
  // Each card is named after the tween it plays.
  engine::GameObject* card = nullptr;
  if (engine::GameObject* root = cards.Get()) {
    if (engine::Transform* t = root->transform()->Find(tween)) card = t->gameObject();
  }
  if (!card || !homes_.count(card->name())) {
    engine::LogWarning("GAME: TweenDemo has no card for " + tween);
    return;
  }
  PlayOn(card, tween);
}

void TweenDemo::PlayOn(engine::GameObject* card, const std::string& tween) {
  // This test must precede the Reset below, which would end the hint and make it look as if none
  // were running.
  if (tween == "Tween_TouchGuide_Wait_Scale" && guide_.IsActive()) {
    Reset(card);  // a second tap stops the endless hint
    return;
  }
  Reset(card);
  // A copy, held by the return callbacks, so they need no lookup later. Play has already checked
  // that the entry exists.
  const Home home = homes_[card->name()];
  const engine::Ref<engine::GameObject> ref(card);
  // The way back home after a move out; nothing once the card is gone.
  auto back = [ref, home](bool vertical) {
    return [ref, home, vertical] {
      if (engine::GameObject* c = ref.Get()) UISetter::ObjectIn(c, vertical ? home.position.y : home.position.x, vertical, 0.5f);
    };
  };
  if (tween == "ObjectIn") {
    // With home x at 1 the card starts at 5, hidden, and slides back to 1.
    card->transform()->SetLocalPosition(home.position + engine::Vector3{kSlide, 0, 0});
    card->SetActive(false);
    UISetter::ObjectIn(card, home.position.x, false, 0.6f);
  } else if (tween == "ObjectOut") {
    UISetter::ObjectOut(card, home.position.x + kSlide, false, 0.5f).OnComplete(back(false));
  } else if (tween == "ObjectOutActive") {
    // This move runs along y, so the return must be vertical too: back(true) aims at the home y.
    UISetter::ObjectOutActive(card, home.position.y - 1.5f, true, 0.5f).OnComplete(back(true));
  } else if (tween == "StickerIn") {
    card->transform()->SetLocalPosition(home.position + engine::Vector3{UISetter::kStickerSlide, 0, 0});
    UISetter::StickerIn(card, 0.6f);
  } else if (tween == "StickerOut") {
    UISetter::StickerOut(card, 0.5f).OnComplete(back(false));
  } else if (tween == "ObjectCurve" || tween == "ObjectDirectMove") {
    const bool curve = tween == "ObjectCurve";
    // These moves use world positions, unlike the local ones in homes_. The start is read after
    // Reset, so it is the resting place, and the target keeps its z so the depth does not change.
    const engine::Vector3 start = card->transform()->position();
    const engine::Vector3 to{curveTarget.x, curveTarget.y, start.z};
    auto fly = [curve](engine::GameObject* c, engine::Vector3 target) {
      // The cast gives both arms of the conditional one handle type.
      return curve ? static_cast<engine::tween::TweenHandle>(UISetter::ObjectCurve(c, target, 0.6f))
                   : UISetter::ObjectDirectMove(c, target, 0.6f);
    };
    fly(card, to).OnComplete([ref, start, fly] {
      if (engine::GameObject* c = ref.Get()) fly(c, start);
    });
  } else if (tween == "Ggulung") {
    UISetter::Ggulung(card);
  } else if (tween == "Jjibu") {
    UISetter::Jjibu(card);
  } else if (tween == "Tween_Jelly") {
    UISetter::Tween_Jelly(card, false);
  } else if (tween == "NontouchScaling") {
    UISetter::NontouchScaling(card->transform());
  } else if (tween == "Tween_TouchGuide_Wait_Scale") {
    // The handle is kept so that the next tap can tell the hint is running. The peak follows the
    // resting scale: 2 gives 2.3.
    guide_ = UISetter::Tween_TouchGuide_Wait_Scale(card->transform(), home.scale.x * 1.15f);
  } else {
    engine::LogWarning("GAME: TweenDemo does not know the tween " + tween);
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common
