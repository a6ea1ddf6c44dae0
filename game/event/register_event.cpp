/*
 * Hands the engine's one type registry to the dressing room, the party and the tea in turn, so
 * their types share a single table.
 */
#include "game/event/register_event.h"

#include "engine/core/engine.h"
#include "game/event/afternoon_tea/register.h"
#include "game/event/dress/register.h"
#include "game/event/party/register.h"

namespace Game::Quilvara::Scripts {

void RegisterEventTypes(engine::Engine& engine) {
  Dress::RegisterDressTypes(engine.types());
  Party::RegisterPartyTypes(engine.types());
  AfternoonTea::RegisterAfternoonTeaTypes(engine.types());
}

}  // namespace Game::Quilvara::Scripts
