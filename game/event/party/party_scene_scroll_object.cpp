/*
 * Holds the scroll routine shared with the background, and the props' use of it: after the climb
 * and wrap, each prop is fitted to its new height and, once the end is on its way, tested against
 * the stage end.
 */
#include "game/event/party/party_scene_scroll_object.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/frame/util.h"

namespace Game::Quilvara::Scripts::Party {

// `pieces` must be ordered top to bottom, cyclically. With wrapY 12 and distanceY 10.4, pieces at
// 12.1, 1.7 and -8.7 become -19.1, 1.7 and -8.7.
void ScrollPieces(const std::vector<engine::Ref<engine::GameObject>>& pieces, float step, float wrapY, float resetX,
                  float distanceY, const std::function<void(engine::Transform*)>& after) {
  // Every piece climbs first, so a piece that wraps goes behind where the piece
  // before it stands after this frame's climb (the first piece behind the last
  // one too): the spacing stays exactly `distanceY`, wrap after wrap.
  for (const engine::Ref<engine::GameObject>& piece : pieces) {
    if (engine::GameObject* go = piece.Get()) {
      engine::Transform* t = go->transform();
      const engine::Vector3 p = t->localPosition();
      t->SetLocalPosition({p.x, p.y + step, 0.0f});
    }
  }
  const size_t n = pieces.size();
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* go = pieces[i].Get();
    if (!go) continue;
    engine::Transform* t = go->transform();
    if (t->localPosition().y > wrapY) {
      engine::GameObject* before = pieces[i == 0 ? n - 1 : i - 1].Get();
      // With the piece before it gone, a piece drops by `distanceY` from its own height.
      const float y = before ? before->transform()->localPosition().y : t->localPosition().y;
      t->SetLocalPosition({resetX, y - distanceY, 0.0f});
    }
    after(t);
  }
}

void PartyScene_ScrollObject::Awake() {
  for (const engine::Ref<engine::GameObject>& piece : objects)
    if (engine::GameObject* go = piece.Get()) Perspective(go->transform());
}

void PartyScene_ScrollObject::Update() {
  if (!isMove) return;
  const engine::BoxCollider2D* end = stageEndCollider.Get();
  ScrollPieces(objects, engine::Time::deltaTime() * kSpeed, kWrapY, resetPositionX, distanceY,
               [this, end](engine::Transform* t) {
                 // Comes first so that the overlap test meets the prop at this frame's place and
                 // size. A hidden prop keeps climbing and wrapping, which holds the spacing for
                 // the others.
                 Perspective(t);
                 if (!isEnd || !end || !t->gameObject()->activeSelf()) return;
                 const auto* box = t->gameObject()->GetComponent<engine::BoxCollider2D>();
                 if (box && Tavoli::Quilvara::Scripts::Common::Util::IsIntersects(box, end))
                   t->gameObject()->SetActive(false);
               });
}

// Scale and x follow from y alone: at y 0 they are 1 and resetPositionX, at kWrapY 1 - kShrink and
// resetPositionX + kSlide.
void PartyScene_ScrollObject::Perspective(engine::Transform* t) const {
  const float y = t->localPosition().y;
  const float s = 1.0f + (y / -kWrapY) * kShrink;
  t->SetLocalScale({s, s, s});
  t->SetLocalPosition({resetPositionX + (y / kWrapY) * kSlide, y, t->localPosition().z});
}

}  // namespace Game::Quilvara::Scripts::Party
