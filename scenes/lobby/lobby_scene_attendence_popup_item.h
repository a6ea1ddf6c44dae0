// LobbyScene_AttendencePopup_Item: one day cell of the attendance board. Its
// children: "Item" (the small picture of that day's reward), "OutLine" (the
// highlight frame), "Dim" (the dark cover of a collected day) and "Check" (the
// tick of a collected day). Main thread.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace Game::Quilvara::Scripts::Lobby {

class LobbyScene_AttendencePopup_Item : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> getItem;
  engine::Ref<engine::SpriteRenderer> outline;
  engine::Ref<engine::SpriteRenderer> dim;
  engine::Ref<engine::SpriteRenderer> check;

  // Finds the four children, then shows "Dim" and "Check" exactly when isGet.
  void Set(bool isGet);
};

}  // namespace Game::Quilvara::Scripts::Lobby
