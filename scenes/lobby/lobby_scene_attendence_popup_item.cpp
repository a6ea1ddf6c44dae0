/*
 * Looks up a day cell's four renderers by child name on each Set and switches the cover and the
 * tick from one flag. The reward picture and the highlight frame are looked up but not switched,
 * so their visibility stays as it was.
 */
#include "scenes/lobby/lobby_scene_attendence_popup_item.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

// A missing child is logged and gives an empty reference; a child without a sprite renderer gives
// the same without a warning.
engine::Ref<engine::SpriteRenderer> Child(engine::Transform* t, std::string_view name) {
  engine::Transform* c = t->Find(name);
  if (!c) {
    engine::LogWarning("GAME: attendance cell \"" + t->gameObject()->name() + "\" has no child \"" +
                       std::string(name) + "\"");
    return {};
  }
  return engine::Ref<engine::SpriteRenderer>(c->gameObject()->GetComponent<engine::SpriteRenderer>());
}

}  // namespace

void LobbyScene_AttendencePopup_Item::Set(bool isGet) {
  engine::Transform* t = transform();
  getItem = Child(t, "Item");
  outline = Child(t, "OutLine");
  dim = Child(t, "Dim");
  check = Child(t, "Check");
  if (engine::SpriteRenderer* d = dim.Get()) d->gameObject()->SetActive(isGet);
  if (engine::SpriteRenderer* c = check.Get()) c->gameObject()->SetActive(isGet);
}

}  // namespace Game::Quilvara::Scripts::Lobby
